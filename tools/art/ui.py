# SPDX-License-Identifier: MIT
"""Shared shapes of the interface: 3D buttons, round buttons, panels, ribbons, icons."""

import math

from palette import BUTTONS, CREAM, CREAM_DARK, CREAM_EDGE, GOLD, GOLD_DARK, GOLD_LIGHT, INK, WHITE
from svgkit import (circle, defs, doc, ellipse, linear, path, radial, rounded_star_path, rrect,
                    text, uid)

LIP = 9  # height of the darker lower edge of a raised button


def pill(w, h, colour, pressed=False, r=None):
    """A raised, glossy rounded button face of w x h (the lip included)."""
    top, bottom, lip, rim = BUTTONS[colour]
    r = r if r is not None else min(h / 2.0 - 2, 44)
    g, gd = linear([(0, top), (1, bottom)])
    sink = LIP - 3 if pressed else 0
    face_h = h - LIP - 4
    body = defs(gd)
    body += rrect(2, 5, w - 4, h - 6, r, "#000000", extra='opacity="0.18"')
    body += rrect(2, 2 + sink, w - 4, h - 4 - sink, r, lip, INK, 3.4)
    body += rrect(2, 2 + sink, w - 4, face_h, r, "url(#%s)" % g, INK, 3.4)
    if pressed:
        body += rrect(4, 4 + sink, w - 8, face_h - 4, r - 2, "#000000", extra='opacity="0.12"')
    else:
        gl, gld = linear([(0, WHITE, 0.75), (1, WHITE, 0.05)])
        body += defs(gld)
        body += rrect(r * 0.55, 7, w - r * 1.1, face_h * 0.42, face_h * 0.2, "url(#%s)" % gl)
        body += path("M%g,%g L%g,%g" % (r, face_h - 4, w - r, face_h - 4), "none", rim, 2.2,
                     'opacity="0.5"')
    return body


def round_button(d, colour, pressed=False):
    """A raised round button base of diameter d."""
    top, bottom, lip, rim = BUTTONS[colour]
    g, gd = radial([(0, top), (0.7, bottom), (1, bottom)], cx=0.45, cy=0.3, r=0.8)
    c = d / 2.0
    rr = c - 4
    sink = 4 if pressed else 0
    body = defs(gd)
    body += circle(c, c + 4, rr, "#000000", extra='opacity="0.2"')
    body += circle(c, c + 3 + sink / 2.0, rr - 1, lip, INK, 3.2)
    body += circle(c, c - 2 + sink, rr - 3, "url(#%s)" % g, INK, 3.2)
    if not pressed:
        gl, gld = linear([(0, WHITE, 0.7), (1, WHITE, 0)])
        body += defs(gld) + ellipse(c, c - rr * 0.5, rr * 0.62, rr * 0.34, "url(#%s)" % gl)
    return body


def panel(w, h, r=44, header=None):
    """A cream card with a thick outline and a soft inner rim."""
    g, gd = linear([(0, "#fffdf6"), (1, CREAM_DARK)])
    body = defs(gd)
    body += rrect(6, 12, w - 12, h - 14, r, "#000000", extra='opacity="0.25"')
    body += rrect(6, 6, w - 12, h - 14, r, "url(#%s)" % g, INK, 5)
    body += rrect(16, 16, w - 32, h - 34, r - 10, "none", CREAM_EDGE, 3, 'opacity="0.9"')
    return body


def dark_frame(w, h, r=None):
    """A translucent plum frame for numbers on the backgrounds."""
    r = r if r is not None else h / 2.0 - 3
    g, gd = linear([(0, "#2a1c40", 0.78), (1, "#4a3470", 0.78)])
    body = defs(gd)
    body += rrect(3, 3, w - 6, h - 6, r, "url(#%s)" % g, "#ffffff", 3.4, 'stroke-opacity="0.85"')
    body += rrect(8, 8, w - 16, h * 0.32, h * 0.16, "#ffffff", extra='opacity="0.10"')
    return body


