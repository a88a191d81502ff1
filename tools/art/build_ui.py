# SPDX-License-Identifier: MIT
"""Buttons, panels, frames, badges, icons, ribbons and dialog pictures (ui_cat/)."""

import math

import ui
from common import export
from palette import BUTTONS, CATS, GOLD, GOLD_DARK, INK, WHITE
from svgkit import (circle, defs, doc, ellipse, linear, path, radial, rounded_star_path, rrect,
                    text)

BTN_W, BTN_H = 200, 110


def text_buttons():
    """Nine-patch button skins (insets 50,30,50,40) in a few colours, with pressed looks."""
    for colour in ("green", "orange", "blue", "pink", "red"):
        export("ui_cat/btn_%s.png" % colour, doc(BTN_W, BTN_H, ui.pill(BTN_W, BTN_H, colour)),
               BTN_W, BTN_H)
        export("ui_cat/btn_%s_pressed.png" % colour,
               doc(BTN_W, BTN_H, ui.pill(BTN_W, BTN_H, colour, pressed=True)), BTN_W, BTN_H)
    export("ui_cat/btn_disabled.png", doc(BTN_W, BTN_H, ui.pill(BTN_W, BTN_H, "grey")),
           BTN_W, BTN_H)


def _round(name, d, colour, glyph):
    export("ui_cat/%s.png" % name, doc(d, d, ui.round_button(d, colour) + glyph(d, 0)), d, d)
    export("ui_cat/%s_pressed.png" % name,
           doc(d, d, ui.round_button(d, colour, pressed=True) + glyph(d, 4)), d, d)


def round_buttons():
    def question(d, sink):
        c = d / 2.0
        return text(c, c + d * 0.17 + sink, "?", d * 0.52, WHITE, INK, d * 0.09)

    def pause_bars(d, sink):
        c = d / 2.0
        w = d * 0.12
        return (rrect(c - w * 1.7, c - d * 0.2 + sink - 2, w, d * 0.36, w / 2, WHITE, INK, 3)
                + rrect(c + w * 0.7, c - d * 0.2 + sink - 2, w, d * 0.36, w / 2, WHITE, INK, 3))

    def cross(d, sink):
        c = d / 2.0
        k = d * 0.17
        o = ""
        for st, col in ((d * 0.2, INK), (d * 0.1, WHITE)):
            o += path("M%g,%g L%g,%g M%g,%g L%g,%g" % (c - k, c - k - 2 + sink, c + k,
                                                      c + k - 2 + sink, c + k, c - k - 2 + sink,
                                                      c - k, c + k - 2 + sink), "none", col, st)
        return o

    def plus(d, sink):
        c = d / 2.0
        k = d * 0.2
        o = ""
        for st, col in ((d * 0.22, INK), (d * 0.11, WHITE)):
            o += path("M%g,%g L%g,%g M%g,%g L%g,%g" % (c - k, c - 2 + sink, c + k, c - 2 + sink,
                                                      c, c - k - 2 + sink, c, c + k - 2 + sink),
                      "none", col, st)
        return o

    def share(d, sink):
        c = d / 2.0
        s = d / 110.0
        pts = [(c - 18 * s, c + sink - 2), (c + 16 * s, c - 18 * s + sink - 2),
               (c + 16 * s, c + 18 * s + sink - 2)]
        o = ""
        for st, col in ((11 * s, INK), (5 * s, WHITE)):
            o += path("M%g,%g L%g,%g M%g,%g L%g,%g" % (pts[0] + pts[1] + pts[0] + pts[2]),
                      "none", col, st)
        for x, y in pts:
            o += circle(x, y, 10 * s, WHITE, INK, 3.5 * s)
        return o

    _round("btn_help", 110, "blue", question)
    _round("btn_pause", 96, "orange", pause_bars)
    _round("btn_close", 72, "red", cross)
    _round("btn_plus", 60, "green", plus)
    _round("btn_share", 110, "blue", share)
    _round("btn_round_blue", 110, "blue", lambda d, s: "")


def sound_icons():
    export("ui_cat/btn_set.png", doc(100, 100, ui.speaker(46, 100, True)), 100, 100)
    export("ui_cat/btn_set2.png", doc(100, 100, ui.speaker(46, 100, False)), 100, 100)


def tool_icons():
    """Offer pictures of the tools and coins (110 x 110)."""
    export("ui_cat/tool_item_1.png", doc(110, 110, ui.hammer(56, 64, 0.86)), 110, 110)
    export("ui_cat/tool_item_2.png", doc(110, 110, ui.brush(56, 54, 1.05)), 110, 110)
    export("ui_cat/tool_item_3.png", doc(110, 110, _shuffle_disc(55, 55, 1.0)), 110, 110)
    export("ui_cat/tool_item_8.png", doc(110, 110, ui.coin_stack(52, 56, 1.15)), 110, 110)


