#!/usr/bin/env python3
"""Writes the game's music loops as Standard MIDI files, one per piece described in PIECES.

Each file holds the loop twice, so that the
renderer can keep the second pass: its start already holds the first pass's release tails, and the
cut loops without a click. Everything is fixed or seeded, so a rerun writes the very same files.

    compose.py OUTPUT_FOLDER          writes OUTPUT_FOLDER/<name>.mid and prints "<name> <loop frames>"
"""
import random
import struct
import sys
from pathlib import Path

RATE = 44100  # frames per second of the rendering; every loop is a whole number of frames at it
TICKS = 480   # MIDI ticks per beat
DRUMS = 9     # the General MIDI percussion channel

# General MIDI program numbers (0-based) of the instruments the pieces use.
ACOUSTIC_GRAND, BRIGHT_PIANO, ELECTRIC_PIANO, CELESTA, GLOCKENSPIEL, VIBRAPHONE, MARIMBA = 0, 1, 4, 8, 9, 11, 12
NYLON_GUITAR, STEEL_GUITAR, CLEAN_GUITAR, MUTED_GUITAR = 24, 25, 27, 28
FINGER_BASS, PICKED_BASS, FRETLESS_BASS, SLAP_BASS, SYNTH_BASS = 33, 34, 35, 36, 38
PIZZICATO, STRINGS, WARM_PAD, HALO_PAD = 45, 48, 89, 94
FLUTE, PAN_FLUTE, WHISTLE, OCARINA, HARMONICA = 73, 75, 78, 79, 22
STEEL_DRUMS, KALIMBA = 114, 108
# Percussion keys.
KICK, SNARE, SIDE_STICK, CLAP, CLOSED_HAT, PEDAL_HAT, OPEN_HAT, RIDE, SHAKER, TAMBOURINE, CONGA_HI, CONGA_LO, CLAVES, WOODBLOCK = (
    36, 38, 37, 39, 42, 44, 46, 51, 70, 54, 63, 64, 75, 76)

# Each piece: tempo (beats per minute, chosen so that a beat is a whole number of microseconds and the
# loop a whole number of the synthesiser's 64-frame blocks, so both passes start on the same sample), bars of
# four beats, a chord per bar (root as a MIDI note and a quality), the scale of the tune, instruments
# and the drum pattern (sixteen steps per bar: key -> string of velocities 0-9).
PIECES = {
    "menu": dict(
        bpm=100, seed=11, scale=[0, 2, 4, 7, 9],
        chords=[(60, "maj7"), (57, "m7"), (62, "m7"), (55, "7")] * 2,
        lead=(VIBRAPHONE, 78), comp=(ELECTRIC_PIANO, 58), bass=(FINGER_BASS, 84), pad=(WARM_PAD, 40),
        lead_density=0.45, lead_octave=72,
        drums={SIDE_STICK: "0000500000005000", CLOSED_HAT: "3030303030303030", KICK: "6000000060000000"}),
    "meadow": dict(
        bpm=125, seed=3, scale=[0, 2, 4, 5, 7, 9, 11],
        chords=[(60, "maj"), (67, "maj"), (57, "min"), (65, "maj")] * 2,
        lead=(FLUTE, 86), comp=(STEEL_GUITAR, 64), bass=(PICKED_BASS, 88), pad=(PIZZICATO, 52),
        lead_density=0.6, lead_octave=72,
        drums={KICK: "7000007070000000", SNARE: "0000700000007000", TAMBOURINE: "2020202020202020",
               CLOSED_HAT: "3333333333333333"}),
    "canyon": dict(
        bpm=100, seed=5, scale=[0, 3, 5, 7, 10],
        chords=[(57, "min"), (55, "maj"), (53, "maj"), (52, "7")] * 2,
        lead=(HARMONICA, 80), comp=(NYLON_GUITAR, 70), bass=(FRETLESS_BASS, 90), pad=(STRINGS, 40),
        lead_density=0.5, lead_octave=69,
        drums={KICK: "8000000080100000", SIDE_STICK: "0000600000006000", SHAKER: "3232323232323232",
               CONGA_LO: "0000000400000040", CONGA_HI: "0040000000400000"}),
    "glacier": dict(
        bpm=75, seed=8, scale=[0, 2, 3, 7, 8],
        chords=[(62, "min"), (58, "maj7"), (55, "m7"), (57, "sus")] * 2,
        lead=(CELESTA, 84), comp=(GLOCKENSPIEL, 44), bass=(SYNTH_BASS, 70), pad=(HALO_PAD, 60),
        lead_density=0.4, lead_octave=74,
        drums={KICK: "6000000000006000", CLOSED_HAT: "0030003000300030", RIDE: "2000200020002000"}),
    "lagoon": dict(
        bpm=120, seed=13, scale=[0, 2, 4, 7, 9],
        chords=[(65, "maj"), (67, "7"), (64, "m7"), (69, "min")] * 2,
        lead=(STEEL_DRUMS, 88), comp=(MARIMBA, 70), bass=(SLAP_BASS, 80), pad=(KALIMBA, 46),
        lead_density=0.55, lead_octave=72,
        drums={KICK: "7000700070007000", CLAVES: "5005005000500500", SHAKER: "3333333333333333",
               CONGA_HI: "0000400000040040", OPEN_HAT: "0020002000200020"}),
}

