#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks every sound under Resources/sounds/ as sox decodes it.

Usage: check_sounds.py [FILE ...]   (default: every sound of the game)

A DC offset (the mean of the samples) above MAX_DC_OFFSET of full scale is an error: it is
inaudible energy that makes the speaker thump and squeezes the headroom. For each file it
prints the offset, the RMS level and the share of the energy between 300 and 2000 Hz (where
a phone speaker carries sound); the status is 1 when a file fails.
"""

import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOUNDS = os.path.join(ROOT, "Resources", "sounds")

MAX_DC_OFFSET = 0.02
CARRIED_BAND = ("300", "2000")


def stats(path, effects=()):
    """sox's statistics of the decoded file (first channel's figures for stereo)."""
    result = subprocess.run(["sox", path, "-n"] + list(effects) + ["stats"],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"sox cannot read {path}: {result.stderr.strip()}")
    values = {}
    for line in result.stderr.splitlines():
        parts = line.split()
        if line.startswith("DC offset"):
            values["dc"] = float(parts[2])
        elif line.startswith("RMS lev dB"):
            values["rms_db"] = float(parts[3])
    return values


def band_share(path, rms_db):
    """Share of the energy inside the carried band (0..1)."""
    band = stats(path, ["sinc", "-".join(CARRIED_BAND)])["rms_db"]
    return 10.0 ** ((band - rms_db) / 10.0)


def every_sound():
    found = []
    for folder, _, files in os.walk(SOUNDS):
        for name in files:
            if name.endswith((".mp3", ".ogg", ".wav")):
                found.append(os.path.join(folder, name))
    return sorted(found)


def check(paths):
    """Prints one line per file; returns the files that fail."""
    failed = []
    for path in paths:
        s = stats(path)
        share = band_share(path, s["rms_db"])
        bad = abs(s["dc"]) > MAX_DC_OFFSET
        print(f"{os.path.relpath(path, SOUNDS):28s} DC {s['dc']:+.4f}  RMS {s['rms_db']:6.1f} dB"
              f"  {share * 100:5.1f}% in {CARRIED_BAND[0]}-{CARRIED_BAND[1]} Hz"
              + ("  DC OFFSET TOO LARGE" if bad else ""))
        if bad:
            failed.append(path)
    return failed


def main(argv):
    failed = check(argv or every_sound())
    if failed:
        print(f"{len(failed)} sound(s) with a DC offset above {MAX_DC_OFFSET} of full scale")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
