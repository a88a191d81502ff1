# SPDX-License-Identifier: MIT
"""The poof played over a struck tile, the spark particle, glows and the spark.plist."""

import math

from common import export, image, out
from palette import INK
from sheets import pack
from svgkit import blur, circle, defs, doc, path, radial, rounded_star_path

FRAMES = 13


def _ease_out(t):
    return 1 - (1 - t) ** 3


def poof_frame(i):
    """Frame i of 13: flash, then a ring and puffs of cloud, then drifting sparkles."""
    t = i / (FRAMES - 1.0)
    body = ""
    fid, fdef = blur(2.2)
    gid, gdef = radial([(0, "#ffffff", 1), (0.45, "#fff3a0", 0.9), (1, "#ffb340", 0)])
    body += defs(fdef, gdef)
    # Flash: a soft burst in the first frames.
    if i <= 4:
        k = 1 - i / 5.0
        r = 22 + 30 * _ease_out(i / 4.0)
        body += circle(60, 60, r, "url(#%s)" % gid, extra='opacity="%.2f"' % k)
        body += path(rounded_star_path(60, 60, r * 0.95, r * 0.38, 4, -90 + 20 * i), "#ffffff",
                     extra='opacity="%.2f"' % min(1, k * 1.3))
    # Shock ring.
    if 1 <= i <= 8:
        k = (i - 1) / 7.0
        r = 18 + 36 * _ease_out(k)
        body += circle(60, 60, r, "none", "#fff7d6", 7 * (1 - k) + 1,
                       'opacity="%.2f"' % (0.9 * (1 - k)))
    # Cloud puffs: eight blobs moving out and fading.
    if 2 <= i <= 11:
        k = (i - 2) / 9.0
        spread = 12 + 26 * _ease_out(k)
        size = 9 + 8 * math.sin(min(1, k * 1.4) * math.pi * 0.6) - 4 * k
        op = 0.95 * (1 - k) ** 1.6
        puffs = ""
        for j in range(8):
            a = math.radians(j * 45 + 22.5)
            x = 60 + spread * math.cos(a)
            y = 60 + spread * math.sin(a) + 6 * k
            puffs += circle(x, y, size * (0.85 + 0.3 * (j % 2)), "#fffaf2")
        body += '<g opacity="%.2f">' % op
        body += '<g transform="translate(0,3)">%s</g>' % puffs.replace("#fffaf2", "#e4d6f6")
        body += puffs
        body += "</g>"
    # Sparkles flying out and twinkling down.
    for j in range(6):
        a = math.radians(j * 60 + 10)
        k = min(1.0, t * 1.15)
        dist = 16 + 44 * _ease_out(k)
        x = 60 + dist * math.cos(a)
        y = 60 + dist * math.sin(a) + 10 * t * t
        s = 7 * (1 - t) + 1.5
        if i >= 1:
            colour = ["#ffd23a", "#ff8fb8", "#7fdcff"][j % 3]
            body += path(rounded_star_path(x, y, s, s * 0.42, 4, 45 * j + 30 * i), colour,
                         INK, 0.8, 'opacity="%.2f"' % (1 - t ** 2))
    return doc(120, 120, body)


def destroy_effect():
    frames = [("destroy_effect_%d.png" % i, image(poof_frame(i), 120, 120))
              for i in range(FRAMES)]
    pack(frames, out("effect/destroy_effect.png"), out("effect/destroy_effect.plist"),
         "effect/destroy_effect.png", 5)


def particle():
    """A soft round spark: white core, warm halo, transparent edge (tinted by the system)."""
    gid, g = radial([(0, "#ffffff", 1), (0.25, "#ffffff", 0.95), (0.55, "#ffffff", 0.45),
                     (1, "#ffffff", 0)])
    export("effect/particle.png", doc(32, 32, defs(g) + circle(16, 16, 16, "url(#%s)" % gid)),
           32, 32)


def glow():
    """A round warm glow used behind praise words and bonuses."""
    gid, g = radial([(0, "#fff6c0", 0.95), (0.45, "#ffd860", 0.55), (1, "#ffb020", 0)])
    export("ui_cat/glow.png", doc(256, 256, defs(g) + circle(128, 128, 128, "url(#%s)" % gid)),
           256, 256)


def spark_plist():
    with open(out("spark.plist"), "w") as f:
        f.write(
            '<particles texture="effect/particle.png" maxParticles="48" duration="0.5"\n'
            '           emissionRate="90" life="0.55" lifeVar="0.2" speed="230" speedVar="90"\n'
            '           angle="90" angleVar="180" gravityX="0" gravityY="-520"\n'
            '           positionVarX="14" positionVarY="14"\n'
            '           startColor="1,0.92,0.55,1" startColorVar="0,0.08,0.3,0"\n'
            '           endColor="1,0.45,0.7,0" endColorVar="0,0.2,0.3,0"\n'
            '           startSize="24" startSizeVar="10" endSize="5" endSizeVar="2"\n'
            '           additive="true"/>\n')


def build():
    destroy_effect()
    particle()
    glow()
    spark_plist()


if __name__ == "__main__":
    build()
