# SPDX-License-Identifier: MIT
"""Backgrounds, the title logo, praise banners and the dialog decorations."""

import math
import random

import ui
from cats import cat_head
from common import export
from palette import (BOARD_BOTTOM, BOARD_TOP, CAT_ORDER, INK, SKY_BOTTOM, SKY_MID, SKY_TOP,
                     WHITE)
from svgkit import (blur, circle, defs, doc, ellipse, linear, path, radial, rounded_star_path,
                    rrect, text)

W, H = 720, 1280


def _paw(x, y, r, fill, op, rot=0):
    body = ellipse(0, r * 0.35, r * 1.1, r * 0.9, fill)
    for k, (dx, dy) in enumerate(((-1.05, -0.75), (-0.38, -1.3), (0.38, -1.3), (1.05, -0.75))):
        body += ellipse(dx * r, dy * r, r * 0.38, r * 0.46, fill)
    return '<g transform="translate(%g %g) rotate(%g)" opacity="%g">%s</g>' % (x, y, rot, op, body)


def _cloud(x, y, s, op=0.85):
    body = ""
    for dx, dy, r in ((-50, 10, 34), (-10, -12, 44), (38, 4, 36), (70, 18, 24), (-80, 22, 22)):
        body += circle(dx, dy, r, WHITE)
    body += rrect(-100, 14, 190, 34, 17, WHITE)
    return '<g transform="translate(%g %g) scale(%g)" opacity="%g">%s</g>' % (x, y, s, op, body)


def _sky(top=SKY_TOP, mid=SKY_MID, bottom=SKY_BOTTOM):
    g, gd = linear([(0, top), (0.55, mid), (1, bottom)])
    return defs(gd) + rrect(0, 0, W, H, 0, "url(#%s)" % g)


def _paw_field(rng, y0, y1, n, fill=WHITE, op=0.13):
    body = ""
    for _ in range(n):
        x = rng.uniform(20, W - 20)
        y = rng.uniform(y0, y1)
        body += _paw(x, y, rng.uniform(10, 18), fill, op, rng.uniform(-40, 40))
    return body


def menu_background():
    rng = random.Random(7)
    body = _sky()
    # Soft rays from behind the logo.
    g, gd = radial([(0, WHITE, 0.55), (1, WHITE, 0)])
    body += defs(gd)
    for i in range(16):
        a0, a1 = math.radians(i * 22.5), math.radians(i * 22.5 + 10)
        body += path("M360,300 L%g,%g L%g,%g Z" % (360 + 1100 * math.cos(a0),
                                                   300 + 1100 * math.sin(a0),
                                                   360 + 1100 * math.cos(a1),
                                                   300 + 1100 * math.sin(a1)),
                     WHITE, extra='opacity="0.07"')
    body += circle(360, 300, 260, "url(#%s)" % gd.split('"')[1])
    body += _cloud(110, 110, 0.9) + _cloud(610, 200, 0.75) + _cloud(640, 560, 0.6, 0.6)
    body += _cloud(80, 640, 0.55, 0.55)
    body += _paw_field(rng, 620, 1000, 14)
    # Rolling cushion hills at the bottom.
    h1, h1d = linear([(0, "#ffd7ec"), (1, "#f3a9d0")])
    h2, h2d = linear([(0, "#c9b6ff"), (1, "#9f86e8")])
    body += defs(h1d, h2d)
    body += path("M0,1040 C160,980 300,1010 420,1050 C540,1090 640,1040 720,1010 L720,1280 "
                 "L0,1280 Z", "url(#%s)" % h2, INK, 4, 'stroke-opacity="0.25"')
    body += path("M0,1120 C140,1080 260,1100 380,1130 C520,1165 620,1110 720,1100 L720,1280 "
                 "L0,1280 Z", "url(#%s)" % h1, INK, 4, 'stroke-opacity="0.25"')
    body += _paw_field(rng, 1150, 1260, 8, "#ffffff", 0.35)
    export("ui_cat/menu_bg.png", doc(W, H, body), W, H)


