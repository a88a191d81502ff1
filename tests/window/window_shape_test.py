#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The game's real window on a virtual X server (Xvfb), driven with xdotool:

1. resized to a wide shape and back, the window keeps the design's 9:16 aspect, and it
   reopens at the size and place it had when it closed;
2. in fullscreen on a landscape screen the game sits in a centred 9:16 frame with bars
   around it, and a click at the centre of a tile on the screen reaches that tile (the
   points of the group it belongs to are scored).

Exits 77 (skipped) with a message when Xvfb or xdotool is missing or no X server starts.
Usage: window_shape_test.py TABBIX_BINARY
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
SCREEN_W, SCREEN_H = 1280, 1024
DESIGN_W, DESIGN_H = 720, 1280


def skip(message):
    print("SKIP: " + message)
    sys.exit(SKIP)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


class XServer:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
             "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H)],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.time() + 10
        while time.time() < deadline and not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            self.stop()
            skip("no X server could start (Xvfb gave no display)")
        self.display = ":" + number.decode().strip()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=10)


class Game:
    def __init__(self, binary, display, data_dir, *options):
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        self.env = env
        self.binary = binary
        self.data_dir = data_dir
        self.proc = subprocess.Popen([binary, "--data-dir", data_dir] + list(options), env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.window = self._find_window()

    def xdotool(self, *args):
        out = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env,
                             capture_output=True, text=True, timeout=20)
        return out.stdout

    def _find_window(self):
        deadline = time.time() + 20
        while time.time() < deadline:
            if self.proc.poll() is not None:
                fail("the game ended before its window showed: " + self.proc.stderr.read())
            ids = self.xdotool("search", "--onlyvisible", "--name", "^Tabbix$").split()
            if ids:
                time.sleep(0.5)  # let the first frames come
                return ids[-1]
            time.sleep(0.1)
        fail("no window named Tabbix within 20 s")

    def geometry(self):
        for _ in range(2):
            values = {}
            for line in self.xdotool("getwindowgeometry", "--shell", self.window).splitlines():
                key, _, value = line.partition("=")
                values[key] = int(value) if value.lstrip("-").isdigit() else value
            if "WIDTH" in values:
                return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]
            # SDL may make its window again when it picks its renderer: find the new one.
            self.window = self._find_window()
        fail("the window's geometry cannot be read")

    def geometry_when(self, wanted, seconds=15):
        """The geometry as soon as `wanted(x, y, w, h)` holds (the game answers a resize
        when its frame loop gets to it, later on a loaded machine), else the last one."""
        deadline = time.time() + seconds
        while True:
            now = self.geometry()
            if wanted(*now) or time.time() > deadline:
                return now
            time.sleep(0.1)

    def key(self, name):
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("key", name)

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", 1)

    def store_get(self, key):
        out = subprocess.run([self.binary, "store", "get", key, "--data-dir", self.data_dir],
                             capture_output=True, text=True, timeout=20)
        return out.stdout.strip()

    def close(self):
        # SIGTERM is the window's quit event: the game ends normally and stores its place.
        self.proc.send_signal(signal.SIGTERM)
        try:
            _, err = self.proc.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            fail("the game did not end on SIGTERM")
        if "ERROR: AddressSanitizer" in err or "runtime error:" in err:
            fail("sanitizer report:\n" + err)
        return self.proc.returncode


def portrait(width, height):
    return abs(width * DESIGN_H - height * DESIGN_W) <= DESIGN_H  # a pixel of rounding


