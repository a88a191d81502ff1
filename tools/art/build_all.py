# SPDX-License-Identifier: MIT
"""Regenerates every exported picture, sheet, font and particle file under Resources/,
and the application icons under packaging/icons/."""

import build_effects
import build_fonts
import build_icon
import build_scenes
import build_tiles
import build_ui

STEPS = [build_fonts, build_tiles, build_effects, build_ui, build_scenes, build_icon]


def main():
    for step in STEPS:
        print("art: %s" % step.__name__)
        step.build()


if __name__ == "__main__":
    main()
