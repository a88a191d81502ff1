# SPDX-License-Identifier: MIT
"""Every short sound of the game, each built from the voices and placed in time.

A builder takes the workshop and returns a mono clip; `EFFECTS` maps each output file to
its builder and the peak level it is normalised to. UI clicks sit lowest, the pops a
little below the jingles because they come in quick runs.
"""

import random

from instruments import (bell, blip, clap, db, kick, marimba, note, pad, pluck_bass,
                         soft_lead, swept_noise, woodblock)

# ---- shared pieces ---------------------------------------------------------------------


def chime(ws, freq, ring=0.9):
    """A bright struck note: a bell doubled by a softer mallet."""
    return ws.mix([(bell(ws, freq, ring), 1.0), (marimba(ws, freq, min(ring, 0.5)), 0.5)])


def room(ws, clip, tail, reverberance=40, wet_db=-6):
    """A little space around `clip`, with `tail` seconds of room to ring out."""
    total = clip.samples + ws.at(tail)
    return ws.process(clip, ["pad", "0", f"{tail}", "reverb", f"{reverberance}", "50", "40",
                             "100", "0", f"{wet_db}", "fade", "t", "0", f"{total}s", "0.08"])


def run_of(ws, voice, names, start, spacing, gain=1.0, fade=1.0):
    """Events for `names` played one after another; each later note `fade` times softer."""
    return [(ws.at(start + i * spacing), voice(ws, note(n)), gain * fade ** i)
            for i, n in enumerate(names)]


def sparkle(ws, start, names, spacing=0.035, gain=0.5):
    """Tiny high glints, each softer than the one before."""
    def glint(ws_, freq):
        return blip(ws_, freq, freq * 1.02, 0.14, 0.12)
    return run_of(ws, glint, names, start, spacing, gain, 0.8)


# ---- interface -------------------------------------------------------------------------


def click(ws):
    return ws.mix([(blip(ws, 1800, 1500, 0.045, 0.03), 1.0),
                   (blip(ws, 3600, 3000, 0.025, 0.015), db(-14))])


def e_click(ws):
    return ws.mix([(blip(ws, 900, 1350, 0.06, 0.05), 1.0),
                   (blip(ws, 1800, 2700, 0.04, 0.03), db(-12))])


def e_clickpop(ws):
    return ws.mix([(blip(ws, 260, 720, 0.07, 0.06), 1.0),
                   (blip(ws, 520, 1440, 0.05, 0.03), db(-10))])


def e_pop(ws):
    return ws.place([(0, blip(ws, 420, 980, 0.08, 0.07), 1.0),
                     (ws.at(0.025), blip(ws, 620, 1300, 0.06, 0.05), 0.5)])


def e_error(ws):
    """A soft "uh-uh" for a cat that has no partner: two short falling notes, a minor
    third apart, in the middle of the range where a phone speaker carries them (a low
    thump would vanish there). Each is a sine with a little of its octave and twelfth for
    a muted, reed-like colour; the envelope rounds both ends, so nothing clicks."""
    def uh(freq, length):
        body = ws.tone(length, "sine", freq, freq * 0.94, attack=0.012, decay=length * 1.6,
                       release=0.04)
        octave = ws.tone(length, "sine", 2 * freq, 2 * freq * 0.94, attack=0.012,
                         decay=length * 1.1, release=0.04)
        twelfth = ws.tone(length, "sine", 3 * freq, 3 * freq * 0.94, attack=0.012,
                          decay=length * 0.8, release=0.04)
        return ws.mix([(body, 1.0), (octave, db(-8)), (twelfth, db(-16))])
    return ws.place([(0, uh(note("E5"), 0.1), 1.0),
                     (ws.at(0.13), uh(note("C#5"), 0.16), 0.85)])


def e_pitiful(ws):
    """The light rising blip of a group being picked."""
    return ws.mix([(blip(ws, 700, 1050, 0.05, 0.045), 1.0),
                   (blip(ws, 1400, 2100, 0.04, 0.03), db(-14))])


# ---- pops, rising with the size of the group --------------------------------------------

# Pop file -> pitch, up a major pentatonic scale so that any run of pops stays in tune.
POP_PITCHES = {2: "C5", 3: "D5", 4: "E5", 5: "G5", 7: "A5", 9: "C6", 11: "D6", 13: "E6"}


def pop(ws, freq):
    """A bubble: a quick upward swoop with a lighter overtone and a faint tick of air."""
    return ws.mix([
        (blip(ws, freq * 0.7, freq * 1.35, 0.08, 0.065), 1.0),
        (blip(ws, freq * 1.5, freq * 2.6, 0.05, 0.035), db(-12)),
        (ws.tone(0.008, "whitenoise", attack=0.0005, decay=0.006, release=0.002,
                 effects=["highpass", "3000"]), db(-18)),
    ])


