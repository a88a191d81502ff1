# SPDX-License-Identifier: MIT
"""Packs frames into one sprite-sheet image and writes its frame list (.plist)."""

import os

from PIL import Image


def pack(frames, out_png, out_plist, image_asset, columns):
    """frames: list of (frame name, PIL image), all the same size, laid in a grid."""
    w, h = frames[0][1].size
    rows = (len(frames) + columns - 1) // columns
    sheet = Image.new("RGBA", (w * columns, h * rows), (0, 0, 0, 0))
    lines = ['<spritesheet image="%s">' % image_asset]
    for i, (name, im) in enumerate(frames):
        x, y = (i % columns) * w, (i // columns) * h
        sheet.paste(im, (x, y))
        lines.append('  <frame name="%s" x="%d" y="%d" w="%d" h="%d"/>' % (name, x, y, w, h))
    lines.append("</spritesheet>")
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    sheet.save(out_png, optimize=True)
    with open(out_plist, "w") as f:
        f.write("\n".join(lines) + "\n")
