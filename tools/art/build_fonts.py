# SPDX-License-Identifier: MIT
"""Bundled TrueType fonts, their licences, fonts/fonts.xml and the two bitmap fonts."""

import os
import shutil
import subprocess
import sys

from common import HERE, out

# Debian packages: fonts-dejavu-core, fonts-quicksand.
SYSTEM_FONTS = [
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/DejaVuSans.ttf"),
    ("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", "fonts/Quicksand-Bold.ttf"),
]
LICENCES = [
    ("/usr/share/doc/fonts-dejavu-core/copyright", "fonts/LICENSE-DejaVu.txt"),
    ("/usr/share/doc/fonts-quicksand/copyright", "fonts/LICENSE-Quicksand.txt"),
]

# The default face is the rounded display face too, so that texts the code writes without a
# font name (tool counts, offer texts) match the rest of the screens.
FONTS_XML = """<fonts default="fonts/Quicksand-Bold.ttf">
  <font name="Arial" file="fonts/DejaVuSans.ttf"/>
  <font name="DPCarved" file="fonts/Quicksand-Bold.ttf"/>
</fonts>
"""


def copy_fonts():
    for src, dst in SYSTEM_FONTS + LICENCES:
        shutil.copyfile(src, out(dst))
    with open(out("fonts/fonts.xml"), "w") as f:
        f.write(FONTS_XML)


def bitmap_fonts():
    tool = os.path.join(HERE, "..", "make_bmfont.py")
    face = out("fonts/Quicksand-Bold.ttf")
    common = [sys.executable, tool, "--font", face]
    # HUD numbers and short texts: white, dark outline.
    subprocess.run(common + ["--size", "40", "--out", out("fonts/tabbix_w"), "--face", "Tabbix",
                             "--top", "#ffffff", "--bottom", "#ffeec8", "--stroke", "4",
                             "--shadow", "3"], check=True)
    # The big award number: golden digits.
    subprocess.run(common + ["--size", "72", "--out", out("fonts/lunkomissionfont"),
                             "--face", "TabbixGold", "--chars", "0123456789+-,.",
                             "--top", "#fff7b0", "--middle", "#ffc530", "--bottom", "#e8820f",
                             "--stroke", "6", "--shadow", "5"], check=True)


def build():
    copy_fonts()
    bitmap_fonts()


if __name__ == "__main__":
    build()
