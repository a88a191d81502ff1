# SPDX-License-Identifier: MIT
"""The two looping tunes, written out as parts for the sequencer.

"enter_game": the menu, calm and light: a music-box tune over marimba arpeggios, a soft
pad, a plucked bass and a shaker, 90 beats a minute, 12 bars (32 s) in C major.
"battle": the level, bouncy but easy on the ear: a soft reed tune over offbeat marimba
chords, an octave-hopping bass and light drums, 126 beats a minute, 16 bars (30.5 s) in
G major. Both tempos give a whole number of samples per sixteenth at 44.1 kHz, so every
note starts on an exact sample and the loop length is exact.
"""

import instruments as voices
from instruments import note
from sequencer import Event, Part, parse_hits, parse_line, render_loop

BAR = 16  # sixteenths


def step_samples(bpm):
    samples = 44100 * 60 / bpm / 4
    if samples != int(samples):
        raise ValueError(f"{bpm} bpm does not give whole samples per sixteenth")
    return int(samples)


def chord_events(chords, pattern, octave_shift=0, velocities=(1.0,)):
    """Broken-chord events: `pattern` lists (step in bar, tone index, steps) for each chord.

    `chords` is a list of (tones, steps) in order; a pattern entry is used while it falls
    inside its chord's span.
    """
    events, start = [], 0
    for tones, steps in chords:
        for number, (offset, index, length) in enumerate(pattern):
            if offset >= steps:
                continue
            freq = note(tones[index % len(tones)]) * 2.0 ** octave_shift
            velocity = velocities[number % len(velocities)]
            events.append(Event(start + offset, (freq,), min(length, steps - offset), velocity))
        start += steps
    return events


def repeated(bars, count):
    return [bar for bar in bars for _ in range(count)]


# ---- the menu tune ---------------------------------------------------------------------

MENU_BPM = 90

# (triad from the lowest tone, bass root, bass fifth) per bar.
MENU_CHORDS = [
    (["C4", "E4", "G4"], "C3", "G2"),
    (["A3", "C4", "E4"], "A2", "E2"),
    (["F3", "A3", "C4"], "F2", "C3"),
    (["G3", "B3", "D4"], "G2", "D3"),
    (["C4", "E4", "G4"], "C3", "G2"),
    (["E3", "G3", "B3"], "E2", "B2"),
    (["F3", "A3", "C4"], "F2", "C3"),
    (["G3", "B3", "D4"], "G2", "D3"),
    (["A3", "C4", "E4"], "A2", "E2"),
    (["F3", "A3", "C4"], "F2", "C3"),
    (["D3", "F3", "A3"], "D3", "A2"),
    (["G3", "B3", "D4"], "G2", "D3"),
]

MENU_MELODY = """
    G5/4 E5/2 G5/2 C6/4 G5/4   | A5/4 E5/2 A5/2 C6/6 B5/2 | A5/4 F5/2 A5/2 C6/4 A5/4 |
    G5/6 F5/2 D5/4 B4/4        | C5/4 E5/4 G5/4 E5/4      | B4/4 E5/2 G5/2 B5/6 G5/2 |
    A5/4 G5/2 F5/2 C5/4 F5/4   | G5/8 B4/4 D5/4           | C6/4 B5/2 A5/2 E5/4 A5/4 |
    A5/4 G5/2 F5/2 A5/4 C6/4   | D6/6 C6/2 A5/4 F5/4      | G5/4 B5/2 A5/2 G5/4 r/4  |
"""


def menu_parts():
    melody, length = parse_line(MENU_MELODY)
    if length != BAR * len(MENU_CHORDS):
        raise ValueError("the menu melody and its chords differ in length")
    triads = [(tones, BAR) for tones, _, _ in MENU_CHORDS]
    # Root, fifth, third, fifth in eighths, a shade softer off the beat.
    arpeggio = chord_events(triads, [(s * 2, i, 2) for s, i in enumerate([0, 2, 1, 2] * 2)],
                            velocities=(1.0, 0.7))
    pad = chord_events(triads, [(0, 0, BAR), (0, 1, BAR), (0, 2, BAR)])
    bass = []
    for bar, (_, root, fifth) in enumerate(MENU_CHORDS):
        bass += [Event(bar * BAR, (note(root),), 6, 1.0),
                 Event(bar * BAR + 6, (note(root),), 2, 0.6),
                 Event(bar * BAR + 8, (note(fifth),), 8, 0.85)]
    bars = len(MENU_CHORDS)
    shaker, _ = parse_hits(repeated([".o.x.o.x.o.x.o.x"], bars))
    block, _ = parse_hits(repeated(["....x.......o..."], bars))
    kick, _ = parse_hits(repeated(["x..............."], bars))
    return [
        Part("melody", melody, lambda ws, f, s: voices.bell(ws, f, 1.4), 1.0, -0.15),
        Part("arpeggio", arpeggio, lambda ws, f, s: voices.marimba(ws, f, 0.7), 0.42, 0.4),
        Part("pad", pad, lambda ws, f, s: voices.pad(ws, f, s), 0.08, 0.0),
        Part("bass", bass, lambda ws, f, s: voices.pluck_bass(ws, f, s), 1.3, 0.0),
        Part("shaker", shaker, voices.shaker, 0.35, 0.3),
        Part("woodblock", block, voices.woodblock, 0.22, -0.35),
        Part("kick", kick, voices.kick, 0.55, 0.0),
    ]


