# SPDX-License-Identifier: MIT
"""Turns written parts into a seamless stereo loop.

A melodic line is written as space-separated tokens of `PITCH/STEPS`, where STEPS counts
sixteenth notes: "E5/4 G5/2 r/2" (r is a rest). A chord joins pitches with "+"
("C4+E4+G4/16"), "@0.6" after a token sets its velocity, and "|" marks a bar line, which
is checked: every bar must fill the bar exactly. A drum line is one character per
sixteenth: "X" strong, "x" normal, "o" soft, "." nothing.
"""

from dataclasses import dataclass, field
from typing import Callable, List, Tuple

from instruments import note

VELOCITY_OF_HIT = {"X": 1.0, "x": 0.7, "o": 0.4}


@dataclass
class Event:
    step: int  # start, in sixteenths from the start of the loop
    freqs: Tuple[float, ...]  # empty for a drum hit
    steps: int  # written length in sixteenths
    velocity: float


def parse_line(text, bar_steps=16):
    """Events of a melodic line; raises ValueError when a bar does not add up."""
    events, step, bar_start, bar_number = [], 0, 0, 1
    for token in text.split():
        if token == "|":
            if step - bar_start != bar_steps:
                raise ValueError(f"bar {bar_number} holds {step - bar_start} steps: {text!r}")
            bar_start, bar_number = step, bar_number + 1
            continue
        velocity = 1.0
        if "@" in token:
            token, velocity_text = token.split("@")
            velocity = float(velocity_text)
        pitches, steps_text = token.split("/")
        steps = int(steps_text)
        if pitches != "r":
            freqs = tuple(note(p) for p in pitches.split("+"))
            events.append(Event(step, freqs, steps, velocity))
        step += steps
    if step - bar_start not in (0, bar_steps):
        raise ValueError(f"last bar holds {step - bar_start} steps: {text!r}")
    return events, step


def parse_hits(bars):
    """Events of a drum line given as a list of one string per bar."""
    events, step = [], 0
    for bar in bars:
        for char in bar:
            if char in VELOCITY_OF_HIT:
                events.append(Event(step, (), 1, VELOCITY_OF_HIT[char]))
            elif char != ".":
                raise ValueError(f"unknown hit {char!r} in {bar!r}")
            step += 1
    return events, step


@dataclass
class Part:
    """One instrument of a tune: its events, its voice, its level and place in the field."""

    name: str
    events: List[Event]
    # voice(ws, freq, seconds) -> clip for pitched parts; voice(ws) -> clip for drums.
    voice: Callable
    gain: float
    pan: float = 0.0
    effects: List[str] = field(default_factory=list)


def render_part(ws, part, step_samples, loop_steps, repeats):
    """The part played `repeats` times, as a stereo clip of repeats x the loop length."""
    loop_samples = loop_steps * step_samples
    placed = []
    for repeat in range(repeats):
        for event in part.events:
            start = (event.step + repeat * loop_steps) * step_samples
            seconds = event.steps * step_samples / 44100.0
            if event.freqs:
                clips = [part.voice(ws, freq, seconds) for freq in event.freqs]
            else:
                clips = [part.voice(ws)]
            placed += [(start, clip, event.velocity) for clip in clips]
    mono = ws.place(placed, total=repeats * loop_samples)
    if part.effects:
        mono = ws.process(mono, part.effects)
    return ws.to_stereo(mono, part.pan)


def render_loop(ws, parts, step_samples, loop_steps, master_effects=()):
    """A stereo clip of exactly one loop that joins its own start without a seam.

    The tune is played twice and the second pass kept: it starts with the ring of the notes
    and the reverb that the end of the first pass leaves behind, which is exactly what the
    end of the kept pass hands to its own start when it repeats.
    """
    loop_samples = loop_steps * step_samples
    stereo_parts = [(render_part(ws, p, step_samples, loop_steps, 2), p.gain) for p in parts]
    both = ws.mix(stereo_parts, channels=2)
    if master_effects:
        both = ws.process(both, list(master_effects), channels=2)
    return ws.process(both, ["trim", f"{loop_samples}s", f"{loop_samples}s"], channels=2)
