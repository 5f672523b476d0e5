#!/usr/bin/env python3
"""Writes resources/sounds/mult.mid, the drill's background tune, from the note lists below.

A bright little march in C major, our own: two bars of drums and bass, a tune (A), a softer middle
part (B) that swells back, the tune a last time, a short coda with its closing cadence, and a held
chord that fades away. About 62 seconds at the tempo below: the longest drill lasts 60 seconds and
ends at 62 at the earliest, so music is heard to the drill's end, and the tune to its own.

How to change it: edit MELODY, CHORDS or DRUMS and run `python3 tools/make-tune.py`. The script
checks that every bar adds up to four beats and that the three lists have the same number of bars.
It uses the Python standard library only and writes the same bytes for the same notes.

Notation
  MELODY  bars separated by "|"; in a bar, notes as NAME:BEATS ("E5:.5" is an eighth note, a bare
          "G5" is a quarter), NAME a letter, an optional # or b, and an octave (C4 is middle C);
          "r" is a rest. A "#" at the start of a word begins a comment.
  CHORDS  one chord per bar, or two chords of two beats each ("F G"). A chord is a root with an
          optional "m" (minor) or "7" (dominant seventh). The bass and the off-beat piano are
          made from these.
  DRUMS   one pattern name per bar, from PATTERNS: eight eighth-note steps per instrument line,
          "x" a normal hit, "o" a soft one, "-" nothing.
  LEVELS  one level per bar for all parts (MIDI expression, 0 to 127), or "A>B" for a level that
          moves from A to B over the bar. The level curve is steep: 80 is about 8 dB below 127.
"""

from __future__ import annotations

import pathlib
import re
import struct
import sys

TEMPO_BPM = 124
TICKS_PER_BEAT = 480

MELODY = """
# intro
r:4 | r:4 |
# A
E5:.5 G5:.5 C6 G5:.5 E5:.5 G5 | D5:.5 G5:.5 B5 A5:.5 G5:.5 D5 | E5:.5 A5:.5 C6 B5:.5 A5:.5 E5 |
F5 A5:.5 G5:.5 F5 E5:.5 D5:.5 | E5:.5 G5:.5 C6 D6:.5 C6:.5 G5 | A5 F5:.5 A5:.5 C6 A5 |
G5:.5 F5:.5 E5:.5 D5:.5 B4 D5 | C5:2 r C5:.5 E5:.5 |
# B
F5:1.5 E5:.5 F5 A5 | G5:1.5 E5:.5 C5 E5 | D5 F5 A5 D6 | C6 B5 A5 G5 |
A5:1.5 G5:.5 F5 A5 | G5:1.5 E5:.5 G5 C6 | F#5 A5 C6 A5 | B5 G5 D5:.5 E5:.5 F5:.5 D5:.5 |
# A, last time
E5:.5 G5:.5 C6 G5:.5 E5:.5 G5 | D5:.5 G5:.5 B5 A5:.5 G5:.5 D5 | E5:.5 A5:.5 C6 B5:.5 A5:.5 E5 |
F5 A5:.5 G5:.5 F5 E5:.5 D5:.5 | E5:.5 G5:.5 C6 D6:.5 C6:.5 G5 | A5 F5:.5 A5:.5 C6 A5 |
G5:.5 F5:.5 E5:.5 D5:.5 B4 D5 | C5:2 r C5:.5 E5:.5 |
# coda, with the closing cadence
F5:.5 A5:.5 C6 A5:.5 F5:.5 A5 | G5:.5 B5:.5 D6 B5:.5 G5:.5 B5 | E5:.5 G5:.5 C6 A5:.5 C6:.5 E6 |
D6:.5 C6:.5 A5:.5 F5:.5 G5 B4 | C5 E5:.5 G5:.5 C6:2 |
# ending
C6:4 |
"""

CHORDS = """
C | C |
C | G | Am | F | C | F | G | C |
F | C | Dm | G | F | C | D7 | G |
C | G | Am | F | C | F | G | C |
F | G | C Am | F G | C |
C |
"""

DRUMS = """
intro intro
groove groove groove groove groove groove groove fill
light light light light light light light rise
groove groove groove groove groove groove groove fill
groove groove groove fill groove
end
"""

LEVELS = """
127 127
127 127 127 127 127 127 127 127
84 80 80 80 80 80 84 84>127
127 127 127 127 127 127 127 127
127 127 127 127 127
127>0
"""

# General MIDI drum notes, on channel 10.
KICK, SNARE, CLOSED_HAT, TAMBOURINE, CRASH = 36, 38, 42, 54, 49

