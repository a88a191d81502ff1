"""Regenerates every exported picture, sheet, font and particle file under Resources/."""

import build_effects
import build_fonts
import build_tiles

STEPS = [build_fonts, build_tiles, build_effects]


def main():
    for step in STEPS:
        print("art: %s" % step.__name__)
        step.build()


if __name__ == "__main__":
    main()
