# SPDX-License-Identifier: MIT
"""A small sound workshop over sox: tones with envelopes, placing clips in time, mixing.

Every intermediate is a mono (or, for the tunes, stereo) 32-bit float WAV at 44.1 kHz in a
scratch folder, so that sums may exceed full scale freely; only the finished sound is
normalised and turned into 16-bit audio. sox runs in repeatable mode (-R), so its noise
generators and dither give the same bytes on every run.
"""

import hashlib
import math
import os
import subprocess
from collections import namedtuple

RATE = 44100

# A piece of audio on disk: its file and its length in samples.
Clip = namedtuple("Clip", "path samples")

# The fade curve "l" of sox falls by 100 dB over the fade's length; a tone that should fall
# by 60 dB in `decay` seconds therefore needs a fade of decay / 0.6.
LOG_FADE_DB = 100.0

# sox holds samples as 32-bit integers inside, so even float files clip at full scale. A
# generated tone starts this far below it, which leaves room for filters that overshoot
# and for the sums of many voices; the finished sound is normalised back up.
HEADROOM_DB = 20.0


def samples_of(seconds):
    return int(round(seconds * RATE))


def pan_gains(pan):
    """Equal-power gains (left, right) for pan in [-1, 1]."""
    angle = (pan + 1.0) * math.pi / 4.0
    return math.cos(angle), math.sin(angle)


