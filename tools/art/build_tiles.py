# SPDX-License-Identifier: MIT
"""Tiles, the selection ring, the palette banner and the cats' pose sheets."""

import math

from cats import POSES, cat_head
from common import export, image, out
from palette import CAT_ORDER, INK
from sheets import pack
from svgkit import circle, defs, doc, linear, radial, rrect


def tiles():
    for name in CAT_ORDER:
        export("stars/%s.png" % name, doc(100, 100, cat_head(name), view=(-2, -1, 104, 104)),
               72, 72)


def highlight():
    gid, g = radial([(0, "#ffffff", 0), (0.62, "#fff6b0", 0), (0.8, "#fff6b0", 0.85),
                     (1, "#ffd23a", 0)])
    body = defs(g) + rrect(1, 1, 70, 70, 20, "url(#%s)" % gid)
    body += rrect(4, 4, 64, 64, 18, "none", "#ffffff", 3.2, 'opacity="0.95"')
    body += rrect(2.2, 2.2, 67.6, 67.6, 19, "none", "#ffcf3a", 1.6, 'opacity="0.9"')
    export("stars/highlight.png", doc(72, 72, body), 72, 72)


def cat_sheets():
    for name in CAT_ORDER:
        frames = []
        for i, pose in enumerate(["normal", "blink", "happy", "surprised"]):
            im = image(doc(100, 100, cat_head(name, pose), view=(-4, -3, 108, 108)), 96, 96)
            frames.append(("%s_%d.png" % (name, i), im))
        base = "ui_cat/cat/%s/%s" % (name, name)
        pack(frames, out(base + ".png"), out(base + ".plist"), base + ".png", 4)


def palette_banner():
    """The change-colour banner: a tray with five sockets for the palette tiles.

    The sprite is centred at scene y 760 but the palette's tiles sit at y 775, so the tray
    fills the picture's top and a clear band is left below it: the tray is centred on the
    tiles (with room for the picked one at 1.2 times) and ends above the board's top row.
    """
    w, h = 460, 134
    row = 52.0  # the tiles' centre line: 15 px above the picture's centre (67)
    half = 50.0  # the tray's half height: a picked tile (43 px) with room to spare
    top, tray_h = row - half, 2 * half
    g1, d1 = linear([(0, "#fffaf0"), (1, "#f6dfb8")])
    g2, d2 = linear([(0, "#5a3f7c"), (1, "#3b2a5a")])
    body = defs(d1, d2)
    body += rrect(4, top + 4, w - 8, tray_h, 34, "#000000", extra='opacity="0.25"')
    body += rrect(4, top, w - 8, tray_h, 34, "url(#%s)" % g1, INK, 4)
    body += rrect(13, top + 9, w - 26, tray_h - 18, 26, "url(#%s)" % g2)
    # Sockets under the five tiles, whose centres sit 86 px apart.
    for i in range(5):
        cx = 57.5 + 86.25 * i
        body += circle(cx, row, 37, "#ffffff", extra='opacity="0.10"')
    body += rrect(28, top + tray_h - 17, w - 56, 5, 2.5, "#ffffff", extra='opacity="0.16"')
    export("ui_cat/ui_banner_select.png", doc(w, h, body), w, h)


def waiting_sheet():
    """A waiting cat: the head rocks while a ring of paw dots lights up in turn."""
    frames = []
    n = 8
    for i in range(n):
        body = ""
        for j in range(n):
            a = math.radians(-90 + j * 360.0 / n)
            x, y = 80 + 62 * math.cos(a), 80 + 62 * math.sin(a)
            lit = (j - i) % n
            op = [1.0, 0.7, 0.45, 0.3, 0.25, 0.25, 0.25, 0.25][lit]
            r = 9 if lit == 0 else 7
            paw = circle(x, y + 1.5, r, "#ffd23a" if lit == 0 else "#ffffff", INK, 2.5)
            for k in (-1, 0, 1):
                paw += circle(x + k * r * 0.75, y - r * 1.05 - (2 if k == 0 else 0), r * 0.36,
                              "#ffd23a" if lit == 0 else "#ffffff", INK, 1.8)
            body += '<g opacity="%.2f">%s</g>' % (op, paw)
        tilt = 9 * math.sin(2 * math.pi * i / n)
        bob = 3 * math.cos(4 * math.pi * i / n)
        head = cat_head("yellow", "blink" if i in (3, 4) else "normal")
        body += ('<g transform="translate(80 %g) rotate(%g) scale(0.82) translate(-50 -58)">%s</g>'
                 % (82 + bob, tilt, head))
        frames.append(("waitting_%d.png" % i, image(doc(160, 160, body), 160, 160)))
    pack(frames, out("ui_cat/wait/waitting.png"), out("ui_cat/wait/waitting.plist"),
         "ui_cat/wait/waitting.png", 4)


def build():
    tiles()
    highlight()
    cat_sheets()
    palette_banner()
    waiting_sheet()


if __name__ == "__main__":
    build()