def ribbon(w, h, colour="pink", title=None, size=None):
    """A banner with folded tails; `title` is drawn on it."""
    top, bottom, lip, rim = BUTTONS[colour]
    g, gd = linear([(0, top), (1, bottom)])
    body = defs(gd)
    t = h * 0.18  # how far the tails drop
    tail = w * 0.13
    # Tails behind.
    body += path("M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (
        tail * 1.6, t * 1.2, 4, t * 1.6, tail * 0.7, h / 2.0 + t, 4, h - 4, tail * 1.6, h - 4),
        lip, INK, 3.6)
    body += path("M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (
        w - tail * 1.6, t * 1.2, w - 4, t * 1.6, w - tail * 0.7, h / 2.0 + t, w - 4, h - 4,
        w - tail * 1.6, h - 4), lip, INK, 3.6)
    # Main band, gently arched.
    a = h * 0.12
    d = "M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (
        tail, 4 + a, w / 2.0, 4 - a, w - tail, 4 + a,
        w - tail, h - t - 4 + a, w / 2.0, h - t - 4 - a, tail, h - t - 4 + a)
    body += path(d, "url(#%s)" % g, INK, 4)
    body += path("M%g,%g Q%g,%g %g,%g" % (tail + 14, 14 + a, w / 2.0, 14 - a, w - tail - 14,
                                           14 + a), "none", WHITE, 3, 'opacity="0.45"')
    if title:
        s = size or h * 0.46
        body += text(w / 2.0, (h - t) / 2.0 + s * 0.36, title, s, WHITE, INK, s * 0.2)
    return body


def coin(cx, cy, r, tilt=1.0):
    """One gold coin with a paw print; `tilt` < 1 squashes it (seen at an angle)."""
    g, gd = radial([(0, GOLD_LIGHT), (0.6, GOLD), (1, GOLD_DARK)], cx=0.4, cy=0.35, r=0.75)
    ry = r * tilt
    body = defs(gd)
    if tilt < 1:
        body += ellipse(cx, cy + r * 0.16, r, ry, GOLD_DARK, INK, max(1.5, r * 0.1))
    body += ellipse(cx, cy, r, ry, "url(#%s)" % g, INK, max(1.5, r * 0.1))
    body += ellipse(cx, cy, r * 0.7, ry * 0.7, "none", "#f0a020", max(1, r * 0.07))
    pr = r * 0.2
    paw = ellipse(cx, cy + ry * 0.15, pr * 1.2, pr * tilt, "#e08a10")
    for k in (-1, 0, 1):
        paw += ellipse(cx + k * pr * 1.05, cy - ry * 0.28 - (pr * 0.3 * tilt if k == 0 else 0),
                       pr * 0.45, pr * 0.5 * tilt, "#e08a10")
    body += paw
    body += ellipse(cx - r * 0.35, cy - ry * 0.45, r * 0.22, ry * 0.12, WHITE,
                    extra='opacity="0.8" transform="rotate(-30 %g %g)"' % (cx - r * 0.35,
                                                                           cy - ry * 0.45))
    return body


def gold_star(cx, cy, r, empty=False):
    if empty:
        g, gd = linear([(0, "#6a5488"), (1, "#4a3868")])
        return defs(gd) + path(rounded_star_path(cx, cy, r, r * 0.5), "url(#%s)" % g, INK,
                               r * 0.07) + path(rounded_star_path(cx, cy + r * 0.04, r * 0.8,
                                                                  r * 0.4), "#000000",
                                                extra='opacity="0.18"')
    g, gd = radial([(0, "#fffbd0"), (0.45, GOLD), (1, GOLD_DARK)], cx=0.45, cy=0.35, r=0.7)
    body = defs(gd) + path(rounded_star_path(cx, cy, r, r * 0.5), "url(#%s)" % g, INK, r * 0.08)
    body += path(rounded_star_path(cx - r * 0.05, cy - r * 0.1, r * 0.55, r * 0.26), WHITE,
                 extra='opacity="0.35"')
    return body


def speaker(c, size, on):
    """A speaker glyph centred at (c, c); with waves when on, a cross when off."""
    s = size / 100.0
    body = path("M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (
        c - 30 * s, c - 12 * s, c - 14 * s, c - 12 * s, c + 6 * s, c - 30 * s, c + 6 * s,
        c + 30 * s, c - 14 * s, c + 12 * s, c - 30 * s, c + 12 * s), WHITE, INK, 6 * s)
    if on:
        body += path("M%g,%g Q%g,%g %g,%g" % (c + 16 * s, c - 12 * s, c + 24 * s, c, c + 16 * s,
                                               c + 12 * s), "none", INK, 13 * s)
        body += path("M%g,%g Q%g,%g %g,%g" % (c + 16 * s, c - 12 * s, c + 24 * s, c, c + 16 * s,
                                               c + 12 * s), "none", WHITE, 6 * s)
        body += path("M%g,%g Q%g,%g %g,%g" % (c + 24 * s, c - 24 * s, c + 40 * s, c, c + 24 * s,
                                               c + 24 * s), "none", INK, 13 * s)
        body += path("M%g,%g Q%g,%g %g,%g" % (c + 24 * s, c - 24 * s, c + 40 * s, c, c + 24 * s,
                                               c + 24 * s), "none", WHITE, 6 * s)
    else:
        for st, col in ((14, INK), (7, "#ff6b6b")):
            body += path("M%g,%g L%g,%g M%g,%g L%g,%g" % (
                c + 16 * s, c - 14 * s, c + 40 * s, c + 14 * s, c + 40 * s, c - 14 * s,
                c + 16 * s, c + 14 * s), "none", col, st * s)
    return body


