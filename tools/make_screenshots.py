#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Remakes the README's screenshots (docs/screenshots/*.png) from headless runs.

Usage: make_screenshots.py [TABBIX]    (default: build/tabbix of the source tree)

Each picture is one `shot` of a headless session at --epoch 1767225600 in a scratch data
directory whose record is set first with `tabbix store set`: coins and a best score for the
menu, the first level's deal (saved by a first run) for the game, a pending passed level for
the result. The shots are scaled to 360 x 640 with Lanczos and saved as 256-colour PNGs with
Pillow's fast-octree quantiser. Needs Pillow (python3-pil).
"""

import os
import subprocess
import sys
import tempfile

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "screenshots")
EPOCH = "1767225600"


class Session:
    def __init__(self, tabbix, folder):
        self.tabbix = tabbix
        self.data = os.path.join(folder, "data")
        self.folder = folder

    def set(self, key, value):
        kind = "--int" if isinstance(value, int) else "--string"
        subprocess.run([self.tabbix, "store", "set", kind, key, str(value), "--data-dir",
                        self.data], check=True)

    def get(self, key):
        out = subprocess.run([self.tabbix, "store", "get", key, "--data-dir", self.data],
                             check=True, capture_output=True, text=True).stdout.strip()
        return out.strip('"')

    def play(self, script):
        path = os.path.join(self.folder, "session.txt")
        with open(path, "w") as f:
            f.write(script)
        subprocess.run([self.tabbix, "--headless", "--script", path, "--epoch", EPOCH,
                        "--data-dir", self.data], check=True, cwd=self.folder)


def largest_group_cell(board):
    """(row, col) of the first cell, row-major from the bottom left, of the largest group."""
    colours = [[int(board[10 * r + c]) for c in range(10)] for r in range(10)]
    best, best_cell, seen = 0, (0, 0), set()
    for r in range(10):
        for c in range(10):
            if (r, c) in seen or colours[r][c] == 0:
                continue
            group, pending = set(), [(r, c)]
            while pending:
                y, x = pending.pop()
                if (y, x) in group or not (0 <= y < 10 and 0 <= x < 10):
                    continue
                if colours[y][x] != colours[r][c]:
                    continue
                group.add((y, x))
                pending += [(y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)]
            seen |= group
            if len(group) > best:
                best, best_cell = len(group), (r, c)
    return best_cell


def save(shot, name):
    im = Image.open(shot).convert("RGB").resize((360, 640), Image.LANCZOS)
    im.quantize(256, method=Image.Quantize.FASTOCTREE).save(os.path.join(OUT, name),
                                                            optimize=True)


def main(argv):
    tabbix = argv[0] if argv else os.path.join(ROOT, "build", "tabbix")
    with tempfile.TemporaryDirectory(prefix="tabbix-shots-") as scratch:
        def session(name):
            folder = os.path.join(scratch, name)
            os.makedirs(folder)
            return Session(tabbix, folder)

        # The first level's deal, saved by leaving it at once.
        deal = session("deal")
        deal.play("wait 1\npress btn_startgame\nwait 6\npress btn_pause\nwait 1\n")
        saved = {key: deal.get(key) for key in ("save_cur_stars", "save_cur_stars_enc")}

        menu = session("menu")
        for key, value in (("cur_money", 120), ("historyTotalScore", 14200),
                           ("pause_lv", 1), ("pause_score", 0)):
            menu.set(key, value)
        for key, value in saved.items():
            menu.set(key, value)
        menu.play("wait 2\nshot shot.png\n")
        save(os.path.join(menu.folder, "shot.png"), "menu.png")

        game = session("game")
        for key, value in (("cur_money", 120), ("hammer_count", 2), ("change_color_count", 1),
                           ("item_reset_count", 3), ("pause_lv", 1), ("pause_score", 0)):
            game.set(key, value)
        for key, value in saved.items():
            game.set(key, value)
        row, col = largest_group_cell(saved["save_cur_stars"])
        game.play("wait 0.5\npress btn_continue\nwait 2\ntap %d %d\nwait 0.4\nshot shot.png\n"
                  % (72 * col + 36, 1280 - (72 * row + 36)))
        save(os.path.join(game.folder, "shot.png"), "game.png")

        result = session("result")
        for key, value in (("cur_money", 120), ("success_lv", 5), ("success_score", 14200),
                           ("historyTotalScore", 14200)):
            result.set(key, value)
        result.play("wait 0.5\npress btn_continue\nwait 4\nshot shot.png\n")
        save(os.path.join(result.folder, "shot.png"), "result.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
