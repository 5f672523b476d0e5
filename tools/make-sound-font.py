#!/usr/bin/env python3
"""Writes the tune's own sound font: the presets a MIDI file can select, taken from a General MIDI
SoundFont 2 file with the instruments and samples they use, and nothing else.

    python3 tools/make-sound-font.py FONT TUNE OUT
    python3 tools/make-sound-font.py /usr/share/sounds/sf2/TimGM6mb.sf2 resources/sounds/mult.mid build/share/tabulox/mult.sf2

The build runs it (sound/CMakeLists.txt): the drill's tune uses a handful of the font's presets,
and the few hundred kilobytes they need are loaded whole by the program in a few milliseconds,
where the whole font would take megabytes.

Every preset, instrument, zone, generator, modulator and sample point is copied unchanged; only
the indices between the tables are renumbered, so the tune sounds exactly as it does with the
whole font. The presets are those the synthesizer may select while it plays the tune (the same
rules as the program's own reader in sound/backend/tune_presets.cpp): each channel's program
changes in bank 0 and in the banks the channel selects, the drum channel's programs in bank 128,
and the presets 0 of banks 0 and 128 that every channel starts with. A tune the program would
not read ahead (a system exclusive message, anything it does not understand) is an error here.

The output has the licence of the font it comes from (TimGM6mb: GPL-2). Plain Python 3; the same
inputs give the same bytes.
"""

from __future__ import annotations

import pathlib
import struct
import sys

CHANNELS = 16
DRUM_CHANNEL = 9
DRUM_BANK = 128
# After each sample, the format asks for at least this many points before the next one.
SAMPLE_GAP = 46
GEN_INSTRUMENT = 41
GEN_SAMPLE = 53
ROM_SAMPLE = 0x8000


class Fault(Exception):
    pass


# --- the tune -------------------------------------------------------------------------------


def read_variable(data: bytes, at: int, end: int) -> tuple[int, int]:
    value = 0
    for _ in range(4):
        if at >= end:
            raise Fault("a variable-length number runs past its track")
        byte = data[at]
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, at
    raise Fault("a variable-length number longer than four bytes")


def read_track(data: bytes, at: int, end: int, programs: list[set[int]], banks: list[set[int]]) -> None:
    status = 0
    while at < end:
        _, at = read_variable(data, at, end)  # the delta time
        if at >= end:
            raise Fault("an event without its status")
        if data[at] & 0x80:
            status = data[at]
            at += 1
        if status == 0xFF:
            if at >= end:
                raise Fault("a meta event without its type")
            kind = data[at]
            length, at = read_variable(data, at + 1, end)
            if length > end - at:
                raise Fault("a meta event runs past its track")
            at += length
            if kind == 0x2F:
                return
            status = 0
        elif status in (0xF0, 0xF7):
            raise Fault("a system exclusive message: any channel may become a drum channel")
        elif 0x80 <= status < 0xF0:
            kind, channel = status >> 4, status & 0x0F
            size = 1 if kind in (0xC, 0xD) else 2
            if end - at < size:
                raise Fault("an event runs past its track")
            if kind == 0xC:
                programs[channel].add(data[at] & 0x7F)
            if kind == 0xB and data[at] == 0:
                banks[channel].add(data[at + 1] & 0x7F)
            at += size
        else:
            raise Fault("data without a status, or a system message inside a track")


def presets_the_tune_can_select(data: bytes) -> set[tuple[int, int]]:
    """(bank, program) pairs, as the program's reader finds them."""
    if len(data) < 14 or data[:4] != b"MThd" or struct.unpack(">I", data[4:8])[0] != 6:
        raise Fault("not a MIDI file")
    programs: list[set[int]] = [{0} for _ in range(CHANNELS)]
    banks: list[set[int]] = [{0} for _ in range(CHANNELS)]
    at = 14
    while at < len(data):
        if len(data) - at < 8:
            raise Fault("a chunk header cut short")
        end = at + 8 + struct.unpack(">I", data[at + 4 : at + 8])[0]
        if end > len(data):
            raise Fault("a chunk runs past the file")
        if data[at : at + 4] == b"MTrk":
            read_track(data, at + 8, end, programs, banks)
        at = end
    presets = {(0, 0), (DRUM_BANK, 0)}
    for channel in range(CHANNELS):
        for program in programs[channel]:
            presets.add((DRUM_BANK if channel == DRUM_CHANNEL else 0, program))
            presets.update((bank, program) for bank in banks[channel])
    return presets


# --- the font -------------------------------------------------------------------------------

TABLES = (("phdr", 38), ("pbag", 4), ("pmod", 10), ("pgen", 4), ("inst", 22), ("ibag", 4), ("imod", 10),
          ("igen", 4), ("shdr", 46))


