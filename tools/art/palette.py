# SPDX-License-Identifier: MIT
"""The colours every picture of the game is drawn from.

Tile hues sit near a colour-blind-safe set (vermilion, yellow, reddish purple, bluish
green, blue) and are spread in lightness, so the board also reads in greyscale and for
players who tell red from green (or blue from yellow) poorly: the green is dark and the
blue mid-light, since a dark blue and a mid green merge for a tritanope.
"""

# Outline of every shape: a deep plum, softer than black on the pastel backgrounds.
INK = "#3b2546"
INK_SOFT = "#5a3d68"

# Cream surfaces of panels and cards.
CREAM = "#fff7e8"
CREAM_DARK = "#f3dfbf"
CREAM_EDGE = "#e2c59a"

WHITE = "#ffffff"
GOLD = "#ffc530"
GOLD_LIGHT = "#fff09a"
GOLD_DARK = "#d88a12"
PINK_NOSE = "#ff8fa8"

# The five cats: (base, light, dark, inner-ear). Their fur lies 11.5 or more L* apart (dark
# green, blue, orange, pink, yellow) and every pair stays 25 or more delta E apart under
# simulated protanopia, deuteranopia and tritanopia in both models that
# tools/art/tile_colours.py measures.
CATS = {
    "red": ("#f2632a", "#ff9c6c", "#cc4c18", "#ffc4a8"),
    "yellow": ("#f8de4a", "#fff49a", "#d8b41e", "#fff6cc"),
    "purple": ("#fc91d2", "#ffc4ec", "#e673bd", "#ffe0f3"),
    "green": ("#00552c", "#2a8a55", "#003a1e", "#9ad8b4"),
    "blue": ("#0070ff", "#62acff", "#0a52c8", "#b8d8ff"),
}
CAT_ORDER = ["red", "yellow", "purple", "green", "blue"]

# Button skins: (top, bottom, lip, rim highlight).
BUTTONS = {
    "green": ("#7ee05a", "#3fae2e", "#2a7d22", "#c8f7a8"),
    "orange": ("#ffb648", "#f07c1c", "#b85510", "#ffe0a0"),
    "blue": ("#6cc3ff", "#2f86e0", "#1d5ca6", "#c8e8ff"),
    "pink": ("#ff9ccb", "#e8539a", "#a8306c", "#ffd6ea"),
    "red": ("#ff8a72", "#e5463a", "#a82a22", "#ffd0c4"),
    "grey": ("#d5d0d8", "#a49cab", "#77707e", "#eeeaf0"),
}

# Backgrounds.
SKY_TOP = "#8fd3f4"
SKY_MID = "#b9b4f2"
SKY_BOTTOM = "#f6c3e4"
BOARD_TOP = "#4b3a78"
BOARD_BOTTOM = "#2f2656"
