# SPDX-License-Identifier: MIT
"""The five cat faces, drawn in a 100 x 100 box.

Each colour has its own ears, face marking and eyes, so two tiles never differ by hue
alone: red has tall pointed ears and forehead stripes, yellow round ears and closed happy
eyes, purple a folded ear, a heart and a wink, green tufted ears, a white blaze and slit
pupils, blue wide ears, an eye patch and sleepy lids.
"""

from palette import CATS, INK, PINK_NOSE, WHITE
from svgkit import circle, ellipse, path, radial, uid

SW = 4.2  # outline width in box units (about 3 px on a 72 px tile)

HEAD = "M50,24 C76,24 93,36 93,60 C93,82 74,94 50,94 C26,94 7,82 7,60 C7,36 24,24 50,24 Z"


def _ears(kind, base, inner):
    """Ear shapes drawn behind the head."""
    out = ""
    if kind == "pointed":
        for s in (1, -1):
            ox = 0 if s == 1 else 100
            out += path(_mx("M12,46 L18,4 L46,28 Z", s, ox), base, INK, SW)
            out += path(_mx("M19,38 L22,15 L38,29 Z", s, ox), inner)
    elif kind == "round":
        for x in (22, 78):
            out += circle(x, 32, 16, base, INK, SW)
            out += circle(x, 33, 9, inner)
    elif kind == "fold":
        # Left ear folded forward and down, right ear upright.
        out += path("M14,40 C10,22 22,14 40,26 C30,30 24,36 22,46 Z", base, INK, SW)
        out += path(_mx("M12,46 L20,10 L46,28 Z", -1, 100), base, INK, SW)
        out += path(_mx("M20,38 L24,20 L38,29 Z", -1, 100), inner)
    elif kind == "tufted":
        for s in (1, -1):
            ox = 0 if s == 1 else 100
            out += path(_mx("M10,48 L16,8 L46,28 Z", s, ox), base, INK, SW)
            out += path(_mx("M17,39 L20,18 L37,29 Z", s, ox), inner)
            out += path(_mx("M13,12 C11,6 13,2 17,-1 C17,3 19,6 20,9 Z", s, ox), INK, INK, 1.5)
    elif kind == "wide":
        for s in (1, -1):
            ox = 0 if s == 1 else 100
            out += path(_mx("M6,52 C2,30 4,16 10,12 C18,14 30,22 40,30 Z", s, ox), base, INK, SW)
            out += path(_mx("M12,42 C10,30 11,22 14,20 C20,22 26,26 31,31 Z", s, ox), inner)
    return out


def _mx(d, s, ox):
    """Mirrors path `d` around x = 50 when s is -1 (numbers are x,y pairs)."""
    if s == 1:
        return d
    out = []
    for tok in d.replace(",", " , ").split():
        out.append(tok)
    res = []
    expect_x = True
    for tok in out:
        if tok == ",":
            res.append(",")
            continue
        head = ""
        while tok and tok[0].isalpha():
            head += tok[0]
            tok = tok[1:]
            expect_x = True
        if tok:
            v = float(tok)
            if expect_x:
                v = ox - v
            res.append(head + ("%g" % v))
            expect_x = not expect_x
        else:
            res.append(head)
    return " ".join(res).replace(" , ", ",")


def _marking(kind, dark):
    """Marks painted on the face, clipped to the head."""
    if kind == "stripes":
        return (path("M50,25 C48,31 48,36 50,41 C52,36 52,31 50,25 Z", dark)
                + path("M36,27 C37,32 39,36 42,39 C42,34 41,30 40,26 Z", dark)
                + path("M64,27 C63,32 61,36 58,39 C58,34 59,30 60,26 Z", dark)
                + path("M8,58 L20,60 M8,66 L19,65", "none", dark, 3.4)
                + path("M92,58 L80,60 M92,66 L81,65", "none", dark, 3.4))
    if kind == "freckles":
        return (circle(44, 32, 2.6, dark) + circle(50, 29, 2.6, dark) + circle(56, 32, 2.6, dark))
    if kind == "heart":
        return path("M50,44 C44,38 38,36 38,31 C38,27 42,25 45,26 C47,26.5 49,28 50,30 "
                    "C51,28 53,26.5 55,26 C58,25 62,27 62,31 C62,36 56,38 50,44 Z", WHITE)
    if kind == "blaze":
        return path("M44,23 C46,36 45,48 40,62 L60,62 C55,48 54,36 56,23 Z", WHITE,
                    extra='opacity="0.92"')
    if kind == "patch":
        return path("M20,40 C28,32 44,36 46,48 C47,60 38,66 28,64 C18,62 14,48 20,40 Z", dark)
    return ""


