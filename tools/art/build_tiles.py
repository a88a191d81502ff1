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
    """The change-colour banner: a tray with five sockets for the palette tiles."""
    w, h = 460, 110
    g1, d1 = linear([(0, "#fffaf0"), (1, "#f6dfb8")])
    g2, d2 = linear([(0, "#5a3f7c"), (1, "#3b2a5a")])
    body = defs(d1, d2)
    body += rrect(4, 8, w - 8, h - 12, 30, "#000000", extra='opacity="0.25"')
    body += rrect(4, 4, w - 8, h - 12, 30, "url(#%s)" % g1, INK, 4)
    body += rrect(14, 14, w - 28, h - 32, 22, "url(#%s)" % g2)
    # Sockets under the five palette tiles: tile centres sit 86 px apart, 19.5 px
    # above the banner's centre line in scene space (banner y 760, tiles y 775).
    for i in range(5):
        cx = 57.5 + 86.25 * i
        body += circle(cx, 39.5, 33, "#ffffff", extra='opacity="0.10"')
    body += rrect(24, h - 26, w - 48, 8, 4, "#ffffff", extra='opacity="0.18"')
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