def chunks(data: bytes, at: int, end: int):
    """(id, body) of each chunk from at to end."""
    while at < end:
        if end - at < 8:
            raise Fault("a chunk header cut short")
        size = struct.unpack("<I", data[at + 4 : at + 8])[0]
        if at + 8 + size > end:
            raise Fault(f"the chunk {data[at:at + 4]!r} runs past its list")
        yield data[at : at + 4].decode("latin-1"), data[at + 8 : at + 8 + size]
        at += 8 + size + (size & 1)


def read_font(data: bytes) -> tuple[dict[str, bytes], dict[str, bytes], dict[str, list[bytes]]]:
    if data[:4] != b"RIFF" or data[8:12] != b"sfbk":
        raise Fault("not a SoundFont 2 file")
    lists: dict[str, dict[str, bytes]] = {}
    for chunk_id, body in chunks(data, 12, min(len(data), 8 + struct.unpack("<I", data[4:8])[0])):
        if chunk_id == "LIST" and len(body) >= 4:
            lists[body[:4].decode("latin-1")] = dict(chunks(body, 4, len(body)))
    if not all(name in lists for name in ("INFO", "sdta", "pdta")) or "smpl" not in lists["sdta"]:
        raise Fault("a SoundFont 2 file without its info, samples or preset data")
    tables = {}
    for name, size in TABLES:
        body = lists["pdta"].get(name)
        if body is None or len(body) % size != 0 or len(body) < size:
            raise Fault(f"the table {name} is missing or broken")
        tables[name] = [body[i : i + size] for i in range(0, len(body), size)]
    return lists["INFO"], lists["sdta"], tables


def u16(record: bytes, at: int) -> int:
    return struct.unpack_from("<H", record, at)[0]


def with_u16(record: bytes, at: int, value: int) -> bytes:
    if value > 0xFFFF:
        raise Fault("more records than a 16-bit index can count")
    return record[:at] + struct.pack("<H", value) + record[at + 2 :]


def zones(headers, index, bags, gens, mods, keep, renumber):
    """The headers kept (and the terminal one), with their bags, generators and modulators."""
    out_headers, out_bags, out_gens, out_mods = [], [], [], []
    for i in keep + [len(headers) - 1]:
        out_headers.append(with_u16(headers[i], index, len(out_bags)))
        if i == len(headers) - 1:
            break
        for bag in range(u16(headers[i], index), u16(headers[i + 1], index)):
            out_bags.append(struct.pack("<HH", len(out_gens), len(out_mods)))
            out_gens += [renumber(gen) for gen in gens[u16(bags[bag], 0) : u16(bags[bag + 1], 0)]]
            out_mods += mods[u16(bags[bag], 2) : u16(bags[bag + 1], 2)]
    out_bags.append(struct.pack("<HH", len(out_gens), len(out_mods)))
    return out_headers, out_bags, out_gens + [gens[-1]], out_mods + [mods[-1]]


def used(headers, index, bags, gens, keep, operator) -> list[int]:
    """The targets (instruments or samples) the generators of the kept headers' zones name."""
    found = set()
    for i in keep:
        for bag in range(u16(headers[i], index), u16(headers[i + 1], index)):
            for gen in gens[u16(bags[bag], 0) : u16(bags[bag + 1], 0)]:
                if u16(gen, 0) == operator:
                    found.add(u16(gen, 2))
    return sorted(found)


def renumbering(operator: int, numbers: dict[int, int]):
    def renumber(gen: bytes) -> bytes:
        return with_u16(gen, 2, numbers[u16(gen, 2)]) if u16(gen, 0) == operator else gen

    return renumber


def chunk(chunk_id: str, body: bytes) -> bytes:
    return chunk_id.encode("latin-1") + struct.pack("<I", len(body)) + body + b"\0" * (len(body) & 1)


def riff_list(list_type: str, parts: list[bytes]) -> bytes:
    return chunk("LIST", list_type.encode("latin-1") + b"".join(parts))


def text(value: str) -> bytes:
    data = value.encode("ascii") + b"\0"
    return data + b"\0" * (len(data) & 1)