def shape_test(binary, display, data_dir):
    game = Game(binary, display, data_dir)
    x, y, w, h = game.geometry()
    if not portrait(w, h) or h != SCREEN_H:
        fail("a first window of %dx%d: not the largest 9:16 of the screen" % (w, h))
    game.xdotool("windowsize", game.window, 1000, 600)
    _, _, w, h = game.geometry_when(lambda x, y, w, h: (w, h) != (1000, 600) and portrait(w, h))
    if not portrait(w, h) or h > SCREEN_H:
        fail("after a resize to 1000x600 the window is %dx%d, not 9:16 on the screen" % (w, h))
    game.xdotool("windowsize", game.window, 450, 900)
    _, _, w, h = game.geometry_when(lambda x, y, w, h: (w, h) == (450, 800))
    if (w, h) != (450, 800):
        fail("after a resize to 450x900 the window is %dx%d, not 450x800" % (w, h))
    game.xdotool("windowmove", game.window, 100, 50)
    x, y, _, _ = game.geometry_when(lambda x, y, w, h: (x, y) == (100, 50))
    time.sleep(0.5)  # the move reaches the game
    game.close()
    stored = [game.store_get(k) for k in ("x_window_width", "x_window_height")]
    if stored != ["450", "800"]:
        fail("the window's size was not remembered: %s" % stored)

    again = Game(binary, display, data_dir)
    place = again.geometry()
    again.close()
    if place[2:] != (450, 800) or place[:2] != (x, y):
        fail("the window reopened at %s, not at %s" % (place, (x, y, 450, 800)))
    print("ok: the window keeps 9:16 and reopens where it was")


def group_at(colors, row, col):
    seen, pending = set(), [(row, col)]
    while pending:
        r, c = pending.pop()
        if (r, c) in seen or not (0 <= r < 10 and 0 <= c < 10) or colors[r][c] != colors[row][col]:
            continue
        seen.add((r, c))
        pending += [(r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)]
    return seen


def fullscreen_click_test(binary, display, data_dir):
    game = Game(binary, display, data_dir, "--fullscreen")
    _, _, w, h = game.geometry()
    if (w, h) != (SCREEN_W, SCREEN_H):
        fail("fullscreen window of %dx%d" % (w, h))
    scale = SCREEN_H / DESIGN_H
    left = (SCREEN_W - round(DESIGN_W * scale)) // 2

    def on_screen(scene_x, scene_y):
        return int(left + scene_x * scale), int((DESIGN_H - scene_y) * scale)

    game.key("Return")  # the menu's focus starts on New Game
    # Once the tiles have settled, the pause dialog saves the board; Escape over it is
    # Cancel. Asked again until it has (the opening takes some seconds, more when loaded).
    board = ""
    deadline = time.time() + 60
    while len(board) != 100 and time.time() < deadline:
        time.sleep(1)
        game.key("Escape")
        time.sleep(1)  # the dialog opens a beat after the request
        board = game.store_get("save_cur_stars").strip('"')
        game.key("Escape")
    if len(board) != 100:
        fail("no saved board to aim at: %r" % board)
    colors = [[int(board[r * 10 + c]) for c in range(10)] for r in range(10)]
    target = next(((r, c) for r in range(10) for c in range(10)
                   if len(group_at(colors, r, c)) >= 2), None)
    if not target:
        fail("the deal has no group")
    row, col = target
    size = len(group_at(colors, row, col))
    time.sleep(1)  # the pause dialog has gone
    game.click(*on_screen(72 * col + 36, 72 * row + 36))
    # The group's points count at the tap; the pause dialog stores them.
    wanted = str(5 * size * size)
    score = ""
    deadline = time.time() + 30
    while score != wanted and time.time() < deadline:
        time.sleep(1)
        game.key("Escape")
        time.sleep(1)
        score = game.store_get("pause_score")
        game.key("Escape")
    game.close()
    if score != str(5 * size * size):
        fail("a click at cell (%d, %d) scored %s, not %d" % (row, col, score, 5 * size * size))
    print("ok: in fullscreen a click at a tile's centre reached it")


def main():
    if len(sys.argv) != 2:
        fail("usage: window_shape_test.py TABBIX_BINARY")
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            skip(tool + " is not installed (scripts/setup.sh installs it)")
    server = XServer()
    try:
        with tempfile.TemporaryDirectory() as scratch:
            shape_test(sys.argv[1], server.display, os.path.join(scratch, "shape"))
            fullscreen_click_test(sys.argv[1], server.display, os.path.join(scratch, "full"))
    finally:
        server.stop()


if __name__ == "__main__":
    main()
