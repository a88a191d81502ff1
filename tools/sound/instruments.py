# SPDX-License-Identifier: MIT
"""The voices of our sounds and tunes, each a few sox tones mixed.

Every voice returns a mono clip at about full scale; the caller sets its level. Pitches are
in hertz; `note("C5")` converts names (sharps "#", flats "b", octave 4 holds middle C).
"""

import re

NOTE_OFFSETS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note(name):
    """Equal-tempered frequency of a note name such as "A4" (440 Hz), "F#5" or "Bb3"."""
    match = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not match:
        raise ValueError(f"not a note: {name}")
    letter, accidental, octave = match.groups()
    semitones = NOTE_OFFSETS[letter] + {"": 0, "#": 1, "b": -1}[accidental]
    semitones += 12 * (int(octave) - 4)
    return 440.0 * 2.0 ** (semitones / 12.0)


def db(value):
    """Linear gain of `value` decibels."""
    return 10.0 ** (value / 20.0)


# ---- pitched voices --------------------------------------------------------------------


def bell(ws, freq, ring=1.3):
    """A music-box bell: a ringing fundamental over quickly fading upper partials."""
    parts = [
        (ws.tone(ring, "sine", freq, attack=0.001, decay=ring, release=0.05), 1.0),
        (ws.tone(ring * 0.6, "sine", 2 * freq, attack=0.001, decay=ring * 0.4), db(-10)),
        (ws.tone(ring * 0.3, "sine", 3 * freq, attack=0.001, decay=ring * 0.2), db(-20)),
    ]
    return ws.mix(parts)


def marimba(ws, freq, ring=0.6):
    """A soft mallet: the fundamental and a short-lived double octave."""
    parts = [
        (ws.tone(ring, "sine", freq, attack=0.001, decay=ring * 0.9, release=0.03), 1.0),
        (ws.tone(0.12, "sine", 4 * freq, attack=0.0005, decay=0.08), db(-14)),
    ]
    return ws.mix(parts)


def pluck_bass(ws, freq, hold):
    """A round plucked bass: a filtered sawtooth for presence on small speakers, a sine body."""
    length = max(hold, 0.08)
    parts = [
        (ws.tone(length, "sawtooth", freq, attack=0.004, decay=0.9, release=0.04,
                 effects=["lowpass", "700", "lowpass", "1400"]), 1.0),
        (ws.tone(length, "sine", freq, attack=0.004, decay=1.4, release=0.04), db(-4)),
    ]
    return ws.mix(parts)


def soft_lead(ws, freq, hold):
    """A gentle reed: a triangle with a little filtered square on top, slowly settling."""
    length = max(hold, 0.06)
    parts = [
        (ws.tone(length, "triangle", freq, attack=0.012, decay=3.0, release=0.05,
                 effects=["lowpass", "3000", "lowpass", "4000"]), 1.0),
        (ws.tone(length, "square", freq, attack=0.012, decay=1.5, release=0.05,
                 effects=["lowpass", "1800", "lowpass", "2400"]), db(-12)),
        (ws.tone(length, "sine", 2 * freq, attack=0.02, decay=1.0, release=0.05), db(-18)),
    ]
    return ws.mix(parts)


def pad(ws, freq, hold):
    """A quiet, slowly swelling chord tone."""
    length = hold + 0.35
    parts = [
        (ws.tone(length, "triangle", freq, attack=0.25, release=0.4,
                 effects=["lowpass", "1400"]), 1.0),
        (ws.tone(length, "sine", freq * 1.004, attack=0.3, release=0.4), db(-6)),
    ]
    return ws.mix(parts)


def swept_noise(ws, length, from_freq, to_freq, pieces=10):
    """Pink noise whose band glides from `from_freq` to `to_freq`: short overlapping
    slices, each through a band-pass a step further along, since sox has no swept filter."""
    slice_length = 2.0 * length / (pieces + 1)
    events = []
    for i in range(pieces):
        centre = from_freq * (to_freq / from_freq) ** (i / (pieces - 1))
        piece = ws.tone(slice_length, "pinknoise", attack=slice_length / 2,
                        release=slice_length / 2,
                        effects=["bandpass", f"{centre:.0f}", f"{centre * 0.8:.0f}h",
                                 "lowpass", "6000"])
        events.append((ws.at(i * slice_length / 2), piece, 1.0))
    return ws.place(events)


def blip(ws, freq, to_freq, length, decay):
    """A short swept sine: the core of pops, clicks and bubbles."""
    return ws.tone(length, "sine", freq, to_freq, attack=0.001, decay=decay, release=0.005)


# ---- percussion -----------------------------------------------------------------------


def kick(ws):
    """A soft, round kick: a falling sine with no click."""
    return ws.tone(0.26, "sine", 150.0, 48.0, attack=0.001, decay=0.22, release=0.02)


def hat(ws):
    return ws.tone(0.06, "whitenoise", attack=0.0005, decay=0.045, release=0.005,
                   effects=["highpass", "7000", "highpass", "6000"])


def shaker(ws):
    return ws.tone(0.09, "whitenoise", gain_db=16, attack=0.012, decay=0.06, release=0.01,
                   effects=["bandpass", "6000", "2500h", "lowpass", "9000"])


def clap(ws):
    """Three quick bursts of band-passed noise, the last one ringing a little longer."""
    burst = ws.tone(0.02, "whitenoise", gain_db=10, attack=0.0005, decay=0.015, release=0.002,
                    effects=["bandpass", "1400", "900h", "lowpass", "5000"])
    tail = ws.tone(0.16, "whitenoise", gain_db=10, attack=0.0005, decay=0.13, release=0.01,
                   effects=["bandpass", "1500", "1100h", "lowpass", "5000"])
    return ws.place([(0, burst, 0.8), (ws.at(0.009), burst, 0.9), (ws.at(0.018), tail, 1.0)])


def woodblock(ws, freq=900.0):
    """A hollow tock."""
    parts = [
        (ws.tone(0.08, "sine", freq, freq * 0.94, attack=0.0005, decay=0.06), 1.0),
        (ws.tone(0.03, "sine", freq * 2.7, attack=0.0005, decay=0.02), db(-12)),
    ]
    return ws.mix(parts)