def _shuffle_disc(cx, cy, s):
    g, gd = radial([(0, "#ffffff"), (1, "#d8ccf0")], cx=0.45, cy=0.35)
    return (defs(gd) + circle(cx, cy, 48 * s, "url(#%s)" % g, INK, 4) +
            ui.shuffle(cx - 4 * s, cy, 0.95 * s))


def tool_buttons():
    """The game screen's tool buttons: a raised cream tile holding the tool."""
    def base(d, sink):
        g, gd = linear([(0, "#ffffff"), (1, "#efe2ff")])
        return (defs(gd) + rrect(4, 9, d - 8, d - 11, 30, "#000000", extra='opacity="0.22"')
                + rrect(4, 5, d - 8, d - 10, 30, "#b9a4dc", INK, 4)
                + rrect(4, 4 + sink, d - 8, d - 18 - sink, 30, "url(#%s)" % g, INK, 4)
                + rrect(18, 11 + sink, d - 36, 16, 8, WHITE, extra='opacity="0.8"'))

    d = 120
    icons = {
        "btn_tool_hammer": lambda s: ui.hammer(60, 62 + s, 0.74),
        "btn_tool_color": lambda s: ui.brush(60, 56 + s, 0.9),
        "btn_tool_shuffle": lambda s: ui.shuffle(56, 54 + s, 0.9),
    }
    for name, icon in icons.items():
        export("ui_cat/%s.png" % name, doc(d, d, base(d, 0) + icon(0)), d, d)
        export("ui_cat/%s_pressed.png" % name, doc(d, d, base(d, 5) + icon(5)), d, d)


def badges_and_icons():
    # Count badge (the code puts a size-24 number at its centre).
    g, gd = radial([(0, "#ff8a8a"), (1, "#e0303a")], cx=0.4, cy=0.3)
    export("ui_cat/point.png", doc(40, 40, defs(gd) + circle(20, 20, 17.5, "url(#%s)" % g,
                                                               WHITE, 3.2)
                                   + circle(20, 20, 19.2, "none", INK, 1.6)), 40, 40)
    export("ui_cat/icon_coin.png", doc(56, 56, ui.coin(28, 28, 24)), 56, 56)
    trophy = (path("M16,10 L40,10 C40,30 34,38 28,38 C22,38 16,30 16,10 Z", GOLD, INK, 3)
              + path("M16,14 C6,14 6,26 18,28 M40,14 C50,14 50,26 38,28", "none", INK, 3)
              + rrect(22, 38, 12, 6, 2, GOLD_DARK, INK, 2.5) + rrect(16, 44, 24, 7, 3, GOLD, INK,
                                                                    3)
              + path(rounded_star_path(28, 22, 7, 3.2), WHITE, extra='opacity="0.8"'))
    export("ui_cat/icon_trophy.png", doc(56, 56, trophy), 56, 56)
    heart = path("M28,48 C12,36 6,28 6,19 C6,11 12,7 18,7 C23,7 26,10 28,14 C30,10 33,7 38,7 "
                 "C44,7 50,11 50,19 C50,28 44,36 28,48 Z", "#ff5a7a", INK, 3.5)
    heart += ellipse(18, 17, 5, 3, WHITE, extra='opacity="0.6" transform="rotate(-30 18 17)"')
    export("ui_cat/icon_life.png", doc(56, 56, heart), 56, 56)


def frames_and_panels():
    export("ui_cat/panel.png", doc(200, 200, ui.panel(200, 200)), 200, 200)
    export("ui_cat/hud_frame.png", doc(120, 72, ui.dark_frame(120, 72)), 120, 72)
    # Backdrop of dialogs: scaled up to the whole screen by the layouts.
    export("ui_cat/dim.png", doc(8, 8, rrect(0, 0, 8, 8, 0, "#1c1030",
                                             extra='opacity="0.62"')), 8, 8)
    # Offer window: a panel with a ribbon and a deep plum inset. The level-passed offer and
    # the menu's quick offers both draw on it: the quick offers spread their four rows down
    # the whole inset, so it reaches nearly to the rim (no empty band under the last row),
    # and the offer's take button (at 50 px from the bottom) sits on its lower edge.
    w, h = 700, 650
    g, gd = linear([(0, "#6a4aa8"), (1, "#3e2a70")])
    body = ui.panel(w, h, 56) + defs(gd) + rrect(30, 62, w - 60, h - 62 - 34, 40,
                                                 "url(#%s)" % g, INK, 4)
    body += '<g transform="translate(150 -6)">%s</g>' % ui.ribbon(400, 96, "pink",
                                                                 "Special Offer", 38)
    export("ui_cat/ui_popbgsmall.png", doc(w, h + 20, body, view=(0, -20, w, h + 20)), w, h + 20)
    # The place of the offered tool in that window: a soft light with a ring, so the
    # picture sits in a frame of its own rather than alone in the plum field.
    sg, sgd = radial([(0, "#ffffff", 0.55), (0.6, "#c9b4ff", 0.28), (1, "#8a6ad0", 0.0)])
    spot = defs(sgd) + circle(85, 85, 82, "url(#%s)" % sg)
    spot += circle(85, 85, 66, "none", "#ffffff", 3, 'opacity="0.45"')
    export("ui_cat/offer_spot.png", doc(170, 170, spot), 170, 170)
    # Card of a coin pack.
    export("ui_cat/coin_card.png", doc(290, 330, ui.panel(290, 330, 36)
                                       + rrect(26, 26, 238, 190, 26, "#fff0d0", "#ecd3a6", 3)),
           290, 330)