def hammer(cx, cy, s):
    """A cartoon mallet, tilted, s = scale for a 100-unit icon."""
    g, gd = linear([(0, "#ff9a6a"), (1, "#d9542a")])
    h, hd = linear([(0, "#f3c98b"), (1, "#b9803f")], 0, 0, 1, 0)
    body = defs(gd, hd)
    body += '<g transform="translate(%g %g) scale(%g) rotate(-35)">' % (cx, cy, s)
    body += rrect(-7, -8, 14, 56, 7, "url(#%s)" % h, INK, 4)
    body += rrect(-34, -40, 68, 36, 14, "url(#%s)" % g, INK, 4.5)
    body += rrect(-34, -40, 12, 36, 6, "#b8401e", INK, 3)
    body += rrect(22, -40, 12, 36, 6, "#b8401e", INK, 3)
    body += rrect(-18, -36, 36, 9, 4.5, WHITE, extra='opacity="0.45"')
    body += "</g>"
    # Impact sparks.
    for a, l in ((200, 14), (235, 11), (165, 10)):
        x = cx + math.cos(math.radians(a)) * 40 * s
        y = cy + math.sin(math.radians(a)) * 40 * s + 22 * s
        x2 = cx + math.cos(math.radians(a)) * (40 + l) * s
        y2 = cy + math.sin(math.radians(a)) * (40 + l) * s + 22 * s
        body += path("M%g,%g L%g,%g" % (x, y, x2, y2), "none", "#ffd23a", 5 * s)
    return body


def brush(cx, cy, s):
    """A paint brush over a blob of rainbow paint."""
    from palette import CATS
    body = '<g transform="translate(%g %g) scale(%g)">' % (cx, cy, s)
    cols = [CATS[n][0] for n in ("red", "yellow", "green", "blue", "purple")]
    for i, c in enumerate(cols):
        a = math.radians(200 + i * 34)
        body += circle(-6 + 26 * math.cos(a), 18 + 16 * math.sin(a), 11, c, INK, 3)
    g, gd = linear([(0, "#7ad0ff"), (1, "#2f86e0")], 0, 0, 1, 0)
    body += defs(gd)
    body += '<g transform="rotate(40)">'
    body += rrect(-7, -48, 14, 44, 7, "url(#%s)" % g, INK, 4)
    body += rrect(-9, -8, 18, 12, 3, "#d6d0dc", INK, 3.5)
    body += path("M-9,4 C-10,16 -4,24 0,30 C4,24 10,16 9,4 Z", "#ec6430", INK, 3.5)
    body += "</g></g>"
    return body


def shuffle(cx, cy, s):
    """Two crossing arrows."""
    body = '<g transform="translate(%g %g) scale(%g)">' % (cx, cy, s)
    for st, col in ((17, INK), (9, WHITE)):
        body += path("M-36,-18 C-8,-18 8,18 30,18 M-36,18 C-8,18 8,-18 30,-18", "none", col, st)
    for y, col in ((-18, "#4fc9a0"), (18, "#ffb648")):
        body += path("M26,%g L26,%g L44,%g Z" % (y - 14, y + 14, y), col, INK, 4)
    body += "</g>"
    return body


def coin_stack(cx, cy, s, n=3):
    body = ""
    for i in range(n):
        body += coin(cx - 14 * s + i * 2 * s, cy + 20 * s - i * 13 * s, 26 * s, 0.45)
    body += coin(cx + 18 * s, cy + 4 * s, 24 * s)
    return body


def gift_box(cx, cy, s, box="#ff6fa8", ribbon_col="#ffd23a", lid_dark="#c8407a"):
    body = '<g transform="translate(%g %g) scale(%g)">' % (cx, cy, s)
    body += rrect(-34, -8, 68, 46, 8, box, INK, 4.5)
    body += rrect(-40, -24, 80, 20, 7, lid_dark, INK, 4.5)
    body += rrect(-7, -24, 14, 62, 3, ribbon_col, INK, 3.5)
    body += path("M0,-24 C-14,-44 -34,-40 -28,-30 C-24,-24 -10,-24 0,-24 Z", ribbon_col, INK, 3.5)
    body += path("M0,-24 C14,-44 34,-40 28,-30 C24,-24 10,-24 0,-24 Z", ribbon_col, INK, 3.5)
    body += rrect(-30, -4, 18, 8, 4, WHITE, extra='opacity="0.4"')
    body += "</g>"
    return body