PATTERNS = {
    "intro": {CLOSED_HAT: "o-o-o-o-", KICK: "x---x---"},
    "groove": {CLOSED_HAT: "oooooooo", KICK: "x---x-x-", SNARE: "--o---o-"},
    "light": {TAMBOURINE: "-o-o-o-o", KICK: "x---x---", SNARE: "------o-"},
    "fill": {CLOSED_HAT: "oooo----", KICK: "x---x---", SNARE: "--o-oxxx"},
    "rise": {TAMBOURINE: "-o-o----", KICK: "x---x---", SNARE: "----oxxx"},
    "end": {CRASH: "x-------", KICK: "x-------"},
}

# General MIDI programs (counted from 0) and mixer settings per part.
PARTS = {
    #            channel program volume pan velocity
    "melody": (0, 11, 104, 72, 100),  # vibraphone
    "piano": (1, 4, 70, 52, 62),  # electric piano, off-beat chords
    "bass": (2, 33, 100, 64, 96),  # fingered electric bass
    "drums": (9, 0, 84, 64, 0),
}
DRUM_VELOCITY = {"x": 78, "o": 50}

# How long the last chord may ring after the music ends, so the synthesizer's release is heard.
TAIL_BEATS = 1
# Level steps within a bar that changes level: eight to a beat.
LEVEL_STEPS_PER_BEAT = 8

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10)}


class TuneError(Exception):
    pass


def strip_comments(text: str) -> str:
    # A "#" that starts a word begins a comment; one inside a note name is a sharp.
    return "\n".join(re.sub(r"(^|\s)#.*", "", line) for line in text.splitlines())


def pitch_class(name: str) -> int:
    semitone = NOTE_NAMES[name[0]]
    for accidental in name[1:]:
        semitone += 1 if accidental == "#" else -1
    return semitone


def note_number(name: str) -> int:
    match = re.fullmatch(r"([A-G][#b]?)(-?\d)", name)
    if not match:
        raise TuneError(f"not a note: {name!r}")
    return 12 * (int(match.group(2)) + 1) + pitch_class(match.group(1))


def parse_melody(text: str) -> list[list[tuple[int | None, float]]]:
    bars = []
    for number, bar in enumerate(b for b in strip_comments(text).split("|") if b.strip()):
        notes = []
        for token in bar.split():
            name, _, beats = token.partition(":")
            length = float(beats) if beats else 1.0
            notes.append((None if name == "r" else note_number(name), length))
        total = sum(length for _, length in notes)
        if abs(total - 4.0) > 1e-9:
            raise TuneError(f"melody bar {number + 1} has {total} beats: {bar.strip()}")
        bars.append(notes)
    return bars


def parse_chord(symbol: str) -> tuple[int, tuple[int, ...]]:
    match = re.fullmatch(r"([A-G][#b]?)(m|7)?", symbol)
    if not match:
        raise TuneError(f"not a chord: {symbol!r}")
    return pitch_class(match.group(1)), CHORD_SHAPES[match.group(2) or ""]


def parse_chords(text: str) -> list[list[tuple[int, tuple[int, ...]]]]:
    bars = []
    for bar in (b for b in strip_comments(text).split("|") if b.strip()):
        chords = [parse_chord(symbol) for symbol in bar.split()]
        if len(chords) not in (1, 2):
            raise TuneError(f"a bar holds one or two chords: {bar.strip()}")
        bars.append(chords)
    return bars


def parse_drums(text: str) -> list[str]:
    bars = strip_comments(text).split()
    for name in bars:
        if name not in PATTERNS:
            raise TuneError(f"no drum pattern {name!r}")
    return bars


class Track:
    """Collects (tick, order, event bytes) and writes them as one MIDI track."""

    def __init__(self) -> None:
        self.events: list[tuple[int, int, bytes]] = []

    def add(self, tick: float, data: bytes, order: int = 1) -> None:
        self.events.append((round(tick), order, data))

    def note(self, channel: int, start: float, beats: float, key: int, velocity: int, gap: float = 0.05) -> None:
        # Notes end a little early so repeated notes are heard as two.
        begin = start * TICKS_PER_BEAT
        end = (start + beats * (1.0 - gap)) * TICKS_PER_BEAT
        self.add(begin, bytes([0x90 | channel, key, velocity]), order=2)
        self.add(end, bytes([0x80 | channel, key, 0]), order=0)

    def encode(self, end_tick: int) -> bytes:
        body = bytearray()
        now = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += variable_length(tick - now) + data
            now = tick
        body += variable_length(max(end_tick - now, 0)) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def variable_length(value: int) -> bytes:
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def setup(track: Track, part: str) -> int:
    channel, program, volume, pan, velocity = PARTS[part]
    track.add(0, bytes([0xC0 | channel, program]), order=0)
    track.add(0, bytes([0xB0 | channel, 7, volume]), order=0)
    track.add(0, bytes([0xB0 | channel, 10, pan]), order=0)
    track.add(0, bytes([0xB0 | channel, 91, 40]), order=0)  # a little reverb
    return velocity


