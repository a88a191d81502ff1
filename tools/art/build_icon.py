# SPDX-License-Identifier: MIT
"""The application icon: a scalable SVG and the hicolor PNG sizes, in packaging/icons/.

Four of the game's cats on a board square: a purple pair touching in the front row, lit
by the selection glow, says "tap a group of one colour" even at 48 px.
"""

import os

import svgkit
from cats import cat_head
from common import HERE, optimise
from palette import BOARD_BOTTOM, BOARD_TOP, INK
from svgkit import defs, doc, group, linear, radial, render, rrect

APP_ID = "org.tabbix.Tabbix"
SIZES = [48, 64, 128, 256, 512]
ICONS = os.path.normpath(os.path.join(HERE, "..", "..", "packaging", "icons"))


def icon_svg():
    # Ids restart, so the SVG is the same whether built alone or after the other steps.
    svgkit._counter[0] = 0
    board_id, board = linear([(0, BOARD_TOP), (1, BOARD_BOTTOM)])
    glow_id, glow = radial([(0, "#fff6b0", 0.9), (0.7, "#ffd23a", 0.45), (1, "#ffd23a", 0)])
    body = defs(board, glow)
    # The square leaves a margin, as the hicolor icons around it do.
    body += rrect(8, 8, 240, 240, 48, "url(#%s)" % board_id, INK, 6)
    body += rrect(14, 128, 228, 112, 40, "url(#%s)" % glow_id)
    cells = [("red", 22, 22, "normal"), ("yellow", 130, 22, "happy"),
             ("purple", 22, 130, "happy"), ("purple", 130, 130, "normal")]
    for name, x, y, pose in cells:
        body += group(cat_head(name, pose), "translate(%g,%g) scale(1.04)" % (x, y))
    return doc(256, 256, body)


def build():
    os.makedirs(ICONS, exist_ok=True)
    svg = icon_svg()
    with open(os.path.join(ICONS, APP_ID + ".svg"), "w") as f:
        f.write(svg)
    for size in SIZES:
        png = os.path.join(ICONS, "%s-%d.png" % (APP_ID, size))
        render(svg, png, size, size)
        optimise(png)


if __name__ == "__main__":
    build()
