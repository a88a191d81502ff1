# SPDX-License-Identifier: MIT
"""Measures how far apart the five tile colours are, for every player.

From the exported tile pictures it finds each cat's fur colour (the middle tone of the
face's coloured pixels, so not the outline, eyes, white blaze or muzzle), then prints its
CIE L* (how the five read in greyscale) and the CIE76 distance of every pair as seen with
normal colour vision and under simulated protanopia, deuteranopia and tritanopia, each
with two models that disagree most on dark greens and blues:
- Machado, Oliveira and Fernandes 2009, severity 1 (one matrix per kind);
- Vienot, Brettel and Mollon 1999 for protanopia and deuteranopia (a projection onto the
  plane of the display's blue, yellow and white), Brettel, Vienot and Mollon 1997 for
  tritanopia (two half-planes through white and the 485 nm and 660 nm lights).
All work in linear RGB; the cone space is Smith and Pokorny's.

    tile_colours.py [--check] [STARS_DIR]

With --check it exits with status 1 when two cats are less than MIN_LIGHTNESS_GAP
apart in L* or a pair is less than MIN_DELTA_E apart under any simulation.
"""

import os
import sys
from collections import Counter

from PIL import Image

MIN_LIGHTNESS_GAP = 10.0
MIN_DELTA_E = 20.0

CAT_ORDER = ["red", "yellow", "purple", "green", "blue"]
INK = (0x3b, 0x25, 0x46)  # the outline colour of every shape (palette.INK)

# sRGB's primaries and D65 white, linear RGB to CIE XYZ.
RGB_TO_XYZ = ((0.4124564, 0.3575761, 0.1804375),
              (0.2126729, 0.7151522, 0.0721750),
              (0.0193339, 0.1191920, 0.9503041))
# Smith and Pokorny's cone fundamentals (1975), CIE XYZ to L, M, S.
XYZ_TO_LMS = ((0.15514, 0.54312, -0.03286),
              (-0.15514, 0.45684, 0.03286),
              (0.0, 0.0, 0.00801))
# CIE 1931 colour matching functions (x, y, z) at the tritanope's anchor wavelengths.
LIGHT_485NM = (0.05795, 0.16930, 0.61620)
LIGHT_660NM = (0.16490, 0.06100, 0.00000)

MACHADO = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


def mat_mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3))
                 for i in range(3))


