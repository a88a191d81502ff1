#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes a bitmap font (a glyph atlas PNG plus its text .fnt description) from a TrueType
font: each glyph gets a vertical colour gradient, an outline and a drop shadow.

    make_bmfont.py --font Quicksand-Bold.ttf --size 40 --out Resources/fonts/tabbix_w \
        --chars ascii --top "#ffffff" --bottom "#fff1d0" --outline "#3b2546" --stroke 4

Needs Pillow (Debian: python3-pil).
"""

import argparse
import os

from PIL import Image, ImageDraw, ImageFont


def hex_rgb(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


def gradient(size, stops):
    """A vertical gradient image over `size`; stops are (offset, (r, g, b))."""
    w, h = size
    col = Image.new("RGBA", (1, h))
    px = col.load()
    for y in range(h):
        t = y / max(1, h - 1)
        for i in range(len(stops) - 1):
            (o0, c0), (o1, c1) = stops[i], stops[i + 1]
            if o0 <= t <= o1:
                k = (t - o0) / max(1e-6, o1 - o0)
                px[0, y] = tuple(int(c0[j] + (c1[j] - c0[j]) * k) for j in range(3)) + (255,)
                break
    return col.resize((w, h))


def render_glyph(font, ch, opts, ascent):
    """(image, xoffset, yoffset_from_baseline_top) of one glyph."""
    s = opts.stroke
    pad = s + 2
    x0, y0, x1, y1 = font.getbbox(ch, anchor="ls", stroke_width=s)
    w = x1 - x0 + 2 * pad
    h = y1 - y0 + 2 * pad + opts.shadow
    origin = (pad - x0, pad - y0)
    outline = Image.new("L", (w, h), 0)
    ImageDraw.Draw(outline).text(origin, ch, font=font, anchor="ls", fill=255, stroke_width=s,
                                 stroke_fill=255)
    fill = Image.new("L", (w, h), 0)
    ImageDraw.Draw(fill).text(origin, ch, font=font, anchor="ls", fill=255)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if opts.shadow:
        shadow = Image.new("RGBA", (w, h), hex_rgb(opts.outline) + (0,))
        sm = Image.new("L", (w, h), 0)
        sm.paste(outline, (0, opts.shadow))
        sm = sm.point(lambda v: int(v * 0.55))
        shadow.putalpha(sm)
        img = Image.alpha_composite(img, shadow)
    ol = Image.new("RGBA", (w, h), hex_rgb(opts.outline) + (255,))
    ol.putalpha(outline)
    img = Image.alpha_composite(img, ol)
    # The gradient spans the font's cap-to-baseline band, the same for every glyph.
    top = origin[1] - ascent
    band = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    g = gradient((w, ascent + s), opts.stops)
    band.paste(g, (0, max(0, top)))
    if top + ascent + s < h:
        band.paste(g.crop((0, ascent + s - 1, w, ascent + s)).resize((w, h - top - ascent - s)),
                   (0, top + ascent + s))
    band.putalpha(fill)
    img = Image.alpha_composite(img, band)
    return img, x0 - pad, y0 - pad


def build(opts):
    font = ImageFont.truetype(opts.font, opts.size)
    ascent, descent = font.getmetrics()
    s = opts.stroke
    base = ascent + s
    line_height = ascent + descent + 2 * s + opts.shadow
    chars = [chr(c) for c in range(32, 127)] if opts.chars == "ascii" else list(opts.chars)
    glyphs = []
    for ch in chars:
        adv = int(round(font.getlength(ch) + s * opts.spacing))
        if ch == " ":
            glyphs.append((ch, None, 0, 0, adv))
            continue
        img, xo, yo = render_glyph(font, ch, opts, ascent)
        glyphs.append((ch, img, xo, base + yo, adv))
    # Shelf packing, tallest first.
    width = opts.atlas_width
    order = sorted([g for g in glyphs if g[1] is not None], key=lambda g: -g[1].size[1])
    x = y = shelf = 0
    place = {}
    for g in order:
        w, h = g[1].size
        if x + w > width:
            x, y, shelf = 0, y + shelf + 1, 0
        place[g[0]] = (x, y)
        x += w + 1
        shelf = max(shelf, h)
    height = y + shelf + 1
    height = (height + 3) // 4 * 4
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for g in order:
        atlas.paste(g[1], place[g[0]])
    os.makedirs(os.path.dirname(opts.out) or ".", exist_ok=True)
    png_name = os.path.basename(opts.out) + ".png"
    atlas.save(opts.out + ".png", optimize=True)
    lines = [
        'info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 '
        'aa=1 padding=0,0,0,0 spacing=1,1 outline=%d' % (opts.face, opts.size, s),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0"
        % (line_height, base, width, height),
        'page id=0 file="%s"' % png_name,
        "chars count=%d" % len(glyphs),
    ]
    for ch, img, xo, yo, adv in glyphs:
        if img is None:
            lines.append("char id=%d x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=%d "
                         "page=0 chnl=15" % (ord(ch), adv))
            continue
        px, py = place[ch]
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d "
                     "xadvance=%d page=0 chnl=15"
                     % (ord(ch), px, py, img.size[0], img.size[1], xo, yo, adv))
    with open(opts.out + ".fnt", "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--font", required=True, help="TrueType font file")
    ap.add_argument("--size", type=int, required=True, help="pixel size of the em")
    ap.add_argument("--out", required=True, help="output path without extension")
    ap.add_argument("--face", default="Tabbix", help="face name written into the .fnt")
    ap.add_argument("--chars", default="ascii", help="'ascii' (32..126) or the characters")
    ap.add_argument("--top", default="#ffffff", help="fill colour at the cap line")
    ap.add_argument("--middle", default=None, help="optional fill colour half-way down")
    ap.add_argument("--bottom", default="#ffffff", help="fill colour at the baseline")
    ap.add_argument("--outline", default="#3b2546", help="outline and shadow colour")
    ap.add_argument("--stroke", type=int, default=4, help="outline width in pixels")
    ap.add_argument("--shadow", type=int, default=3, help="shadow drop in pixels (0: none)")
    ap.add_argument("--spacing", type=float, default=0.5,
                    help="extra advance, in outline widths")
    ap.add_argument("--atlas-width", type=int, default=512)
    opts = ap.parse_args()
    stops = [(0.0, hex_rgb(opts.top))]
    if opts.middle:
        stops.append((0.5, hex_rgb(opts.middle)))
    stops.append((1.0, hex_rgb(opts.bottom)))
    opts.stops = stops
    build(opts)


if __name__ == "__main__":
    main()