# ---- the level tune --------------------------------------------------------------------

BATTLE_BPM = 126

G, EM, C, D = ["G3", "B3", "D4"], ["E3", "G3", "B3"], ["C4", "E4", "G4"], ["D4", "F#4", "A4"]
AM, BM = ["A3", "C4", "E4"], ["B3", "D4", "F#4"]

# (triad, bass root, steps) in order; two chords share bar 7.
BATTLE_CHORDS = [
    (G, "G2", 16), (EM, "E2", 16), (C, "C3", 16), (D, "D3", 16),
    (G, "G2", 16), (EM, "E2", 16), (AM, "A2", 8), (D, "D3", 8), (G, "G2", 16),
    (C, "C3", 16), (D, "D3", 16), (BM, "B2", 16), (EM, "E2", 16),
    (C, "C3", 16), (D, "D3", 16), (AM, "A2", 16), (D, "D3", 16),
]

BATTLE_MELODY = """
    B4/2 D5/2 G5/3 F#5/1 G5/2 A5/2 B5/4 | G5/3 E5/3 B4/2 E5/2 G5/2 B5/4 |
    C6/3 B5/3 G5/2 A5/2 G5/2 E5/4       | F#5/3 E5/3 D5/2 E5/2 F#5/2 A5/4 |
    B4/2 D5/2 G5/3 F#5/1 G5/2 A5/2 B5/4 | G5/3 E5/3 B4/2 E5/2 F#5/2 G5/4 |
    A5/2 G5/2 E5/4 F#5/2 E5/2 D5/4      | G5/6 D5/2 G5/4 r/4 |
    E5/2 G5/2 C6/4 B5/2 C6/2 G5/4       | F#5/2 A5/2 D6/4 C6/2 A5/2 F#5/4 |
    D6/3 B5/3 F#5/2 B5/2 A5/2 F#5/4     | G5/3 E5/3 B4/2 E5/2 G5/2 B5/4 |
    C6/2 B5/2 A5/2 G5/2 E5/4 G5/4       | A5/2 G5/2 F#5/2 E5/2 D5/4 F#5/4 |
    E5/2 A5/2 C6/4 B5/2 A5/2 E5/4       | F#5/4 E5/2 D5/2 A4/4 r/4 |
"""

BATTLE_BARS = 16


def battle_parts():
    melody, length = parse_line(BATTLE_MELODY)
    chords = [(tones, steps) for tones, _, steps in BATTLE_CHORDS]
    if length != BAR * BATTLE_BARS or sum(s for _, s in chords) != length:
        raise ValueError("the level melody and its chords differ in length")
    # Short chords on the off-beat eighths give the bounce.
    stabs = chord_events(chords, [(off, i, 1) for off in (2, 6, 10, 14) for i in range(3)],
                         velocities=(1.0, 1.0, 1.0, 0.75, 0.75, 0.75))
    # Root, octave, fifth, octave in eighths; the fifth is the third tone of the triad.
    bass, start = [], 0
    for tones, root, steps in BATTLE_CHORDS:
        low = note(root)
        fifth = note(tones[2]) / 2.0 if note(tones[2]) / 2.0 > low else note(tones[2])
        for beat in range(steps // 2):
            freq = [low, low * 2.0, fifth, low * 2.0][beat % 4]
            bass.append(Event(start + beat * 2, (freq,), 2, 1.0 if beat % 2 == 0 else 0.7))
        start += steps
    plain, fill = "X.......x.......", "X.......x...x.x."
    kick, _ = parse_hits([fill if bar % 8 == 7 else plain for bar in range(BATTLE_BARS)])
    clap, _ = parse_hits(repeated(["....x.......x..."], BATTLE_BARS))
    hat, _ = parse_hits(repeated(["..x...x...x...x."], BATTLE_BARS))
    shaker, _ = parse_hits(repeated([".o.o.o.o.o.o.o.o"], BATTLE_BARS))
    return [
        Part("melody", melody, lambda ws, f, s: voices.soft_lead(ws, f, s * 0.8), 0.8, -0.1),
        Part("stabs", stabs, lambda ws, f, s: voices.marimba(ws, f, 0.3), 0.55, 0.35),
        Part("bass", bass, lambda ws, f, s: voices.pluck_bass(ws, f, s * 0.75), 0.9, 0.0),
        Part("kick", kick, voices.kick, 0.8, 0.0),
        Part("clap", clap, voices.clap, 0.4, 0.1),
        Part("hat", hat, voices.hat, 0.22, 0.3),
        Part("shaker", shaker, voices.shaker, 0.3, -0.3),
    ]


# ---- rendering -------------------------------------------------------------------------

# Gentle room: reverberance, high damping, room size, stereo depth, pre-delay, wet gain.
MENU_ROOM = ["reverb", "45", "60", "70", "80", "10", "-4"]
BATTLE_ROOM = ["reverb", "30", "60", "50", "70", "5", "-6"]


def render_menu(ws):
    return render_loop(ws, menu_parts(), step_samples(MENU_BPM), BAR * len(MENU_CHORDS),
                       MENU_ROOM)


def render_battle(ws):
    return render_loop(ws, battle_parts(), step_samples(BATTLE_BPM), BAR * BATTLE_BARS,
                       BATTLE_ROOM)