def game_background():
    rng = random.Random(11)
    body = _sky(SKY_TOP, "#a9b8f4", "#c7b0ee")
    body += _cloud(90, 120, 0.8, 0.7) + _cloud(650, 330, 0.7, 0.6) + _cloud(330, 470, 0.6, 0.45)
    body += _paw_field(rng, 40, 520, 12, WHITE, 0.12)
    top = H - 720
    # The board: a deep cushion with faint cells.
    g, gd = linear([(0, BOARD_TOP), (1, BOARD_BOTTOM)])
    body += defs(gd)
    body += rrect(0, top, W, 720, 0, "url(#%s)" % g)
    for r in range(10):
        for c in range(10):
            shade = 0.07 if (r + c) % 2 == 0 else 0.035
            body += rrect(c * 72 + 3, top + r * 72 + 3, 66, 66, 16, WHITE,
                          extra='opacity="%g"' % shade)
    # Inner shadow along the edges of the board.
    sh, shd = linear([(0, "#000000", 0.45), (1, "#000000", 0)])
    body += defs(shd) + rrect(0, top, W, 40, 0, "url(#%s)" % sh)
    for x0, x1 in ((0, 18), (W, W - 18)):
        s2, s2d = linear([(0, "#000000", 0.35), (1, "#000000", 0)], 0, 0, 1, 0) if x0 == 0 else \
            linear([(0, "#000000", 0), (1, "#000000", 0.35)], 0, 0, 1, 0)
        body += defs(s2d) + rrect(min(x0, x1), top, 18, 720, 0, "url(#%s)" % s2)
    # The rim above the board: a rounded pink band with stitches.
    b, bd = linear([(0, "#ffc6e2"), (0.5, "#f58cbf"), (1, "#c85d96")])
    body += defs(bd)
    body += rrect(-20, top - 26, W + 40, 34, 17, "url(#%s)" % b, INK, 4)
    body += path("M20,%g L700,%g" % (top - 10, top - 10), "none", WHITE, 2.6,
                 'stroke-dasharray="10 9" opacity="0.8"')
    # The HUD shelf behind the tool buttons.
    p, pd = linear([(0, "#ffffff", 0.55), (1, "#ffffff", 0.25)])
    body += defs(pd) + rrect(14, top - 245, W - 28, 130, 40, "url(#%s)" % p, WHITE, 3,
                             'stroke-opacity="0.7"')
    export("ui_cat/game_bg.png", doc(W, H, body), W, H)


def logo():
    w, h = 640, 380
    body = ""
    # Cats peeking over the word.
    for i, (name, x, y, s, rot) in enumerate((("red", 92, 52, 1.15, -14), ("yellow", 236, 18, 1.0, -4),
                                              ("green", 400, 14, 1.05, 6),
                                              ("blue", 548, 48, 1.15, 14))):
        body += ('<g transform="translate(%g %g) rotate(%g) scale(%g) translate(-50 -50)">%s</g>'
                 % (x, y + 60, rot, s, cat_head(name, "happy" if i % 2 else "normal")))
    g, gd = linear([(0, "#fff7a0"), (0.45, "#ffb83a"), (1, "#ff6a3d")])
    body += defs(gd)
    words = "Tabbix"
    y = 285
    size = 172
    body += text(w / 2, y + 10, words, size, INK, INK, 34)
    body += text(w / 2, y, words, size, WHITE, WHITE, 24)
    body += text(w / 2, y, words, size, "url(#%s)" % g, INK, 9)
    body += text(w / 2 - 4, y - 4, words, size, "none", None, extra='stroke="#ffffff" '
                 'stroke-width="2" stroke-opacity="0.6"')
    # The purple cat hanging on the last letter, paws over the edge.
    body += ('<g transform="translate(590 290) rotate(18) scale(0.8) translate(-50 -50)">%s</g>'
             % cat_head("purple"))
    for x in (-22, 22):
        body += ellipse(578 + x, 318, 14, 10, "#d67fb8", INK, 3.5)
    body += path(rounded_star_path(40, 180, 16, 6, 4), "#fff6a0", INK, 2.5)
    body += path(rounded_star_path(610, 170, 12, 5, 4), "#ffffff", INK, 2.5)
    export("ui_cat/logo.png", doc(w, h, body), w, h)