class Workshop:
    """Makes clips in `workdir`; identical requests are made once and shared."""

    def __init__(self, workdir, verbose=False):
        self.workdir = workdir
        self.verbose = verbose
        self.cache = {}
        self.calls = 0
        os.makedirs(workdir, exist_ok=True)

    # ---- running sox --------------------------------------------------------------------

    def run(self, args):
        command = ["sox", "-R", "-V2"] + [str(a) for a in args]
        if self.verbose:
            print(" ".join(command))
        self.calls += 1
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0 or "clipped" in result.stderr:
            raise RuntimeError(f"sox failed or clipped: {' '.join(command)}\n{result.stderr}")
        if result.stderr.strip():
            print(result.stderr.strip())

    def _path(self, key, channels=1):
        digest = hashlib.sha1(repr(key).encode()).hexdigest()[:16]
        return os.path.join(self.workdir, f"{digest}_{channels}.wav")

    def _cached(self, key, make, channels=1):
        """Returns the clip for `key`, calling make(path) to produce it the first time."""
        if key in self.cache:
            return self.cache[key]
        path = self._path(key, channels)
        make(path)
        clip = Clip(path, self.length_of(path))
        self.cache[key] = clip
        return clip

    @staticmethod
    def length_of(path):
        out = subprocess.run(["soxi", "-s", path], check=True, capture_output=True, text=True)
        return int(out.stdout.strip())

    @staticmethod
    def generated(channels=1):
        """The input side of a generated sound; its rate must be given before "-n"."""
        return ["-r", RATE, "-c", channels, "-n"]

    @staticmethod
    def float_output(channels=1):
        return ["-r", RATE, "-c", channels, "-e", "floating-point", "-b", 32]

    # ---- making sound -------------------------------------------------------------------

    def tone(self, seconds, wave="sine", freq=440.0, to_freq=None, gain_db=0.0, attack=0.002,
             decay=None, release=0.01, effects=()):
        """One synthesised tone of `seconds`.

        `to_freq` sweeps the pitch exponentially over the whole tone. `decay` (seconds to
        fall 60 dB) gives a struck or plucked shape; without it the tone holds and fades out
        over `release`. `effects` are further sox effects, applied after the envelope.
        """
        key = ("tone", round(seconds, 6), wave, round(freq, 4),
               None if to_freq is None else round(to_freq, 4), round(gain_db, 3),
               attack, decay, release, tuple(effects))

        def make(path):
            total = samples_of(seconds)
            rendered = total
            if decay is not None:
                rendered = max(total, samples_of(decay * LOG_FADE_DB / 60.0))
            pitch = f"{freq:.4f}" if to_freq is None else f"{freq:.4f}/{to_freq:.4f}"
            if wave.endswith("noise"):
                pitch = ""
            args = self.generated(1) + self.float_output() + [path, "synth", f"{rendered}s", wave]
            args += [pitch] if pitch else []
            args += ["gain", f"{-HEADROOM_DB}"]
            if attack > 0:
                args += ["fade", "q", f"{attack}"]
            if decay is not None:
                args += ["fade", "l", "0", f"{rendered}s", f"{rendered}s"]
                args += ["trim", "0", f"{total}s"]
            if release > 0:
                args += ["fade", "t", "0", f"{total}s", f"{min(release, seconds)}"]
            args += list(effects)
            args += ["gain", f"{gain_db}"]
            self.run(args)

        return self._cached(key, make)

    def silence(self, samples, channels=1):
        key = ("silence", samples, channels)

        def make(path):
            self.run(self.generated(channels) + self.float_output(channels)
                     + [path, "trim", "0", f"{samples}s"])

        return self._cached(key, make, channels)

    def process(self, clip, effects, channels=1, tag=""):
        """`clip` through further sox effects (reverb, filters, gain, remix ...)."""
        key = ("process", clip.path, tuple(str(e) for e in effects), channels, tag)

        def make(path):
            self.run([clip.path] + self.float_output(channels) + [path] + list(effects))

        return self._cached(key, make, channels)

    def concat(self, clips, channels=1):
        key = ("concat", tuple(c.path for c in clips), channels)

        def make(path):
            self.run([c.path for c in clips] + self.float_output(channels) + [path])

        return self._cached(key, make, channels)

    def mix(self, parts, channels=1):
        """Sum of [(clip, linear gain)], all of the same channel count, padded to the longest."""
        if len(parts) == 1:
            clip, gain = parts[0]
            return self.process(clip, ["vol", f"{gain:.6f}"], channels)
        key = ("mix", tuple((c.path, round(g, 6)) for c, g in parts), channels)

        def make(path):
            args = ["-m"]
            for clip, gain in parts:
                args += ["-v", f"{gain:.6f}", clip.path]
            self.run(args + self.float_output(channels) + [path])

        return self._cached(key, make, channels)

    def place(self, events, total=None, channels=1):
        """Lays out [(start in samples, clip, gain)] on one timeline and sums them.

        Clips that would overlap go to separate lanes; each lane is silence and clips joined
        end to end, and the lanes are mixed. `total` fixes the length (longer clips are cut).
        """
        events = sorted(events, key=lambda e: e[0])
        end = max(start + clip.samples for start, clip, _ in events)
        total = end if total is None else total
        lanes = []  # each: [cursor, [clips]]
        for start, clip, gain in events:
            if start >= total:
                continue
            if abs(gain - 1.0) > 1e-9:
                clip = self.process(clip, ["vol", f"{gain:.6f}"], channels)
            for lane in lanes:
                if lane[0] <= start:
                    break
            else:
                lane = [0, []]
                lanes.append(lane)
            if start > lane[0]:
                lane[1].append(self.silence(start - lane[0], channels))
            lane[1].append(clip)
            lane[0] = start + clip.samples
        joined = []
        for cursor, clips in lanes:
            if cursor < total:
                clips = clips + [self.silence(total - cursor, channels)]
            lane_clip = self.concat(clips, channels)
            if cursor > total:
                lane_clip = self.process(lane_clip, ["trim", "0", f"{total}s"], channels)
            joined.append((lane_clip, 1.0))
        return self.mix(joined, channels)

    def at(self, seconds):
        """Start time in samples, for readable event lists."""
        return samples_of(seconds)

    def to_stereo(self, clip, pan=0.0):
        left, right = pan_gains(pan)
        return self.process(clip, ["remix", f"1v{left:.5f}", f"1v{right:.5f}"], channels=2)

    # ---- finishing ----------------------------------------------------------------------

    def finish(self, clip, out_wav, peak_db, channels=1, effects=()):
        """Normalises `clip` to a peak of `peak_db` dBFS and writes 16-bit PCM to `out_wav`."""
        args = [clip.path, "-r", RATE, "-c", channels, "-e", "signed-integer", "-b", 16, out_wav]
        args += list(effects) + ["gain", "-n", f"{peak_db}"]
        self.run(args)