TITLES = {
    "title_pause": ("Paused", "orange"),
    "title_win": ("Level Clear!", "green"),
    "title_fail": ("Oh no!", "blue"),
    "title_gift": ("Gift Shop", "pink"),
    "title_coinshop": ("Coin Shop", "orange"),
    "title_coins": ("Free Coins", "green"),
    "title_reward": ("Cat Treat", "pink"),
    "title_help": ("How to Play", "blue"),
}


def titles():
    for name, (words, colour) in TITLES.items():
        export("ui_cat/%s.png" % name, doc(520, 120, ui.ribbon(520, 120, colour, words, 46)),
               520, 120)


def buy_button():
    for suffix, pressed in (("", False), ("_pressed", True)):
        body = ui.pill(220, 90, "green", pressed)
        sink = 6 if pressed else 0
        body += text(110, 53 + sink, "Get", 40, WHITE, INK, 7)
        export("ui_cat/btn_buy%s.png" % suffix, doc(220, 90, body), 220, 90)


def stars():
    export("ui_cat/star_gold.png", doc(150, 150, ui.gold_star(75, 78, 68)), 150, 150)
    export("ui_cat/star_socket.png", doc(150, 150, ui.gold_star(75, 78, 68, empty=True)),
           150, 150)


def menu_icons():
    """Gift, reward and quick-offer pictures of the main menu."""
    d = 130
    gift = ui.round_button(d, "pink") + ui.gift_box(65, 66, 0.95)
    export("ui_cat/btn_gift.png", doc(d, d, gift), d, d)
    # Reward: a bowl of fish treats.
    bowl = ui.round_button(d, "orange")
    bowl += '<g transform="translate(65 70)">'
    for i, (x, y, r) in enumerate(((-18, -10, 0), (4, -16, 25), (20, -6, -20))):
        bowl += ('<g transform="translate(%g %g) rotate(%g)">' % (x, y, r)
                 + ellipse(0, 0, 15, 8, "#7fd0ff", INK, 3) + path("M13,0 L24,-8 L24,8 Z",
                                                                    "#7fd0ff", INK, 3)
                 + circle(-7, -1.5, 2, INK) + "</g>")
    bowl += path("M-40,0 L40,0 C38,22 24,32 0,32 C-24,32 -38,22 -40,0 Z", "#ff6f91", INK, 4)
    bowl += rrect(-44, -4, 88, 10, 5, "#ff9ab4", INK, 3.5)
    bowl += path("M-12,16 C-8,12 -4,12 0,16 C4,12 8,12 12,16", "none", WHITE, 3)
    bowl += "</g>"
    export("ui_cat/btn_reward.png", doc(d, d, bowl), d, d)
    # Rays of light that turn behind the reward button.
    g, gd = radial([(0, "#fff7c0", 0.95), (0.5, "#ffe070", 0.55), (1, "#ffc030", 0)])
    rays = defs(gd)
    for i in range(12):
        a0 = math.radians(i * 30 - 7)
        a1 = math.radians(i * 30 + 7)
        rays += path("M120,120 L%g,%g L%g,%g Z" % (120 + 120 * math.cos(a0), 120 + 120 * math.sin(a0),
                                                   120 + 120 * math.cos(a1),
                                                   120 + 120 * math.sin(a1)), "url(#%s)" % g)
    rays += circle(120, 120, 60, "url(#%s)" % g)
    export("ui_cat/light2.png", doc(240, 240, rays), 240, 240)
    # Quick-offer button: a shopping bag with a paw.
    bag = ui.round_button(110, "green")
    bag += path("M38,44 C38,26 72,26 72,44", "none", INK, 7) + path("M38,44 C38,26 72,26 72,44",
                                                                     "none", WHITE, 3)
    bag += path("M26,42 L84,42 L80,86 C80,90 78,92 74,92 L36,92 C32,92 30,90 30,86 Z", "#ffd23a",
                INK, 4)
    bag += ellipse(55, 70, 7, 6, "#e58a12") + "".join(
        ellipse(55 + k * 8, 60 - (2 if k == 0 else 0), 3, 3.5, "#e58a12") for k in (-1, 0, 1))
    export("ui_cat/load.png", doc(110, 110, bag), 110, 110)


