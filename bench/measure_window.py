#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Measures programs in a real X window, from outside, interleaved run by run.

For each run of each program: exec to first painted frame (every 10 ms, the image of each
new top-level window is read until one shows more than 64 colours), Pss of the process tree 5 s
after the start (with where it goes: the largest mappings), CPU of the process tree over a
measuring period (utime + stime from /proc), and, where a scenario needs it, clicks by
xdotool. Run it on an X display of 1080 x 1920 (xvfb-run -s '-screen 0 1080x1920x24');
programs that want a D-Bus session get one of their own.

  bench/measure_window.py --runs 5 --seconds 5 \\
      --program tabbix='build/tabbix --data-dir {data}' \\
      --program peer=/usr/games/OTHER-GAME

Scenarios (--scenario): "idle" measures from 5 s after the start; "game" (tabbix only)
presses New Game and measures a settled screen from 8 s after (--settle); "play" (tabbix only)
presses New Game and taps the board every 0.4 s during the measurement; "minimised" unmaps
the window 5 s after the start, as a window manager does, and measures from 1 s after.
Besides CPU, the measurement counts the 10 ms slices in which the window's pixels changed
(X DAMAGE): about the frames drawn, at most 100 a second.
Figures are printed per run and as medians, one line per program.
"""

import argparse
import os
import shlex
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image
from Xlib import X, display
from Xlib.ext import damage

TICKS = os.sysconf("SC_CLK_TCK")


def tree(pid):
    """The pid and all its descendants."""
    pids, frontier = [pid], [pid]
    while frontier:
        parent = frontier.pop()
        try:
            with open(f"/proc/{parent}/task/{parent}/children") as f:
                kids = [int(k) for k in f.read().split()]
        except OSError:
            kids = []
        pids += kids
        frontier += kids
    return pids


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total / TICKS


def pss_kib(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def pss_by_mapping(pid, top=8):
    """Pss (KiB) of the largest mappings of one process, by file name or kind."""
    sizes, name = {}, None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                parts = line.split()
                if "-" in parts[0] and len(parts) >= 5 and ":" not in parts[0]:
                    name = os.path.basename(parts[5]) if len(parts) > 5 else "[anon]"
                elif parts[0] == "Pss:":
                    sizes[name] = sizes.get(name, 0) + int(parts[1])
    except OSError:
        return []
    return sorted(sizes.items(), key=lambda kv: -kv[1])[:top]


def colours(win, most=64):
    """Distinct colours of the window's image, counted up to `most` + 1."""
    geometry = win.get_geometry()
    image = win.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    picture = Image.frombytes("RGB", (geometry.width, geometry.height), image.data, "raw",
                              "BGRX")
    found = picture.getcolors(most + 1)
    return most + 1 if found is None else len(found)


def viewable_windows(root):
    out = []
    for win in root.query_tree().children:
        try:
            if win.get_attributes().map_state == X.IsViewable:
                out.append(win)
        except Exception:
            pass
    return out


def first_paint(dpy, before, started, timeout=15.0):
    """Seconds from exec to the first new top-level window that shows a painted frame (more
    than 64 colours), and that window; (None, None) when none does in time."""
    root = dpy.screen().root
    deadline = started + timeout
    while time.monotonic() < deadline:
        while dpy.pending_events():
            dpy.next_event()
        for win in viewable_windows(root):
            if win.id in before:
                continue
            try:
                if colours(win) > 64:
                    return time.monotonic() - started, win
            except Exception:  # the window may be re-made or not yet readable
                pass
        time.sleep(0.01)
    return None, None


def click(win, x, y):
    subprocess.run(["xdotool", "mousemove", "--window", str(win.id), str(int(x)), str(int(y)),
                    "click", "1"], check=False)


def design_point(win, dx, dy):
    """A design point (720 x 1280, origin bottom-left) in window pixels, letterbox aware."""
    g = win.get_geometry()
    scale = min(g.width / 720.0, g.height / 1280.0)
    ox, oy = (g.width - 720 * scale) / 2, (g.height - 1280 * scale) / 2
    return ox + dx * scale, oy + (1280 - dy) * scale