def _eyes(kind, iris):
    """Eyes by expression; coordinates of the left and right eye centres: 33/67, 54."""
    e = ""
    if kind == "round":
        for x in (33, 67):
            e += ellipse(x, 53, 7.2, 8.4, INK)
            e += circle(x + 2.4, 50, 2.8, WHITE) + circle(x - 2.2, 56.5, 1.3, WHITE)
    elif kind == "happy":
        for x in (33, 67):
            e += path("M%g,56 Q%g,46 %g,56" % (x - 8, x, x + 8), "none", INK, 4.2)
    elif kind == "wink":
        e += path("M25,54 Q33,60 41,54", "none", INK, 4.2)
        e += path("M27,50 L24,46", "none", INK, 3)
        e += ellipse(67, 53, 7.2, 8.4, INK)
        e += circle(69.4, 50, 2.8, WHITE) + circle(64.8, 56.5, 1.3, WHITE)
    elif kind == "slit":
        for x in (33, 67):
            e += ellipse(x, 53, 8.6, 9.2, iris, INK, 2.6)
            e += ellipse(x, 53, 2.4, 7.2, INK)
            e += circle(x + 3, 49.5, 1.9, WHITE)
    elif kind == "sleepy":
        # Half-closed, content eyes: the lids droop towards the outer corners.
        for x, s in ((33, 1), (67, -1)):
            lo, hi = (54, 50) if s == 1 else (50, 54)
            e += path("M%g,%g C%g,58 %g,63 %g,63 C%g,63 %g,58 %g,%g Z" % (
                x - 8, lo - 0.5, x - 7.5, x - 4, x, x + 4, x + 7.5, x + 8, hi - 0.5), INK)
            e += path("M%g,%g Q%g,%g %g,%g" % (x - 9.5, lo, x, (lo + hi) / 2.0 - 2.5, x + 9.5, hi),
                      "none", INK, 3.4)
            e += circle(x + 2.5, 57.5, 1.7, WHITE)
    elif kind == "surprised":
        for x in (33, 67):
            e += circle(x, 52, 8.6, WHITE, INK, 2.6) + circle(x, 53, 4.6, INK)
            e += circle(x + 1.8, 51, 1.6, WHITE)
    return e


def _mouth(kind):
    nose = path("M45.5,63.5 L54.5,63.5 L50,68.5 Z", PINK_NOSE, INK, 2)
    if kind == "open":
        return (path("M41,70 Q50,86 59,70 Q50,74 41,70 Z", "#c0344f", INK, 2.6)
                + path("M45,76 Q50,83 55,76 Q50,78 45,76 Z", "#ff8fa8") + nose)
    if kind == "o":
        return ellipse(50, 76, 4.6, 5.6, "#c0344f", INK, 2.4) + nose
    return nose + path("M50,68.5 Q50,73 44,73.5 Q40,73.5 39,70 M50,68.5 Q50,73 56,73.5 "
                       "Q60,73.5 61,70", "none", INK, 2.6)


STYLE = {
    # ears, marking, eyes, mouth, iris colour
    "red": ("pointed", "stripes", "round", "open", None),
    "yellow": ("round", "freckles", "happy", "w", None),
    "purple": ("fold", "heart", "wink", "w", None),
    "green": ("tufted", "blaze", "slit", "w", "#e9f36a"),
    "blue": ("wide", "patch", "sleepy", "w", None),
}

POSES = {
    # pose: eyes, mouth overrides (None keeps the cat's own)
    "normal": (None, None),
    "blink": ("happy", "w"),
    "happy": ("happy", "open"),
    "surprised": ("surprised", "o"),
}


def cat_head(name, pose="normal", shadow=True):
    """The SVG body of one cat face in the 100 x 100 box."""
    base, light, dark, inner = CATS[name]
    ears, mark, eyes, mouth, iris = STYLE[name]
    pe, pm = POSES[pose]
    eyes = pe or eyes
    mouth = pm or mouth
    if pose != "normal" and name == "green" and pe == "happy":
        eyes = "happy"
    gid, gdef = radial([(0, light), (0.55, base), (1, dark)], cx=0.42, cy=0.3, r=0.75)
    cid = uid("clip")
    out = "<defs>%s<clipPath id='%s'><path d='%s'/></clipPath></defs>" % (gdef, cid, HEAD)
    if shadow:
        out += ellipse(50, 93, 36, 5.5, "#000000", extra='opacity="0.22"')
    out += _ears(ears, "url(#%s)" % gid, inner)
    out += path(HEAD, "url(#%s)" % gid)
    out += "<g clip-path='url(#%s)'>" % cid
    out += _marking(mark, dark)
    # Muzzle and cheeks.
    out += ellipse(41, 71, 12, 9, WHITE, extra='opacity="0.9"')
    out += ellipse(59, 71, 12, 9, WHITE, extra='opacity="0.9"')
    blush = 0.55 if name == "yellow" else 0.35
    out += ellipse(20, 68, 7, 4.5, "#ff6f91", extra='opacity="%g"' % blush)
    out += ellipse(80, 68, 7, 4.5, "#ff6f91", extra='opacity="%g"' % blush)
    out += ellipse(38, 33, 16, 7, WHITE, extra='opacity="0.28" transform="rotate(-12 38 33)"')
    out += "</g>"
    out += path(HEAD, "none", INK, SW)
    out += _eyes(eyes, iris)
    out += _mouth(mouth)
    # Whiskers.
    out += path("M22,70 L4,67 M22,74 L5,77 M78,70 L96,67 M78,74 L95,77", "none", INK, 1.8)
    return out
