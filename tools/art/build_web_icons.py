# SPDX-License-Identifier: MIT
"""The browser page's home-screen icons: a happy cat on the sky of the menu, filling the
square (a phone masks it to its own shape), unlike the desktop icon of build_icon.py.

Written to web/page/ (not Resources/: the game never loads them). The cat sits inside the
central 80 % so a launcher that masks the icon to a circle keeps the whole face.
"""

import os

from cats import cat_head
from palette import SKY_BOTTOM, SKY_MID, SKY_TOP
from svgkit import defs, doc, group, linear, rrect
import svgkit
from common import HERE, optimise

PAGE = os.path.normpath(os.path.join(HERE, "..", "..", "web", "page"))


def icon(size):
    g, gd = linear([(0, SKY_TOP), (0.55, SKY_MID), (1, SKY_BOTTOM)])
    body = defs(gd) + rrect(0, 0, 100, 100, 0, "url(#%s)" % g)
    body += group(cat_head("red", "happy"), "translate(18 17) scale(0.64)")
    target = os.path.join(PAGE, "icon-%d.png" % size)
    svgkit.render(doc(100, 100, body), target, size, size)
    optimise(target)


def build():
    for size in (192, 512):
        icon(size)


if __name__ == "__main__":
    build()