def mat_vec(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def mat_inv(m):
    (a, b, c), (d, e, f), (g, h, i) = m
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    return (((e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det),
            ((f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det),
            ((d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det))


def cross(u, v):
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def dot(u, v):
    return sum(p * q for p, q in zip(u, v))


RGB_TO_LMS = mat_mul(XYZ_TO_LMS, RGB_TO_XYZ)
LMS_TO_RGB = mat_inv(RGB_TO_LMS)
WHITE_LMS = mat_vec(RGB_TO_LMS, (1.0, 1.0, 1.0))


def projection(missing, normal):
    """Linear RGB to linear RGB: the cone `missing` (0 L, 1 M, 2 S) is replaced by the value
    that puts the colour on the plane through black with this normal in LMS, so the colour
    keeps the two cone signals the dichromat has."""
    rows = [[1.0 if i == j else 0.0 for j in range(3)] for i in range(3)]
    rows[missing] = [0.0 if j == missing else -normal[j] / normal[missing] for j in range(3)]
    return mat_mul(LMS_TO_RGB, mat_mul(tuple(map(tuple, rows)), RGB_TO_LMS))


def vienot(missing):
    """One plane through black, the display's blue and its yellow (so white too)."""
    plane = cross(mat_vec(RGB_TO_LMS, (0.0, 0.0, 1.0)), mat_vec(RGB_TO_LMS, (1.0, 1.0, 0.0)))
    m = projection(missing, plane)
    return lambda rgb: mat_vec(m, rgb)


def brettel_tritanopia():
    """Two half-planes meeting along the grey axis, one through the 485 nm light, one
    through the 660 nm light; a colour goes to the one on its side of the plane that holds
    the grey axis and the S cone's direction (the direction it is moved along)."""
    blue_wing = mat_vec(XYZ_TO_LMS, LIGHT_485NM)
    red_wing = mat_vec(XYZ_TO_LMS, LIGHT_660NM)
    to_blue = projection(2, cross(WHITE_LMS, blue_wing))
    to_red = projection(2, cross(WHITE_LMS, red_wing))
    divide = cross(WHITE_LMS, (0.0, 0.0, 1.0))
    blue_side = dot(divide, blue_wing) > 0

    def simulate(rgb):
        on_blue_side = (dot(divide, mat_vec(RGB_TO_LMS, rgb)) > 0) == blue_side
        return mat_vec(to_blue if on_blue_side else to_red, rgb)

    return simulate


def machado(kind):
    m = MACHADO[kind]
    return lambda rgb: mat_vec(m, rgb)


# (kind of vision, model, linear RGB to linear RGB as that player sees it)
SIMULATIONS = [
    ("normal", "", lambda rgb: rgb),
    ("protanopia", "Machado 2009", machado("protanopia")),
    ("protanopia", "Vienot 1999", vienot(0)),
    ("deuteranopia", "Machado 2009", machado("deuteranopia")),
    ("deuteranopia", "Vienot 1999", vienot(1)),
    ("tritanopia", "Machado 2009", machado("tritanopia")),
    ("tritanopia", "Brettel 1997", brettel_tritanopia()),
]


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def lab_from_linear(rgb):
    x, y, z = mat_vec(RGB_TO_XYZ, tuple(min(1.0, max(0.0, v)) for v in rgb))
    x /= 0.95047
    z /= 1.08883

    def f(t):
        return t ** (1.0 / 3.0) if t > 216.0 / 24389.0 else (24389.0 / 27.0 * t + 16.0) / 116.0

    fx, fy, fz = f(x), f(y), f(z)
    return (116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz))


def delta_e(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5


def saturation(r, g, b):
    hi, lo = max(r, g, b), min(r, g, b)
    return 0.0 if hi == 0 else (hi - lo) / hi


def near_ink(r, g, b):
    """The outline and its antialiased edge into the darkest fur."""
    return abs(r - INK[0]) + abs(g - INK[1]) + abs(b - INK[2]) < 60


def hue(r, g, b):
    hi, lo = max(r, g, b), min(r, g, b)
    if hi == lo:
        return 0.0
    if hi == r:
        h = (g - b) / (hi - lo)
    elif hi == g:
        h = 2.0 + (b - r) / (hi - lo)
    else:
        h = 4.0 + (r - g) / (hi - lo)
    return (h * 60.0) % 360.0


def fur_colour(path):
    """The fur's middle tone. Of the face's opaque, coloured pixels (the outline, eyes,
    white blaze and muzzle drop out; the pink cat's pastel fur stays in) those within 15
    degrees of the most common hue, which leaves out the nose, mouth and most of the blush;
    of these, the median of each channel. The fur is a soft gradient with blush and shine
    blended over it, so no single pixel value stands for it."""
    im = Image.open(path).convert("RGBA")
    w, h = im.size
    px = im.load()
    fur = []
    for y in range(h):
        for x in range(w):
            r, g, b, a = px[x, y]
            if a == 255 and saturation(r, g, b) >= 0.2 and not near_ink(r, g, b):
                fur.append((r, g, b))
    if not fur:
        raise ValueError("%s: no coloured fur pixels" % path)
    hues = Counter(int(hue(*p) // 10) for p in fur)
    main = hues.most_common(1)[0][0] * 10 + 5

    def hue_gap(p):
        d = abs(hue(*p) - main) % 360.0
        return min(d, 360.0 - d)

    fur = [p for p in fur if hue_gap(p) <= 15.0]
    return tuple(sorted(p[c] for p in fur)[len(fur) // 2] for c in range(3))


def measure(stars_dir):
    """Fur colour (sRGB) and, per simulation, the Lab colour of every cat."""
    out = {}
    for name in CAT_ORDER:
        rgb = fur_colour(os.path.join(stars_dir, name + ".png"))
        linear = tuple(to_linear(c) for c in rgb)
        out[name] = (rgb, [lab_from_linear(sim(linear)) for _, _, sim in SIMULATIONS])
    return out


def report(stars_dir):
    """Prints the figures; returns the list of failures (empty when the five stay apart)."""
    cats = measure(stars_dir)
    failures = []
    print("fur colour and lightness")
    for name in CAT_ORDER:
        rgb, labs = cats[name]
        print("  %-7s #%02x%02x%02x  L* %5.1f" % ((name,) + rgb + (labs[0][0],)))
    by_l = sorted(CAT_ORDER, key=lambda n: cats[n][1][0][0])
    gaps = [(cats[b][1][0][0] - cats[a][1][0][0], a, b) for a, b in zip(by_l, by_l[1:])]
    gap, a, b = min(gaps)
    print("closest lightness: %s / %s, %.1f L* apart (need %.0f)" % (a, b, gap,
                                                                      MIN_LIGHTNESS_GAP))
    if gap < MIN_LIGHTNESS_GAP:
        failures.append("lightness %s/%s %.1f" % (a, b, gap))
    print("closest pair by vision (CIE76 delta E, need %.0f under each simulation)"
          % MIN_DELTA_E)
    for i, (vision, model, _) in enumerate(SIMULATIONS):
        pairs = []
        for j, p in enumerate(CAT_ORDER):
            for q in CAT_ORDER[j + 1:]:
                pairs.append((delta_e(cats[p][1][i], cats[q][1][i]), p, q))
        d, p, q = min(pairs)
        print("  %-13s %-13s %s / %s %5.1f" % (vision, model, p, q, d))
        if vision != "normal" and d < MIN_DELTA_E:
            failures.append("%s (%s) %s/%s %.1f" % (vision, model, p, q, d))
    return failures


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    stars = rest[0] if rest else os.path.join(here, "..", "..", "Resources", "stars")
    failures = report(stars)
    if failures:
        print("too close: " + ", ".join(failures))
    return 1 if check and failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
