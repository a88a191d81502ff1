"""Measures how far apart the five tile colours are, for every player.

From the exported tile pictures it finds each cat's fur colour (the most common colour
of the face's saturated pixels, so not the outline, eyes, white blaze or muzzle), then
prints its CIE L* (how the five read in greyscale) and the CIE76 distance of every pair
as seen with normal colour vision and under simulated protanopia, deuteranopia and
tritanopia (Machado, Oliveira and Fernandes 2009, severity 1, in linear RGB).

    tile_colours.py [--check] [STARS_DIR]

With --check it exits with status 1 when two cats are less than MIN_LIGHTNESS_GAP
apart in L* or a pair is less than MIN_DELTA_E apart under a simulation.
"""

import os
import sys
from collections import Counter

from PIL import Image

MIN_LIGHTNESS_GAP = 10.0
MIN_DELTA_E = 20.0

CAT_ORDER = ["red", "yellow", "purple", "green", "blue"]
INK = (0x3b, 0x25, 0x46)  # the outline colour of every shape (palette.INK)

SIMULATIONS = {
    "normal": None,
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


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def lab_from_linear(rgb):
    r, g, b = (min(1.0, max(0.0, v)) for v in rgb)
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883

    def f(t):
        return t ** (1.0 / 3.0) if t > 216.0 / 24389.0 else (24389.0 / 27.0 * t + 16.0) / 116.0

    fx, fy, fz = f(x), f(y), f(z)
    return (116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz))


def simulate(rgb, matrix):
    if matrix is None:
        return rgb
    return tuple(sum(m * v for m, v in zip(row, rgb)) for row in matrix)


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
    """The fur's middle tone: of the face's opaque, saturated pixels (the outline, eyes,
    white blaze and muzzle drop out) those of the most common hue, which leaves out the
    nose, mouth and blush too; of these, the pixel of median lightness. The fur is a soft
    gradient, so its single most common pixel value would be an accident of rendering."""
    im = Image.open(path).convert("RGBA")
    w, h = im.size
    px = im.load()
    fur = []
    for y in range(h):
        for x in range(w):
            r, g, b, a = px[x, y]
            if a == 255 and saturation(r, g, b) >= 0.35 and not near_ink(r, g, b):
                fur.append((r, g, b))
    if not fur:
        raise ValueError("%s: no saturated fur pixels" % path)
    hues = Counter(int(hue(*p) // 10) for p in fur)
    main = hues.most_common(1)[0][0] * 10 + 5

    def hue_gap(p):
        d = abs(hue(*p) - main) % 360.0
        return min(d, 360.0 - d)

    fur = [p for p in fur if hue_gap(p) <= 20.0]
    fur.sort(key=lambda p: lab_from_linear(tuple(to_linear(c) for c in p))[0])
    return fur[len(fur) // 2]


def measure(stars_dir):
    """Fur colour (sRGB), L* and, per simulation, Lab of every cat."""
    out = {}
    for name in CAT_ORDER:
        rgb = fur_colour(os.path.join(stars_dir, name + ".png"))
        linear = tuple(to_linear(c) for c in rgb)
        labs = {sim: lab_from_linear(simulate(linear, m)) for sim, m in SIMULATIONS.items()}
        out[name] = (rgb, labs)
    return out


def report(stars_dir):
    """Prints the figures; returns the list of failures (empty when the five stay apart)."""
    cats = measure(stars_dir)
    failures = []
    print("fur colour and lightness")
    for name in CAT_ORDER:
        rgb, labs = cats[name]
        print("  %-7s #%02x%02x%02x  L* %5.1f" % ((name,) + tuple(int(round(c)) for c in rgb)
                                                  + (labs["normal"][0],)))
    by_l = sorted(CAT_ORDER, key=lambda n: cats[n][1]["normal"][0])
    gaps = [(cats[b][1]["normal"][0] - cats[a][1]["normal"][0], a, b)
            for a, b in zip(by_l, by_l[1:])]
    gap, a, b = min(gaps)
    print("closest lightness: %s / %s, %.1f L* apart (need %.0f)" % (a, b, gap,
                                                                      MIN_LIGHTNESS_GAP))
    if gap < MIN_LIGHTNESS_GAP:
        failures.append("lightness %s/%s %.1f" % (a, b, gap))
    print("closest pair by vision (CIE76 delta E, need %.0f under each simulation)"
          % MIN_DELTA_E)
    for sim in SIMULATIONS:
        pairs = []
        for i, p in enumerate(CAT_ORDER):
            for q in CAT_ORDER[i + 1:]:
                pairs.append((delta_e(cats[p][1][sim], cats[q][1][sim]), p, q))
        d, p, q = min(pairs)
        print("  %-13s %s / %s %5.1f" % (sim, p, q, d))
        if sim != "normal" and d < MIN_DELTA_E:
            failures.append("%s %s/%s %.1f" % (sim, p, q, d))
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