# ---- praise, from "good" to "fantastic" ---------------------------------------------------


def e_hao(ws):
    return room(ws, ws.place(run_of(ws, chime, ["G5", "C6"], 0, 0.1)), 0.5)


def e_haobang(ws):
    events = run_of(ws, chime, ["C6", "E6", "G6"], 0, 0.08)
    events += sparkle(ws, 0.2, ["E7", "G7"], gain=0.35)
    return room(ws, ws.place(events), 0.5)


def e_cool(ws):
    events = run_of(ws, chime, ["G5", "C6", "E6", "G6"], 0, 0.07)
    events += [(ws.at(0.32), chime(ws, note(n), 1.1), 0.55) for n in ["C6", "E6", "G6", "C7"]]
    events += [(0, ws.tone(0.3, "sine", 800, 2400, attack=0.2, release=0.1), 0.12)]
    events += sparkle(ws, 0.36, ["G7", "C8", "E7"], gain=0.3)
    return room(ws, ws.place(events), 0.6)


def e_shuai(ws):
    events = run_of(ws, chime, ["C6", "D6", "E6", "G6", "A6", "C7"], 0, 0.055)
    events += [(ws.at(0.38), chime(ws, note(n), 1.3), 0.5) for n in ["C6", "E6", "G6", "C7"]]
    events += [(ws.at(0.38), marimba(ws, note("C4"), 0.8), 0.8),
               (ws.at(0.38), pluck_bass(ws, note("C3"), 0.6), 0.6)]
    events += sparkle(ws, 0.42, ["E8", "C8", "A7", "G7", "E7", "C7"], 0.04, 0.35)
    return room(ws, ws.place(events), 0.7, reverberance=50)


def serclick(ws):
    return room(ws, ws.place(sparkle(ws, 0, ["E7", "G7", "A7", "C8", "B7", "D8"], 0.035, 1.0)),
                0.4)


# ---- tools and the level's course ------------------------------------------------------------


def skill(ws):
    """A whoosh that ends in a soft bonk."""
    whoosh = ws.process(swept_noise(ws, 0.3, 400, 3000), ["fade", "q", "0.18", "0.3", "0.1"])
    rise = ws.tone(0.3, "sine", 250, 900, attack=0.15, release=0.1)
    bonk = ws.mix([(ws.tone(0.25, "sine", 330, 150, attack=0.001, decay=0.2), 1.0),
                   (ws.tone(0.12, "triangle", 660, 300, attack=0.001, decay=0.1), db(-10)),
                   (woodblock(ws, 500), db(-6))])
    return ws.place([(0, whoosh, 1.4), (0, rise, 0.25), (ws.at(0.24), bonk, 1.0)])


def taststart(ws):
    events = run_of(ws, chime, ["C5", "E5", "G5", "C6"], 0, 0.08)
    events += [(ws.at(0.36), bell(ws, note(n), 1.0), 0.45) for n in ["C5", "E5", "G5", "C6"]]
    events += sparkle(ws, 0.4, ["C7", "E7", "G7"], gain=0.3)
    return room(ws, ws.place(events), 0.5)


def e_readygo(ws):
    """Two short "ready" beeps, then a brighter "go"."""
    def beep(name, length):
        return soft_lead(ws, note(name), length)
    events = [(0, beep("E5", 0.12), 0.8), (ws.at(0.3), beep("E5", 0.12), 0.8)]
    events += [(ws.at(0.6), beep(n, 0.35), 0.6) for n in ["A5", "C#6", "E6"]]
    events += [(ws.at(0.6), bell(ws, note("A6"), 0.8), 0.4)]
    return room(ws, ws.place(events), 0.4)


def e_over(ws):
    return ws.mix([(woodblock(ws, 1200), 1.0), (blip(ws, 2400, 2300, 0.03, 0.02), db(-12))])


def endbreak(ws):
    crack = ws.tone(0.08, "whitenoise", attack=0.0005, decay=0.06, release=0.01,
                    effects=["bandpass", "2500", "2000h"])
    return ws.mix([(crack, db(-2)), (blip(ws, 700, 350, 0.1, 0.08), 1.0)])


def scorelv(ws):
    """A star lands: a soft thump and a ding."""
    thump = ws.tone(0.2, "sine", 200, 70, attack=0.001, decay=0.15)
    events = [(0, thump, 0.8), (0, bell(ws, note("E6"), 0.9), 0.7),
              (0, bell(ws, note("B6"), 0.6), 0.35)]
    events += sparkle(ws, 0.03, ["E7", "B7"], gain=0.3)
    return room(ws, ws.place(events), 0.4)


# ---- results ---------------------------------------------------------------------------------


