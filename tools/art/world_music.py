#!/usr/bin/env python3
"""Writes the music of the worlds after the forest (assets/audio/music_<world>.json).

Each piece is a loop of chords: a pad holds them, a bass line walks their roots, a lead plays a tune
drawn (seeded) from the chord's own notes so it always fits, and each world adds its own colour (rain
noise, a bell, a music box, machine hits, a heartbeat). Mood comes from tempo, metre, the chords and
the instruments. Run it after a change and commit the JSON it writes."""
import json
import pathlib
import random

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "audio"
PASSES = 2
NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """"C4" -> 60, "F#3" -> 54, "Bb2" -> 46."""
    n = NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        n += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        n -= 1
        rest = rest[1:]
    return n + 12 * (int(rest) + 1)


def env(a, d, s, r):
    return {"attack": a, "decay": d, "sustain": s, "release": r}


def compose(song):
    rng = random.Random(song["seed"])
    beats = song["beatsPerBar"]
    # one chord a bar (lists of note names, lowest first), played twice: the tune is drawn afresh for
    # the second time through, so the loop is twice as long before anything repeats
    chords = song["chords"] * PASSES
    pad, bass, lead = [], [], []
    for bar, chord in enumerate(chords):
        start = bar * beats
        pad.append([chord, start, beats])
        root = midi(chord[0]) - 12
        for beat, length, step in song["bass"]:
            bass.append([root + step, start + beat, length])
        # the tune: a rhythm per bar, notes from the chord an octave up, stepping rather than leaping
        tones = sorted({midi(n) + 12 for n in chord} | {midi(n) + 24 for n in chord[:1]})
        rhythm = song["rhythms"][bar % len(song["rhythms"])]
        i = rng.randrange(len(tones))
        for beat, length in rhythm:
            i = max(0, min(len(tones) - 1, i + rng.choice([-1, 0, 1, 1])))
            lead.append([tones[i], start + beat, length])
    tracks = [
        {"instrument": "pad", "volume": song["mix"]["pad"], "pan": -0.15, "notes": pad},
        {"instrument": "bass", "volume": song["mix"]["bass"], "notes": bass},
        {"instrument": "lead", "volume": song["mix"]["lead"], "pan": 0.2, "notes": lead},
    ] + [dict(t, repeat=t.get("repeat", 1) * PASSES) for t in song.get("extra", [])]
    return {"name": f"music_{song['id']}", "tempo": song["tempo"], "beatsPerBar": beats, "bars": len(chords),
            "loop": True, "peak": 0.6, "seed": song["seed"], "echo": song["echo"],
            "instruments": song["instruments"], "tracks": tracks}


SOFT_PAD = {"layers": [
    {"wave": "saw", "detune": -6, "volume": 0.5, "lowpass": 900, "envelope": env(0.8, 0.8, 0.8, 1.2)},
    {"wave": "saw", "detune": 6, "volume": 0.5, "lowpass": 900, "envelope": env(0.8, 0.8, 0.8, 1.2)}]}