QUALITIES = {"maj": [0, 4, 7], "min": [0, 3, 7], "7": [0, 4, 7, 10], "maj7": [0, 4, 7, 11], "m7": [0, 3, 7, 10],
             "sus": [0, 5, 7]}


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def track(events):
    """events: (tick, bytes) in any order -> one MTrk chunk."""
    data = bytearray()
    now = 0
    for tick, message in sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80)):
        data += var_len(tick - now) + message
        now = tick
    data += var_len(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def note(events, channel, start, length, key, velocity):
    events.append((start, bytes([0x90 | channel, key, velocity])))
    events.append((start + length, bytes([0x80 | channel, key, 0])))


def compose(piece):
    rng = random.Random(piece["seed"])
    bar = 4 * TICKS
    step = TICKS // 4
    passes = 2
    tempo = 60_000_000 // piece["bpm"]
    meta = [(0, b"\xff\x51\x03" + tempo.to_bytes(3, "big"))]
    parts = {0: [], 1: [], 2: [], 3: [], DRUMS: []}
    for channel, (program, volume) in ((0, piece["lead"]), (1, piece["comp"]), (2, piece["bass"]),
                                       (3, piece["pad"])):
        parts[channel] += [(0, bytes([0xC0 | channel, program])), (0, bytes([0xB0 | channel, 7, volume])),
                           (0, bytes([0xB0 | channel, 91, 40])), (0, bytes([0xB0 | channel, 10, 40 + 16 * channel]))]
    parts[DRUMS] += [(0, bytes([0xB0 | DRUMS, 7, 80]))]

    # The tune is drawn once and played on both passes, so the second pass sounds like the first.
    tune = []
    degree = 2
    for bar_index, (root, quality) in enumerate(piece["chords"]):
        for s in range(0, 16, 2):
            if rng.random() < piece["lead_density"] or s == 0:
                degree = max(0, min(9, degree + rng.choice([-2, -1, -1, 0, 1, 1, 2])))
                length = 2 if rng.random() < 0.7 else 4
                tune.append((bar_index * 16 + s, degree, length, 70 + rng.randint(0, 25)))
    scale = piece["scale"]
    for p in range(passes):
        offset = p * len(piece["chords"]) * bar
        for bar_index, (root, quality) in enumerate(piece["chords"]):
            start = offset + bar_index * bar
            chord = [root + i for i in QUALITIES[quality]]
            # Comping: the chord on beats 2 and 4 with a push before 3.
            for s in (4, 10, 12):
                for key in chord:
                    note(parts[1], 1, start + s * step, 2 * step, key, 62)
            # Bass: root, fifth, octave figure.
            for s, interval in ((0, 0), (6, 7), (8, 12), (14, 7)):
                note(parts[2], 2, start + s * step, 2 * step - 20, root - 24 + interval, 92)
            # Pad / second colour: the chord held over the bar, a little under the rest.
            for key in chord[:3]:
                note(parts[3], 3, start, bar - 40, key - 12 if piece["pad"][0] in (STRINGS, WARM_PAD, HALO_PAD)
                     else key + 12, 50)
            for key, pattern in piece["drums"].items():
                for s, v in enumerate(pattern):
                    if v != "0":
                        note(parts[DRUMS], DRUMS, start + s * step, step, key, 30 + 10 * int(v))
        for s, degree, length, velocity in tune:
            key = piece["lead_octave"] + 12 * (degree // len(scale)) + scale[degree % len(scale)]
            note(parts[0], 0, offset + s * step, length * step - 30, key, velocity)

    chunks = [track(meta)] + [track(events) for events in parts.values()]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS)
    loop_frames = len(piece["chords"]) * 4 * 60 * RATE // piece["bpm"]
    return header + b"".join(chunks), loop_frames


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, piece in PIECES.items():
        beats = len(piece["chords"]) * 4
        if (beats * 60 * RATE) % (piece["bpm"] * 64) or 60_000_000 % piece["bpm"]:
            sys.exit(f"compose.py: {name}: at {piece['bpm']} bpm the loop does not start on a whole block")
        data, frames = compose(piece)
        (out / f"{name}.mid").write_bytes(data)
        print(name, frames)


if __name__ == "__main__":
    main()