class UpdateCounter:
    """Counts the 10 ms slices in which a window's pixels changed (X DAMAGE): about one per
    frame drawn, at most 100 a second."""

    def __init__(self, dpy, win):
        self.dpy, self.count, self.damage = dpy, 0, None
        if win is not None and dpy.has_extension("DAMAGE"):
            dpy.damage_query_version()
            self.damage = win.damage_create(damage.DamageReportNonEmpty)
            dpy.sync()

    def poll(self):
        changed = False
        while self.dpy.pending_events():
            event = self.dpy.next_event()
            changed = changed or getattr(event, "damage", None) == self.damage
        if changed and self.damage is not None:
            self.count += 1
            self.dpy.damage_subtract(self.damage)
            self.dpy.flush()


def run_once(name, command, scenario, seconds, env, settle):
    data = tempfile.mkdtemp(prefix="measure-")
    argv = shlex.split(command.format(data=data))
    dpy = display.Display()
    before = {w.id for w in viewable_windows(dpy.screen().root)}
    started = time.monotonic()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    paint, win = first_paint(dpy, before, started)
    time.sleep(max(0.0, 5.0 - (time.monotonic() - started)))
    pids = tree(proc.pid)
    pss = pss_kib(pids)
    where = pss_by_mapping(proc.pid)
    if scenario in ("game", "play") and win is not None:
        click(win, *design_point(win, 360, 690))  # New Game
        time.sleep(settle)
    if scenario == "minimised" and win is not None:
        # What a window manager does to a minimised window: it unmaps it.
        subprocess.run(["xdotool", "windowunmap", str(win.id)], check=False)
        time.sleep(1.0)
    updates = UpdateCounter(dpy, win)
    cpu0, t0 = cpu_seconds(tree(proc.pid)), time.monotonic()
    end = t0 + seconds
    cell, next_tap = 0, t0
    while time.monotonic() < end:
        if scenario == "play" and win is not None and time.monotonic() >= next_tap:
            row, col = cell % 10, (cell * 3) % 10
            click(win, *design_point(win, 72 * col + 36, 72 * row + 36))
            cell += 1
            next_tap += 0.4
        updates.poll()
        time.sleep(0.01)
    cpu = (cpu_seconds(tree(proc.pid)) - cpu0) / (time.monotonic() - t0) * 100.0
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    dpy.close()
    subprocess.run(["rm", "-rf", data], check=False)
    return {"paint_ms": None if paint is None else paint * 1000.0, "pss_mib": pss / 1024.0,
            "cpu_pct": cpu, "where": where, "updates": updates.count}


def dbus_env():
    env = dict(os.environ)
    out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                          "--print-pid=1"], capture_output=True, text=True, check=True)
    lines = out.stdout.split()
    env["DBUS_SESSION_BUS_ADDRESS"] = lines[0]
    return env, int(lines[1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", action="append", required=True,
                        help="NAME=COMMAND ({data} is a fresh data folder)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=5.0)
    parser.add_argument("--settle", type=float, default=8.0,
                        help="game, play: seconds from New Game to the measurement")
    parser.add_argument("--scenario", default="idle", choices=["idle", "game", "play", "minimised"])
    args = parser.parse_args()
    programs = [p.split("=", 1) for p in args.program]
    env, bus = dbus_env()
    results = {name: [] for name, _ in programs}
    try:
        for run in range(args.runs):
            for name, command in programs:  # interleaved: one run of each in turn
                r = run_once(name, command, args.scenario, args.seconds, env, args.settle)
                results[name].append(r)
                paint = "-" if r["paint_ms"] is None else f"{r['paint_ms']:.0f}"
                print(f"run {run + 1} {name}: first paint {paint} ms, Pss {r['pss_mib']:.1f} "
                      f"MiB, CPU {r['cpu_pct']:.2f} %, window updated in {r['updates']} "
                      f"slices", flush=True)
                if run == 0:
                    top = ", ".join(f"{k} {v / 1024:.1f}" for k, v in r["where"])
                    print(f"  Pss by mapping (MiB): {top}", flush=True)
    finally:
        os.kill(bus, signal.SIGTERM)
    print(f"medians over {args.runs} interleaved runs, scenario {args.scenario}:")
    for name, runs in results.items():
        paints = [r["paint_ms"] for r in runs if r["paint_ms"] is not None]
        paint = f"{statistics.median(paints):.0f} ms" if paints else "-"
        print(f"  {name}: first paint {paint}, Pss {statistics.median(r['pss_mib'] for r in runs):.1f}"
              f" MiB, CPU {statistics.median(r['cpu_pct'] for r in runs):.2f} % of a core,"
              f" window updated in {statistics.median(r['updates'] for r in runs):.0f} slices"
              f" of {args.seconds:g} s")


if __name__ == "__main__":
    sys.exit(main())