def subset(font: bytes, wanted: set[tuple[int, int]], tune_name: str) -> tuple[bytes, list[tuple[int, int]]]:
    info, sdta, t = read_font(font)
    phdr, inst, shdr = t["phdr"], t["inst"], t["shdr"]
    for headers, index, bags in ((phdr, 24, t["pbag"]), (inst, 20, t["ibag"])):
        starts = [u16(h, index) for h in headers]
        if starts != sorted(starts) or starts[-1] >= len(bags):
            raise Fault("bag indices out of order or out of range")
    for bags, gens, mods in ((t["pbag"], t["pgen"], t["pmod"]), (t["ibag"], t["igen"], t["imod"])):
        if any(u16(a, 0) > u16(b, 0) or u16(a, 2) > u16(b, 2) for a, b in zip(bags, bags[1:])) or \
                u16(bags[-1], 0) >= len(gens) or u16(bags[-1], 2) >= len(mods):
            raise Fault("generator or modulator indices out of order or out of range")

    presets = [i for i in range(len(phdr) - 1) if (u16(phdr[i], 22), u16(phdr[i], 20)) in wanted]
    instruments = used(phdr, 24, t["pbag"], t["pgen"], presets, GEN_INSTRUMENT)
    if any(i >= len(inst) - 1 for i in instruments):
        raise Fault("a preset names an instrument that is not there")
    samples = set(used(inst, 20, t["ibag"], t["igen"], instruments, GEN_SAMPLE))
    # The other half of a stereo pair comes along.
    samples |= {u16(shdr[s], 42) for s in samples if u16(shdr[s], 44) & 0x6 and u16(shdr[s], 42) < len(shdr) - 1}
    samples = sorted(samples)
    if any(s >= len(shdr) - 1 for s in samples):
        raise Fault("an instrument names a sample that is not there")

    smpl, sm24 = sdta["smpl"], sdta.get("sm24")
    points = len(smpl) // 2
    new_smpl, new_sm24, new_shdr = bytearray(), bytearray(), []
    sample_numbers = {old: new for new, old in enumerate(samples)}
    for s in samples:
        record = shdr[s]
        start, end, loop_start, loop_end = struct.unpack_from("<IIII", record, 20)
        if u16(record, 44) & ROM_SAMPLE:
            raise Fault("a sample in ROM")
        # The points from the sample's start (or its loop's, if earlier) past its end (or its
        # loop's) and the gap after it, as the font has them: the synthesizer reads a few points
        # beyond the end as it interpolates.
        first = min(start, loop_start)
        last = min(max(end, loop_end) + SAMPLE_GAP, points)
        if first > last:
            raise Fault("a sample outside the sample data")
        base = len(new_smpl) // 2
        new_smpl += smpl[2 * first : 2 * last] + b"\0\0" * (max(end, loop_end) + SAMPLE_GAP - last)
        if sm24 is not None:
            new_sm24 += sm24[first:last] + b"\0" * (max(end, loop_end) + SAMPLE_GAP - last)
        moved = struct.pack("<IIII", *(base + p - first for p in (start, end, loop_start, loop_end)))
        link = u16(record, 42)
        record = record[:20] + moved + record[36:42] + struct.pack("<H", sample_numbers.get(link, 0)) + record[44:]
        new_shdr.append(record)
    new_shdr.append(shdr[-1])

    preset_zones = zones(phdr, 24, t["pbag"], t["pgen"], t["pmod"], presets,
                         renumbering(GEN_INSTRUMENT, {old: new for new, old in enumerate(instruments)}))
    instrument_zones = zones(inst, 20, t["ibag"], t["igen"], t["imod"], instruments,
                             renumbering(GEN_SAMPLE, sample_numbers))

    source_name = info.get("INAM", b"").split(b"\0")[0].decode("latin-1") or "a General MIDI font"
    kept = sorted((u16(phdr[i], 22), u16(phdr[i], 20)) for i in presets)
    comment = (f"The presets {tune_name} plays, copied unchanged from {source_name} by "
               f"tools/make-sound-font.py. The licence of {source_name} applies.")
    info_parts = [chunk("ifil", info.get("ifil", struct.pack("<HH", 2, 1))),
                  chunk("isng", info.get("isng", text("EMU8000"))),
                  chunk("INAM", text(f"{source_name} for {tune_name}"))]
    info_parts += [chunk(key, info[key]) for key in ("ICOP", "IENG", "ISFT") if key in info]
    info_parts.append(chunk("ICMT", text(comment)))
    sdta_parts = [chunk("smpl", bytes(new_smpl))] + ([chunk("sm24", bytes(new_sm24))] if sm24 is not None else [])
    pdta_parts = [chunk(name, b"".join(records)) for name, records in zip(
        ("phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"),
        (preset_zones[0], preset_zones[1], preset_zones[3], preset_zones[2],
         instrument_zones[0], instrument_zones[1], instrument_zones[3], instrument_zones[2], new_shdr))]
    body = b"sfbk" + riff_list("INFO", info_parts) + riff_list("sdta", sdta_parts) + riff_list("pdta", pdta_parts)
    return b"RIFF" + struct.pack("<I", len(body)) + body, kept


def main() -> int:
    if len(sys.argv) != 4:
        print("usage: make-sound-font.py FONT TUNE OUT", file=sys.stderr)
        return 2
    font_path, tune_path, out_path = (pathlib.Path(arg) for arg in sys.argv[1:])
    try:
        wanted = presets_the_tune_can_select(tune_path.read_bytes())
        data, kept = subset(font_path.read_bytes(), wanted, tune_path.name)
    except (OSError, Fault) as fault:
        print(f"make-sound-font: {fault}", file=sys.stderr)
        return 1
    out_path.parent.mkdir(parents=True, exist_ok=True)
    temporary = out_path.with_name(out_path.name + ".part")
    temporary.write_bytes(data)
    temporary.replace(out_path)
    missing = sorted(wanted - set(kept))
    print(f"make-sound-font: {out_path.name}: {len(kept)} presets {kept} of {font_path.name}, {len(data)} bytes"
          + (f"; the font has none of {missing}" if missing else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