def coin_piles():
    """Six growing piles of coins (200 x 160)."""
    layouts = {
        1: [(100, 88, 46, 1.0)],
        2: [(72, 104, 38, 0.45), (72, 88, 38, 0.45), (120, 82, 44, 1.0)],
        3: [(62, 116, 32, 0.45), (62, 100, 32, 0.45), (62, 84, 32, 0.45), (132, 112, 32, 0.45),
            (132, 96, 32, 0.45), (100, 72, 40, 1.0)],
        4: [(60, 118, 28, 0.45), (60, 104, 28, 0.45), (60, 90, 28, 0.45), (105, 118, 28, 0.45),
            (105, 104, 28, 0.45), (145, 116, 28, 0.45), (125, 80, 32, 1.0), (80, 68, 30, 1.0)],
    }
    for n in range(1, 7):
        body = ""
        if n <= 4:
            coins = layouts[n]
        else:
            coins = []
            cols = 5 if n == 5 else 6
            for c in range(cols):
                height = 3 + (c % 3) + (1 if n == 6 else 0)
                for k in range(height):
                    coins.append((28 + c * (144.0 / (cols - 1)), 130 - k * 13, 24, 0.45))
            coins.append((100, 58 if n == 5 else 46, 32, 1.0))
            coins.append((150, 70 if n == 5 else 58, 28, 1.0))
            if n == 6:
                coins.append((55, 64, 28, 1.0))
        body += ellipse(100, 140, 80, 12, "#000000", extra='opacity="0.18"')
        if n >= 5:
            # A sack behind the pile.
            body += path("M60,128 C40,120 44,70 70,52 L62,36 C80,30 120,30 138,36 L130,52 "
                         "C156,70 160,120 140,128 Z", "#c98a4a", INK, 4)
            body += path("M66,40 C90,46 110,46 134,40", "none", "#8a5a2a", 4)
        for x, y, r, tilt in coins:
            body += ui.coin(x, y, r, tilt)
        # Sparkles on the bigger piles.
        for i in range(min(n, 4)):
            x, y = [(40, 40), (165, 50), (150, 20), (30, 80)][i]
            body += path(rounded_star_path(x, y, 9, 3.5, 4), WHITE, INK, 1.5)
        export("ui_cat/coin_%d.png" % n, doc(200, 160, body), 200, 160)


def corner_ribbons():
    for tag, colour in (("hot", "red"), ("best", "blue")):
        top, bottom, lip, rim = BUTTONS[colour]
        g, gd = linear([(0, top), (1, bottom)])
        body = defs(gd)
        body += path("M0,62 L62,0 L98,0 L0,98 Z", "url(#%s)" % g, INK, 4)
        body += path("M0,98 L0,110 L10,100 Z M98,0 L110,0 L100,10 Z", lip, INK, 2)
        body += ('<g transform="translate(42 42) rotate(-45)">%s</g>'
                 % text(0, 9, tag.upper(), 24, WHITE, INK, 4.5))
        export("ui_cat/icon_giftdec_%s.png" % tag, doc(110, 110, body), 110, 110)


def gift_packs():
    looks = [("#ffb648", "#7fd0ff", "#d9781a"), ("#4fc9a0", "#ff8fb8", "#14956f"),
             ("#b58ae8", "#ffd23a", "#7a4cc0")]
    for i, (box, rib, lid) in enumerate(looks):
        s = 1.05 + 0.15 * i
        body = ellipse(80, 140, 60, 10, "#000000", extra='opacity="0.2"')
        body += ui.gift_box(80, 92, s * 1.25, box, rib, lid)
        for j in range(i + 1):
            x, y = [(138, 36), (24, 52), (140, 96)][j]
            body += path(rounded_star_path(x, y, 11, 4.5, 4), "#fff6a0", INK, 1.8)
        export("ui_cat/gift_%d.png" % (i + 1), doc(160, 160, body), 160, 160)


def build():
    text_buttons()
    round_buttons()
    sound_icons()
    tool_icons()
    tool_buttons()
    badges_and_icons()
    frames_and_panels()
    titles()
    buy_button()
    stars()
    menu_icons()
    coin_piles()
    corner_ribbons()
    gift_packs()


if __name__ == "__main__":
    build()