PRAISE = {
    "combo_good": ("Good!", [("#d8ff9a"), ("#62d84a"), ("#2a9a2a")]),
    "combo_awesome": ("Awesome!", [("#c8f0ff"), ("#4ab0ff"), ("#2a5fd0")]),
    "combo_cool": ("Cool!", [("#e6d4ff"), ("#a870ff"), ("#6a3ad0")]),
    "combo_fantastic": ("Fantastic!", [("#fff6a0"), ("#ffb020"), ("#ff4f8a")]),
}


def praise():
    w, h = 560, 200
    for name, (word, cols) in PRAISE.items():
        g, gd = linear([(0, cols[0]), (0.5, cols[1]), (1, cols[2])])
        glow, glowd = radial([(0, "#ffffff", 0.8), (1, "#ffffff", 0)])
        body = defs(gd, glowd)
        body += ellipse(w / 2, h / 2, w / 2 - 10, h / 2 - 10, "url(#%s)" % glow)
        rng = random.Random(len(word))
        for i in range(7):
            x = rng.uniform(40, w - 40)
            y = rng.choice([rng.uniform(16, 50), rng.uniform(h - 50, h - 16)])
            col = ["#fff6a0", "#ffffff", "#ff9ccb"][i % 3]
            body += path(rounded_star_path(x, y, rng.uniform(9, 16), 5, 4 if i % 2 else 5), col,
                         INK, 2.2)
        size = 150 if len(word) <= 6 else (118 if len(word) <= 8 else 102)
        y = h / 2 + size * 0.36
        body += ('<g transform="rotate(-5 %g %g)">' % (w / 2, h / 2))
        body += text(w / 2, y + 7, word, size, INK, INK, 24)
        body += text(w / 2, y, word, size, WHITE, WHITE, 17)
        body += text(w / 2, y, word, size, "url(#%s)" % g, INK, 7)
        body += "</g>"
        export("image/%s.png" % name, doc(w, h, body), w, h)


def stamp_clear():
    w, h = 230, 150
    g, gd = linear([(0, "#8ff06a"), (1, "#34b04a")])
    body = defs(gd)
    body += rrect(10, 16, w - 20, h - 30, 30, "url(#%s)" % g, INK, 5)
    body += rrect(20, 26, w - 40, h - 50, 22, "none", WHITE, 3, 'stroke-dasharray="9 7"')
    body += text(w / 2, h / 2 + 16, "Target!", 44, WHITE, INK, 8)
    body += path(rounded_star_path(26, 20, 20, 8), "#ffd23a", INK, 3)
    body += path(rounded_star_path(w - 24, h - 20, 16, 6.5), "#ffd23a", INK, 3)
    export("ui_cat/sp_clear.png", doc(w, h, body), w, h)


def fail_effects():
    w, h = 150, 240

    def cloud_fx():
        body = ""
        for i, (x, y) in enumerate(((40, 150), (75, 175), (110, 150), (58, 200), (96, 210))):
            body += path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
                x, y - 14, x - 8, y, x - 6, y + 8, x, y + 8, x + 6, y + 8, x + 8, y, x, y - 14),
                "#7fd0ff", INK, 2.8)
        body += path("M84,96 L66,138 L82,138 L70,172 L104,124 L86,124 L98,96 Z", "#ffd23a", INK,
                     3.5)
        g, gd = linear([(0, "#a8a0c8"), (1, "#6e6494")])
        body += defs(gd)
        cl = ""
        for dx, dy, r in ((-36, 8, 26), (-6, -12, 34), (30, 2, 28), (50, 16, 18), (-52, 20, 16)):
            cl += circle(75 + dx, 72 + dy, r, "url(#%s)" % g, INK, 4)
        cl += rrect(18, 76, 110, 30, 15, "url(#%s)" % g)
        body += cl + path("M30,104 L122,104", "none", INK, 4)
        body += circle(62, 82, 3.5, INK) + circle(88, 82, 3.5, INK)
        body += path("M66,96 Q75,89 84,96", "none", INK, 3)
        return body

    body = cloud_fx()
    export("ui_cat/fail_fx_left.png", doc(w, h, body), w, h)
    export("ui_cat/fail_fx_right.png", doc(w, h, '<g transform="translate(%g 0) scale(-1 1)">%s'
                                           '</g>' % (w, body)), w, h)