def parse_levels(text: str) -> list[tuple[int, int]]:
    bars = []
    for token in strip_comments(text).split():
        start, _, end = token.partition(">")
        try:
            pair = (int(start), int(end or start))
        except ValueError:
            raise TuneError(f"not a level: {token!r}") from None
        if not all(0 <= level <= 127 for level in pair):
            raise TuneError(f"a level lies between 0 and 127: {token!r}")
        bars.append(pair)
    return bars


def build(melody, chords, drums, levels) -> bytes:
    if not len(melody) == len(chords) == len(drums) == len(levels):
        raise TuneError(
            f"bars: melody {len(melody)}, chords {len(chords)}, drums {len(drums)}, levels {len(levels)}"
        )
    bars = len(melody)
    last = bars - 1

    conductor = Track()
    conductor.add(0, b"\xff\x03" + bytes([len(b"mult")]) + b"mult", order=0)
    conductor.add(0, b"\xff\x58\x04\x04\x02\x18\x08", order=0)  # 4/4
    microseconds = round(60_000_000 / TEMPO_BPM)
    conductor.add(0, b"\xff\x51\x03" + microseconds.to_bytes(3, "big"), order=0)
    # The level of every part, as expression (controller 11) on every channel.
    channels = [part[0] for part in PARTS.values()]
    now = None
    for bar, (start, end) in enumerate(levels):
        steps = 4 * LEVEL_STEPS_PER_BEAT if start != end else 1
        for step in range(steps):
            level = round(start + (end - start) * (step + 1) / steps) if steps > 1 else start
            if level == now:
                continue
            now = level
            for channel in channels:
                conductor.add((bar * 4.0 + step / LEVEL_STEPS_PER_BEAT) * TICKS_PER_BEAT,
                              bytes([0xB0 | channel, 11, level]), order=0)

    tune = Track()
    velocity = setup(tune, "melody")
    channel = PARTS["melody"][0]
    for bar, notes in enumerate(melody):
        at = bar * 4.0
        for key, beats in notes:
            if key is not None:
                accent = 8 if abs(at % 2.0) < 1e-9 else 0  # lean on beats 1 and 3
                tune.note(channel, at, beats, key, velocity + accent - 8)
            at += beats

    piano = Track()
    velocity = setup(piano, "piano")
    channel = PARTS["piano"][0]
    bass = Track()
    bass_velocity = setup(bass, "bass")
    bass_channel = PARTS["bass"][0]
    for bar, symbols in enumerate(chords):
        span = 4.0 / len(symbols)
        for index, (root, shape) in enumerate(symbols):
            at = bar * 4.0 + index * span
            voicing = [60 + (root + step) % 12 for step in shape]  # close position above middle C
            low = 36 + root  # bass around the C two octaves below middle C
            if bar == last:
                for key in voicing:
                    piano.note(channel, at, 4.0, key, velocity)
                bass.note(bass_channel, at, 4.0, low, bass_velocity)
                continue
            for offbeat in range(int(span)):
                for key in voicing:
                    piano.note(channel, at + offbeat + 0.5, 0.5, key, velocity, gap=0.3)
            if span == 4.0:
                # root, fifth, root, octave, fifth
                line = [(low, 1.0), (low + 7, 0.5), (low, 0.5), (low + 12, 1.0), (low + 7, 1.0)]
            else:
                line = [(low, 1.0), (low + 7, 1.0)]
            for key, beats in line:
                bass.note(bass_channel, at, beats, key, bass_velocity)
                at += beats

    drum_track = Track()
    setup(drum_track, "drums")
    channel = PARTS["drums"][0]
    for bar, name in enumerate(drums):
        for instrument, steps in PATTERNS[name].items():
            if len(steps) != 8:
                raise TuneError(f"pattern {name!r} needs eight steps per instrument")
            for step, hit in enumerate(steps):
                if hit in DRUM_VELOCITY:
                    drum_track.note(channel, bar * 4.0 + step * 0.5, 0.25, instrument, DRUM_VELOCITY[hit])

    end_tick = int((bars * 4 + TAIL_BEATS) * TICKS_PER_BEAT)
    tracks = [conductor, tune, piano, bass, drum_track]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_BEAT)
    return header + b"".join(track.encode(end_tick) for track in tracks)


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    out = root / "resources" / "sounds" / "mult.mid"
    try:
        data = build(parse_melody(MELODY), parse_chords(CHORDS), parse_drums(DRUMS), parse_levels(LEVELS))
    except TuneError as error:
        print(f"make-tune: {error}", file=sys.stderr)
        return 1
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(data)
    bars = len(parse_melody(MELODY))
    seconds = (bars * 4 + TAIL_BEATS) * 60.0 / TEMPO_BPM
    print(f"make-tune: {out.relative_to(root)}: {bars} bars, {seconds:.1f} s, {len(data)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