WORLDS = [
    {   # melancholy and steady, like rain on glass: D minor, electric piano, drizzle
        "id": "raincity", "seed": 31, "tempo": 84, "beatsPerBar": 4,
        "echo": {"delay": 0.357, "feedback": 0.35, "mix": 0.25},
        "chords": [["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["F3", "A3", "C4"], ["C3", "E3", "G3"],
                   ["D3", "F3", "A3"], ["G2", "Bb2", "D3"], ["Bb2", "D3", "F3"], ["A2", "C#3", "E3"]],
        "bass": [(0, 1.5, 0), (1.5, 0.5, 7), (2, 1.5, 0), (3.5, 0.5, 12)],
        "rhythms": [[(0, 1), (1, 0.5), (1.5, 1.5), (3, 1)], [(0, 2), (2, 0.5), (2.5, 0.5), (3, 1)]],
        "mix": {"pad": 0.26, "bass": 0.5, "lead": 0.4},
        "instruments": {
            "pad": SOFT_PAD,
            "bass": {"layers": [{"wave": "sine", "envelope": env(0.01, 0.3, 0.6, 0.2)},
                                {"wave": "triangle", "volume": 0.4, "lowpass": 600, "envelope": env(0.01, 0.2, 0.4, 0.2)}]},
            "lead": {"layers": [{"wave": "sine", "envelope": env(0.005, 0.6, 0.3, 0.5)},
                                {"wave": "sine", "ratio": 2, "volume": 0.25, "envelope": env(0.005, 0.25, 0.1, 0.3)}]},
            "rain": {"wave": "noise", "lowpass": 4200, "highpass": 1200, "envelope": env(2.0, 1.0, 0.9, 2.0)}},
        "extra": [{"instrument": "rain", "volume": 0.09, "pan": 0.05, "repeat": 2, "every": 16, "notes": [["A4", 0, 15]]}],
    },
    {   # slow and hollow: E minor with the dark F, an organ pad, a tolling bell, a low drone
        "id": "graveyard", "seed": 41, "tempo": 60, "beatsPerBar": 4,
        "echo": {"delay": 0.75, "feedback": 0.4, "mix": 0.3},
        "chords": [["E3", "G3", "B3"], ["F3", "A3", "C4"], ["E3", "G3", "B3"], ["C3", "E3", "G3"],
                   ["A2", "C3", "E3"], ["F3", "A3", "C4"], ["B2", "D#3", "F#3"], ["E3", "G3", "B3"]],
        "bass": [(0, 4, 0)],
        "rhythms": [[(0, 2), (2, 2)], [(0, 3), (3, 1)], [(1, 3)]],
        "mix": {"pad": 0.3, "bass": 0.45, "lead": 0.3},
        "instruments": {
            "pad": {"layers": [
                {"wave": "square", "duty": 0.3, "volume": 0.45, "lowpass": 700, "envelope": env(1.2, 1.0, 0.8, 1.8)},
                {"wave": "sine", "ratio": 0.5, "volume": 0.4, "envelope": env(1.5, 1.0, 0.9, 1.8)}]},
            "bass": {"layers": [{"wave": "triangle", "lowpass": 400, "envelope": env(0.4, 0.5, 0.8, 1.0)}]},
            "lead": {"layers": [  # a bell: a struck sine and its inharmonic partials
                {"wave": "sine", "envelope": env(0.003, 1.6, 0.0, 1.2)},
                {"wave": "sine", "ratio": 2.76, "volume": 0.3, "envelope": env(0.003, 0.6, 0.0, 0.6)},
                {"wave": "sine", "ratio": 5.4, "volume": 0.12, "envelope": env(0.003, 0.3, 0.0, 0.3)}]},
            "wind": {"wave": "noise", "lowpass": {"start": 300, "end": 900, "curve": "exp"}, "highpass": 150,
                     "envelope": env(3.0, 1.0, 0.8, 3.0)}},
        "extra": [{"instrument": "wind", "volume": 0.12, "repeat": 2, "every": 16, "notes": [["A4", 0, 14]]}],
    },
    {   # a quiet waltz among the shelves: a music box over strings, E minor to G
        "id": "library", "seed": 51, "tempo": 96, "beatsPerBar": 3,
        "echo": {"delay": 0.3125, "feedback": 0.3, "mix": 0.22},
        "chords": [["E3", "G3", "B3"], ["C3", "E3", "G3"], ["G2", "B2", "D3"], ["D3", "F#3", "A3"],
                   ["E3", "G3", "B3"], ["A2", "C3", "E3"], ["C3", "E3", "G3"], ["B2", "D#3", "F#3"],
                   ["E3", "G3", "B3"], ["C3", "E3", "G3"], ["A2", "C3", "E3"], ["B2", "D#3", "F#3"]],
        "bass": [(0, 1, 0), (1, 1, 7), (2, 1, 12)],
        "rhythms": [[(0, 1), (1, 0.5), (1.5, 0.5), (2, 1)], [(0, 1.5), (1.5, 0.5), (2, 1)], [(0, 3)]],
        "mix": {"pad": 0.22, "bass": 0.35, "lead": 0.42},
        "instruments": {
            "pad": {"layers": [
                {"wave": "saw", "detune": -5, "volume": 0.45, "lowpass": 1400, "vibrato": {"rate": 5, "depth": 0.06},
                 "envelope": env(0.5, 0.6, 0.8, 1.0)},
                {"wave": "saw", "detune": 5, "volume": 0.45, "lowpass": 1400, "envelope": env(0.5, 0.6, 0.8, 1.0)}]},
            "bass": {"layers": [{"wave": "triangle", "lowpass": 900, "envelope": env(0.01, 0.3, 0.5, 0.3)}]},
            "lead": {"layers": [  # a music box: bright, short, with a high partial
                {"wave": "sine", "ratio": 2, "envelope": env(0.002, 0.5, 0.0, 0.4)},
                {"wave": "sine", "ratio": 8, "volume": 0.15, "envelope": env(0.002, 0.12, 0.0, 0.1)},
                {"wave": "triangle", "ratio": 4, "volume": 0.2, "envelope": env(0.002, 0.2, 0.0, 0.2)}]}},
    },
    {   # driving and mechanical: an A minor riff on saw bass, machine hits and a hiss of steam
        "id": "factory", "seed": 61, "tempo": 116, "beatsPerBar": 4,
        "echo": {"delay": 0.129, "feedback": 0.2, "mix": 0.15},
        "chords": [["A2", "C3", "E3"], ["A2", "C3", "E3"], ["F2", "A2", "C3"], ["G2", "B2", "D3"],
                   ["A2", "C3", "E3"], ["A2", "C3", "E3"], ["D3", "F3", "A3"], ["E3", "G#3", "B3"]],
        "bass": [(0, 0.5, 0), (0.5, 0.5, 0), (1, 0.5, 12), (1.5, 0.5, 0), (2, 0.5, 7), (2.5, 0.5, 0),
                 (3, 0.5, 10), (3.5, 0.5, 12)],
        "rhythms": [[(0, 0.5), (0.5, 0.5), (1.5, 1), (3, 0.5), (3.5, 0.5)], [(0, 1), (1, 1), (2, 2)]],
        "mix": {"pad": 0.16, "bass": 0.5, "lead": 0.3},
        "instruments": {
            "pad": SOFT_PAD,
            "bass": {"layers": [
                {"wave": "saw", "lowpass": 800, "envelope": env(0.005, 0.15, 0.5, 0.08)},
                {"wave": "square", "duty": 0.25, "ratio": 0.5, "volume": 0.4, "lowpass": 500,
                 "envelope": env(0.005, 0.15, 0.4, 0.08)}]},
            "lead": {"layers": [{"wave": "square", "duty": 0.4, "lowpass": 1800, "envelope": env(0.01, 0.2, 0.5, 0.15)}]},
            "clank": {"layers": [
                {"wave": "noise", "highpass": 2500, "lowpass": 7000, "length": 0.09, "envelope": env(0.002, 0.07, 0.0, 0.02)},
                {"wave": "square", "duty": 0.2, "ratio": 3.3, "volume": 0.3, "length": 0.06,
                 "envelope": env(0.002, 0.04, 0.0, 0.02)}]},
            "thump": {"layers": [{"wave": "sine", "length": 0.18, "envelope": env(0.002, 0.15, 0.0, 0.03)}]}},
        "extra": [
            {"instrument": "clank", "volume": 0.22, "pan": 0.25, "repeat": 8, "every": 4,
             "notes": [["C5", 0.5, 0.25], ["C5", 1.5, 0.25], ["C5", 2.5, 0.25], ["C5", 3.5, 0.25], ["C5", 3.75, 0.25, 0.6]]},
            {"instrument": "thump", "volume": 0.5, "repeat": 8, "every": 4,
             "notes": [["A1", 0, 0.5], ["A1", 2, 0.5]]}],
    },
    {   # tense and low: C minor, string pulses, a slow heartbeat, a lone high line
        "id": "prison", "seed": 71, "tempo": 72, "beatsPerBar": 4,
        "echo": {"delay": 0.625, "feedback": 0.35, "mix": 0.25},
        "chords": [["C3", "Eb3", "G3"], ["Ab2", "C3", "Eb3"], ["F2", "Ab2", "C3"], ["G2", "B2", "D3"],
                   ["C3", "Eb3", "G3"], ["Db3", "F3", "Ab3"], ["F2", "Ab2", "C3"], ["G2", "B2", "D3"]],
        "bass": [(0, 0.5, 0), (1, 0.5, 0), (2, 0.5, 0), (3, 0.5, 0), (3.5, 0.5, -1)],
        "rhythms": [[(0, 3), (3, 1)], [(0, 1), (1, 1), (2, 2)], [(2, 2)]],
        "mix": {"pad": 0.28, "bass": 0.45, "lead": 0.32},
        "instruments": {
            "pad": {"layers": [
                {"wave": "saw", "detune": -8, "volume": 0.5, "lowpass": 700, "envelope": env(1.0, 0.8, 0.8, 1.5)},
                {"wave": "saw", "detune": 8, "volume": 0.5, "lowpass": 700, "envelope": env(1.0, 0.8, 0.8, 1.5)}]},
            "bass": {"layers": [{"wave": "saw", "lowpass": 450, "envelope": env(0.02, 0.2, 0.4, 0.15)}]},
            "lead": {"layers": [{"wave": "triangle", "lowpass": 2200, "vibrato": {"rate": 4.5, "depth": 0.15},
                                 "envelope": env(0.15, 0.4, 0.7, 0.8)}]},
            "heart": {"layers": [{"wave": "sine", "length": 0.2, "envelope": env(0.003, 0.16, 0.0, 0.04)},
                                 {"wave": "triangle", "ratio": 0.5, "volume": 0.5, "length": 0.2,
                                  "envelope": env(0.003, 0.16, 0.0, 0.04)}]}},
        "extra": [{"instrument": "heart", "volume": 0.55, "repeat": 8, "every": 4,
                   "notes": [["C2", 0, 0.5], ["C2", 0.4, 0.5, 0.7]]}],
    },
]


def main():
    for song in WORLDS:
        out = OUT / f"music_{song['id']}.json"
        out.write_text(json.dumps(compose(song), indent=1) + "\n")
        print("wrote", out)


if __name__ == "__main__":
    main()
