#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds every sound of the game into Resources/sounds/ and reports what it made.

Usage: make_sounds.py [--keep DIR] [NAME ...]

NAME limits the build to outputs whose path contains it ("battle", "Eliminate").
--keep leaves the scratch files (every intermediate WAV) in DIR instead of deleting them.
Short effects become mono MP3s (or OGG Vorbis where the game asks for .ogg). The two tunes
become stereo OGG Vorbis under their .mp3 names (the players detect the format by content):
Vorbis keeps the exact sample count, so every decoder loops them without a gap, whereas MP3
decoders that ignore the encoder's delay and padding hear a short silence at each loop. Each line of the report gives the length, the peak of the encoded file
as sox decodes it, and its size; for the tunes also the jump across the loop point. Then
every sound of the folder is checked (check_sounds.py): a DC offset fails the run.
"""

import array
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import check_sounds
import effects
import tunes
from synthkit import Workshop

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOUNDS = os.path.join(ROOT, "Resources", "sounds")

EFFECT_MP3 = ["-m", "m", "-b", "64"]
OGG_QUALITY = "4"
TUNE_OGG_QUALITY = "3"
# Tunes play under the effects; their peak stays well below them.
TUNE_PEAK_DB = -9.0

TUNES = {
    "enter_game.mp3": tunes.render_menu,
    "battle.mp3": tunes.render_battle,
}


def encode(wav, out, tune=False):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    if tune or out.endswith(".ogg"):
        quality = TUNE_OGG_QUALITY if tune else OGG_QUALITY
        subprocess.run(["sox", "-R", "-V2", wav, "-C", quality, "-t", "ogg", out], check=True)
        return
    subprocess.run(["lame", "--quiet", "--noreplaygain"] + EFFECT_MP3 + [wav, out], check=True)


def measure(path):
    """(seconds, peak dBFS) of an encoded file, as sox decodes it."""
    out = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True).stderr
    values = {}
    for line in out.splitlines():
        parts = line.split()
        if line.startswith("Pk lev dB"):
            values["peak"] = float(parts[3])
        elif line.startswith("Length s"):
            values["seconds"] = float(parts[2])
    return values.get("seconds", 0.0), values.get("peak", 0.0)


def loop_seam(wav):
    """The step across the loop point, as a share of the largest step inside the tune."""
    with wave.open(wav) as source:
        channels = source.getnchannels()
        samples = array.array("h", source.readframes(source.getnframes()))
    worst_seam, worst_step = 0, 1
    for channel in range(channels):
        line = samples[channel::channels]
        worst_seam = max(worst_seam, abs(line[0] - line[-1]))
        worst_step = max(worst_step, max(abs(b - a) for a, b in zip(line, line[1:])))
    return worst_seam / worst_step


def build(work, wanted):
    ws = Workshop(os.path.join(work, "clips"))
    masters = os.path.join(work, "masters")
    os.makedirs(masters, exist_ok=True)
    jobs = [(name, builder, peak, 1) for name, (builder, peak) in effects.EFFECTS.items()]
    jobs += [(name, builder, TUNE_PEAK_DB, 2) for name, builder in TUNES.items()]
    report = []
    for name, builder, peak, channels in jobs:
        if wanted and not any(w in name for w in wanted):
            continue
        master = os.path.join(masters, name.replace("/", "_") + ".wav")
        ws.finish(builder(ws), master, peak, channels)
        out = os.path.join(SOUNDS, name)
        encode(master, out, tune=channels == 2)
        seconds, decoded_peak = measure(out)
        seam = f"  seam {loop_seam(master):.3f}" if channels == 2 else ""
        report.append(f"{name:28s} {seconds:6.2f} s  peak {decoded_peak:6.2f} dBFS  "
                      f"{os.path.getsize(out) / 1024:6.1f} KiB{seam}")
    return report, ws.calls


def main(argv):
    keep = None
    if "--keep" in argv:
        at = argv.index("--keep")
        keep = argv[at + 1]
        argv = argv[:at] + argv[at + 2:]
    work = keep or tempfile.mkdtemp(prefix="tabbix-sounds-")
    try:
        report, calls = build(work, argv)
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)
    print("\n".join(report))
    total = sum(os.path.getsize(os.path.join(d, f))
                for d, _, files in os.walk(SOUNDS) for f in files)
    print(f"{len(report)} sounds made with {calls} sox runs; the sounds folder holds "
          f"{total / 1024:.0f} KiB")
    print("checking every sound:")
    failed = check_sounds.check(check_sounds.every_sound())
    if failed:
        print(f"{len(failed)} sound(s) with a DC offset above {check_sounds.MAX_DC_OFFSET} "
              "of full scale")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