def task_successful(ws):
    events = run_of(ws, chime, ["C5", "E5", "G5"], 0, 0.11)
    events += [(ws.at(0.36), chime(ws, note("C6"), 0.9), 1.0)]
    events += run_of(ws, chime, ["A5", "B5"], 0.75, 0.15)
    events += [(ws.at(1.05), chime(ws, note(n), 1.4), 0.6) for n in ["C6", "E6", "G6"]]
    events += [(ws.at(1.05), pluck_bass(ws, note("C3"), 1.0), 0.8)]
    events += [(ws.at(1.05), pad(ws, note(n), 1.2), 0.25) for n in ["C4", "E4", "G4"]]
    events += sparkle(ws, 1.1, ["C8", "G7", "E7", "C7"], 0.05, 0.3)
    return room(ws, ws.place(events), 0.6)


def cheer(ws):
    """A crowd: a swell of filtered noise full of claps, over a happy arpeggio."""
    rng = random.Random(2718)
    crowd = ws.tone(2.0, "pinknoise", attack=0.25, release=1.0,
                    effects=["bandpass", "1000", "1400h", "lowpass", "4000",
                             "tremolo", "6", "40", "tremolo", "9.5", "30"])
    events = [(0, crowd, 1.6)]
    for _ in range(60):
        start = rng.uniform(0.0, 1.7) ** 1.3  # thicker at the start, thinning out
        events.append((ws.at(start), clap(ws), rng.uniform(0.3, 1.0)))
    events += run_of(ws, chime, ["C6", "E6", "G6", "C7"], 0, 0.07, 0.5)
    events += [(ws.at(0.3), chime(ws, note(n), 1.0), 0.3) for n in ["C6", "E6", "G6"]]
    return room(ws, ws.place(events), 0.3)


def task_fail(ws):
    """A gentle falling phrase that settles on a soft minor chord."""
    def voice(ws_, freq):
        return ws_.mix([(soft_lead(ws_, freq, 0.2), 0.7), (marimba(ws_, freq, 0.5), 0.5)])
    events = run_of(ws, voice, ["E5", "D5", "C5"], 0, 0.22)
    events += [(ws.at(0.66), soft_lead(ws, note("A4"), 0.9), 0.7),
               (ws.at(0.66), pluck_bass(ws, note("A2"), 1.0), 0.6)]
    events += [(ws.at(0.66), pad(ws, note(n), 1.0), 0.3) for n in ["A3", "C4", "E4"]]
    return room(ws, ws.place(events), 0.6)


def e_fail_people(ws):
    """An "aww": several falling voices shaped by the formants of an open vowel."""
    voices = []
    for i, freq in enumerate([190, 215, 240, 262, 290, 320, 350]):
        tone = ws.tone(1.1, "sawtooth", freq, freq * 0.78, attack=0.12, release=0.5)
        voices.append((ws.at(0.012 * ((i * 5) % 7)), tone, 1.0))
    breath = ws.tone(1.1, "pinknoise", attack=0.12, release=0.5)
    voices.append((0, breath, 0.25))
    choir = ws.place(voices)
    formants = [("700", "300h", 1.0), ("1150", "400h", 0.6), ("2600", "400h", 0.2)]
    shaped = [(ws.process(choir, ["bandpass", f, w, "bandpass", f, w]), g)
              for f, w, g in formants]
    return ws.process(ws.mix(shaped), ["tremolo", "5.5", "20"])


# ---- the list ---------------------------------------------------------------------------------

# Output path below the sounds folder -> (builder, peak dBFS).
EFFECTS = {
    "click.mp3": (click, -6.0),
    "e_click.mp3": (e_click, -6.0),
    "e_clickpop.mp3": (e_clickpop, -5.0),
    "e_pop.mp3": (e_pop, -5.0),
    "e_error.mp3": (e_error, -7.0),
    "e_pitiful.mp3": (e_pitiful, -7.0),
    "e_hao.mp3": (e_hao, -3.0),
    "e_haobang.mp3": (e_haobang, -3.0),
    "e_cool.mp3": (e_cool, -3.0),
    "e_shuai.mp3": (e_shuai, -3.0),
    "serclick.mp3": (serclick, -5.0),
    "skill.mp3": (skill, -3.0),
    "taststart.mp3": (taststart, -3.0),
    "e_readygo.ogg": (e_readygo, -3.0),
    "e_over.mp3": (e_over, -5.0),
    "endbreak.mp3": (endbreak, -5.0),
    "scorelv.mp3": (scorelv, -3.0),
    "task_successful.mp3": (task_successful, -3.0),
    "cheer.mp3": (cheer, -3.0),
    "task_fail.mp3": (task_fail, -4.0),
    "e_fail_people.mp3": (e_fail_people, -4.0),
}
for size, name in POP_PITCHES.items():
    EFFECTS[f"audio/Eliminate{size}.mp3"] = (lambda ws, f=note(name): pop(ws, f), -4.0)