def count_ring():
    d = 180
    g, gd = radial([(0, "#7fd0ff"), (1, "#2f6fd0")], cx=0.45, cy=0.35)
    body = defs(gd) + circle(90, 94, 80, "#000000", extra='opacity="0.2"')
    body += circle(90, 90, 80, WHITE, INK, 5) + circle(90, 90, 64, "url(#%s)" % g, INK, 4)
    for i in range(12):
        a = math.radians(i * 30)
        body += path("M%g,%g L%g,%g" % (90 + 70 * math.cos(a), 90 + 70 * math.sin(a),
                                        90 + 76 * math.cos(a), 90 + 76 * math.sin(a)), "none",
                     INK, 4)
    body += ellipse(70, 56, 28, 12, WHITE, extra='opacity="0.35" transform="rotate(-25 70 56)"')
    export("ui_cat/count_ring.png", doc(d, d, body), d, d)


def bubble():
    w, h = 210, 130
    body = path("M30,14 L180,14 C196,14 204,22 204,38 L204,78 C204,94 196,102 180,102 L76,102 "
                "L44,126 L52,102 L30,102 C14,102 6,94 6,78 L6,38 C6,22 14,14 30,14 Z", WHITE, INK,
                5)
    body += text(105, 74, "Meow!", 46, "#f0609a", INK, 3)
    export("ui_cat/bubble_meow.png", doc(w, h, body), w, h)


def level_badge():
    d = 150
    g, gd = radial([(0, "#b58ae8"), (1, "#6a3ab8")], cx=0.45, cy=0.35)
    body = defs(gd)
    body += path("M24,60 L30,10 L66,34 Z M126,60 L120,10 L84,34 Z", "url(#%s)" % g, INK, 5)
    body += path("M34,48 L37,24 L56,36 Z M116,48 L113,24 L94,36 Z", "#ffc6e2")
    body += circle(75, 86, 58, "url(#%s)" % g, INK, 5)
    body += circle(75, 86, 48, "none", WHITE, 3, 'opacity="0.5"')
    body += ellipse(58, 56, 20, 9, WHITE, extra='opacity="0.3" transform="rotate(-25 58 56)"')
    export("ui_cat/level_badge.png", doc(d, d, body), d, d)


def cat_peek():
    """A cat peeking over the top edge of a panel, paws on the edge."""
    w, h = 260, 130
    body = ('<g transform="translate(130 72) scale(1.35) translate(-50 -50)">%s</g>'
            % cat_head("yellow", "happy", shadow=False))
    for x in (76, 184):
        body += ellipse(x, 118, 24, 15, "#f2d23d", INK, 4)
        body += path("M%g,112 L%g,124 M%g,112 L%g,124" % (x - 6, x - 6, x + 6, x + 6), "none",
                     INK, 2.5)
    export("ui_cat/cat_peek.png", doc(w, h, body, view=(0, 0, w, h)), w, h)


def help_tiles():
    """A small row of five cats for the help screen."""
    body = ""
    for i, name in enumerate(CAT_ORDER):
        body += '<g transform="translate(%g 0)">%s</g>' % (i * 100, cat_head(name))
    export("ui_cat/help_cats.png", doc(500, 100, body), 400, 80)


def build():
    menu_background()
    game_background()
    logo()
    praise()
    stamp_clear()
    fail_effects()
    count_ring()
    bubble()
    level_badge()
    cat_peek()
    help_tiles()


if __name__ == "__main__":
    build()
