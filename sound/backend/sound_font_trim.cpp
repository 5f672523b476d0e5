/*
 * Works out which presets a MIDI file can select and cuts a SoundFont's preset data down to a
 * given set. MidiReader gathers banks and programs by channel. TrimSoundFont walks the font's
 * chunks through a ReadAt callback to the preset data, which TrimPdta checks and rebuilds with the
 * wanted presets and the instruments they use. The sample headers are copied whole, so sample
 * numbers and everything before the preset data stay valid. ReadTrimmed presents the result as one
 * file, its front read from the original and its end from memory.
 */
#include "sound_font_trim.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>

namespace tabulox::sound {

namespace {

constexpr int kChannels = 16;
// Counted from 0, so this is MIDI's channel 10. A SoundFont keeps its drum kits in bank 128.
constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

// The MIDI file's events, strictly: anything this does not understand ends the reading, and the
// file counts as not read.
class MidiReader {
public:
    // Read runs in the body because it fills members declared after read_, which have to be
    // constructed first. The reader keeps a reference, so midi must outlive it.
    explicit MidiReader(const std::vector<std::uint8_t>& midi) : midi_(midi) { read_ = Read(); }

    // Pairs each program seen on a channel with each bank seen there, without regard to their
    // order in time, so the set may be larger than what the tune uses. Programs 0 and 5 with banks
    // 0 and 8 give four presets.
    std::optional<PresetSet> Presets() const {
        // A system exclusive message may make any channel a drum channel.
        if (!read_ || sawSystemExclusive_) return std::nullopt;
        PresetSet presets{{0, 0}, {kDrumBank, 0}};
        for (int channel = 0; channel < kChannels; ++channel) {
            const bool drums = channel == kDrumChannel;
            for (const int program : programs_[channel]) {
                // A drum channel's program is kept in the drum bank and, by the next line, also in
                // the banks the channel names, bank 0 among them.
                presets.emplace(drums ? kDrumBank : 0, program);
                for (const int bank : banks_[channel]) presets.emplace(bank, program);
            }
        }
        return presets;
    }

    // What the program changes select, as far as the file could be read.
    const PresetSet& ProgramChanges() const { return programChanges_; }

private:
    // Chunks other than tracks are skipped by their size. A chunk that runs past the file's end,
    // or a rest too short for a chunk head, fails the reading; the format and the track count in
    // the header are not looked at.
    bool Read() {
        if (midi_.size() < 14 || !Is(0, "MThd") || Big(4) != 6) return false;
        std::size_t at = 14;
        while (at < midi_.size()) {
            if (midi_.size() - at < 8) return false;
            // Summed in 64 bits, so that a size close to 2^32 is compared with the file's size
            // without wrapping.
            const std::uint64_t end = at + 8 + static_cast<std::uint64_t>(Big(at + 4));
            if (end > midi_.size()) return false;
            const bool track = Is(at, "MTrk");
            at += 8;
            if (track && !Track(at, static_cast<std::size_t>(end))) return false;
            // Track works on its own copy of the position; going on from the chunk's end skips
            // whatever follows an end-of-track event.
            at = static_cast<std::size_t>(end);
        }
        return true;
    }

    bool Is(std::size_t at, std::string_view id) const {
        return midi_.size() - at >= id.size() &&
               std::equal(id.begin(), id.end(), midi_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Does not check bounds: callers must have made sure of four bytes at this position, as Read
    // does with its size tests.
    std::uint32_t Big(std::size_t at) const {
        return static_cast<std::uint32_t>(midi_[at]) << 24 | static_cast<std::uint32_t>(midi_[at + 1]) << 16 |
               static_cast<std::uint32_t>(midi_[at + 2]) << 8 | midi_[at + 3];
    }
    // Seven bits a byte, highest first, with the top bit set while more follow: 81 48 is 1 * 128 +
    // 72 = 200. A fourth byte that still asks for more is refused. On success at stands behind the
    // number.
    bool Variable(std::size_t& at, std::size_t end, std::uint32_t& value) const {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= end) return false;
            const std::uint8_t byte = midi_[at++];
            value = (value << 7) | (byte & 0x7Fu);
            if ((byte & 0x80u) == 0) return true;
        }
        return false;
    }

    // Collects the programs and banks of one track. Running out of data exactly between two events
    // counts as success, even without an end-of-track event.
    bool Track(std::size_t at, std::size_t end) {
        std::uint8_t status = 0;
        while (at < end) {
            std::uint32_t value = 0;
            if (!Variable(at, end, value) || at >= end) return false;  // the delta time
            // A byte without the top bit is already data, and the last status holds on (running
            // status): after 90 3C 40, the bytes 00 3E 40 are a delta time and another note-on.
            if (midi_[at] & 0x80u) status = midi_[at++];
            if (status == 0xFF) {
                if (at >= end) return false;
                const std::uint8_t type = midi_[at++];
                // Compared with what is left, not added to the position first, so that a large
                // length cannot wrap.
                if (!Variable(at, end, value) || value > end - at) return false;
                at += value;
                if (type == 0x2F) return true;  // the end of the track
                status = 0;                     // no running status across a meta event
            } else if (status == 0xF0 || status == 0xF7) {
                sawSystemExclusive_ = true;
                if (!Variable(at, end, value) || value > end - at) return false;
                at += value;
                status = 0;
            } else if (status >= 0x80 && status < 0xF0) {
                const int kind = status >> 4;
                // Program change and channel pressure carry one data byte, the other channel
                // messages two.
                const std::size_t bytes = (kind == 0xC || kind == 0xD) ? 1 : 2;
                if (end - at < bytes) return false;
                const int channel = status & 0x0F;
                if (kind == 0xC) {
                    programs_[channel].insert(midi_[at] & 0x7F);
                    // Stored at once, so that ProgramChanges still has the events read before a
                    // failure. Bank selects play no part in this set.
                    programChanges_.emplace(channel == kDrumChannel ? kDrumBank : 0, midi_[at] & 0x7F);
                }
                // Controller 0 is the bank select: B0 00 08 adds bank 8 to channel 0. Its fine
                // part, controller 32, is not taken into account.
                if (kind == 0xB && midi_[at] == 0) banks_[channel].insert(midi_[at + 1] & 0x7F);
                at += bytes;
            } else {
                return false;  // data without a status, or a system message inside a track
            }
        }
        return true;
    }

    const std::vector<std::uint8_t>& midi_;
    bool read_ = false;
    bool sawSystemExclusive_ = false;
    PresetSet programChanges_;
    // A channel without a program change plays program 0, so 0 is in each set from the start, and
    // likewise bank 0 below.
    std::array<std::set<int>, kChannels> programs_{
        {{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}}};
    std::array<std::set<int>, kChannels> banks_{
        {{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}}};
};

std::uint16_t Little16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }
std::uint32_t Little32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
// Keeps the low 16 bits of value; CopyZones writes its indices with this and checks afterwards
// that they fitted.
void Put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// No General MIDI font has preset data anywhere near this.
constexpr std::uint32_t kMaxPdtaBytes = 16U * 1024 * 1024;
// The generator that names a preset zone's instrument: its amount is an index into inst and has to
// follow when instruments are renumbered.
constexpr std::uint16_t kInstrumentGenerator = 41;

// One table of the preset data: its records, the last one the terminal record.
struct Table {
    // Borrowed from the body given to TrimPdta, which must stay alive and unchanged while the
    // table is used.
    const std::uint8_t* Data = nullptr;
    std::size_t Count = 0;
    std::size_t Size = 0;  // of a record
    const std::uint8_t* Record(std::size_t i) const { return Data + i * Size; }
};

// The tables in the order the format lays them down, with their record sizes.
constexpr std::array<std::pair<std::string_view, std::size_t>, 9> kTables{{{"phdr", 38},
                                                                           {"pbag", 4},
                                                                           {"pmod", 10},
                                                                           {"pgen", 4},
                                                                           {"inst", 22},
                                                                           {"ibag", 4},
                                                                           {"imod", 10},
                                                                           {"igen", 4},
                                                                           {"shdr", 46}}};
// TrimPdta fills its tables in the order of kTables and picks them by these values, so both lists
// must keep the same order.
enum TableIndex { kPhdr, kPbag, kPmod, kPgen, kInst, kIbag, kImod, kIgen, kShdr };

// The index at offset of every record of headers (the bag of a preset or an instrument, or the
// generator or modulator of a bag) rises, and the terminal record's is a record of into.
bool IndicesRise(const Table& headers, std::size_t offset, const Table& into) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < headers.Count; ++i) {
        const std::size_t index = Little16(headers.Record(i) + offset);
        // Equal neighbours pass, since a preset or a bag may be empty: 0, 2, 2, 5 is accepted, 0,
        // 3, 2 is not.
        if (index < last) return false;
        last = index;
    }
    // As the indices rise, testing the last one covers them all. CopyZones depends on this to read
    // record i + 1 without leaving the tables.
    return last < into.Count;
}

// The records from..to of table, added to out.
void Copy(const Table& table, std::size_t from, std::size_t to, std::vector<std::uint8_t>& out) {
    // The record at to is left out, so equal bounds add nothing.
    out.insert(out.end(), table.Record(from), table.Record(to));
}

// Zones of the headers kept (in their order), their bags renumbered, their generators and
// modulators copied; each generator goes through renumber. The terminal records close each table.
struct Zones {
    std::vector<std::uint8_t> Headers, Bags, Modulators, Generators;
};
// Needs tables that passed IndicesRise, and no terminal record in kept, as it reads the record
// after each kept one. If a preset with bags 4 and 5 is the only one kept, its header gets bag 0,
// its bags become 0 and 1, and the terminal header gets 2. On false, out is left partly filled.
template <typename Renumber>
bool CopyZones(const Table& headers, const std::vector<std::size_t>& kept, const Table& bags, const Table& modulators,
               const Table& generators, Renumber renumber, Zones& out) {
    // Records written so far, and so the index the next one will get.
    std::size_t bagCount = 0, modCount = 0, genCount = 0;
    auto addBag = [&](std::size_t mods, std::size_t gens) {
        std::uint8_t bag[4];
        // A bag holds its generator index first and its modulator index second.
        Put16(bag, static_cast<std::uint32_t>(gens));
        Put16(bag + 2, static_cast<std::uint32_t>(mods));
        out.Bags.insert(out.Bags.end(), bag, bag + 4);
    };
    auto addHeader = [&](std::size_t i) {
        const std::size_t at = out.Headers.size();
        Copy(headers, i, i + 1, out.Headers);
        // The bag index lies at byte 24 of a 38-byte preset header (38 - 14) and at byte 20 of a
        // 22-byte instrument header (22 - 2).
        Put16(out.Headers.data() + at + headers.Size - (headers.Size == 38 ? 14 : 2),
              static_cast<std::uint32_t>(bagCount));
    };
    for (const std::size_t i : kept) {
        addHeader(i);
        const std::size_t firstBag = Little16(headers.Record(i) + headers.Size - (headers.Size == 38 ? 14 : 2));
        // A header stores just its first bag. The end comes from the next record in the font,
        // whether that one is kept or not.
        const std::size_t endBag = Little16(headers.Record(i + 1) + headers.Size - (headers.Size == 38 ? 14 : 2));
        for (std::size_t bag = firstBag; bag < endBag; ++bag) {
            // Written before its records are counted, so that it carries the index of the first of
            // them.
            addBag(modCount, genCount);
            const std::size_t firstGen = Little16(bags.Record(bag)), endGen = Little16(bags.Record(bag + 1));
            const std::size_t firstMod = Little16(bags.Record(bag) + 2), endMod = Little16(bags.Record(bag + 1) + 2);
            for (std::size_t gen = firstGen; gen < endGen; ++gen) {
                // Renumbered in a copy, since the table points into the font's own data.
                std::uint8_t record[4];
                std::memcpy(record, generators.Record(gen), 4);
                if (!renumber(record)) return false;
                out.Generators.insert(out.Generators.end(), record, record + 4);
            }
            Copy(modulators, firstMod, endMod, out.Modulators);
            genCount += endGen - firstGen;
            modCount += endMod - firstMod;
            ++bagCount;
        }
    }
    // A table this long has more records than its 16-bit indices can count.
    if (bagCount > 0xFFFF || genCount > 0xFFFF || modCount > 0xFFFF) return false;
    // The closing header and bag point one past the last copied records, which is where the
    // closing modulator and generator are put next.
    addHeader(headers.Count - 1);
    addBag(modCount, genCount);
    Copy(modulators, modulators.Count - 1, modulators.Count, out.Modulators);
    Copy(generators, generators.Count - 1, generators.Count, out.Generators);
    return true;
}

// Adds no padding byte, which RIFF asks for after an odd size: the tables written here consist of
// whole records, and all record sizes in kTables are even.
void AppendChunk(std::vector<std::uint8_t>& out, std::string_view id, const std::vector<std::uint8_t>& body) {
    out.insert(out.end(), id.begin(), id.end());
    Append32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

// Checks the tables before it follows their indices, then picks presets, collects their
// instruments and writes the nine tables again. If no preset matches, that is not a failure: the
// preset and instrument tables then hold just their terminal records.
std::optional<std::vector<std::uint8_t>> TrimPdta(const std::vector<std::uint8_t>& body, const PresetSet& keep) {
    // body: the pdta LIST after its type.
    std::array<Table, 9> tables;
    std::size_t at = 0;
    for (std::size_t t = 0; t < kTables.size(); ++t) {
        if (body.size() - at < 8) return std::nullopt;
        if (std::string_view(reinterpret_cast<const char*>(body.data() + at), 4) != kTables[t].first)
            return std::nullopt;
        const std::uint32_t size = Little32(body.data() + at + 4);
        at += 8;
        // An empty table is refused because the terminal record is read without a further test. A
        // phdr of 114 bytes has 114 / 38 = 3 records: two presets and the terminal one.
        if (size > body.size() - at || size % kTables[t].second != 0 || size == 0) return std::nullopt;
        tables[t] = Table{body.data() + at, size / kTables[t].second, kTables[t].second};
        at += size;
    }
    if (at != body.size()) return std::nullopt;
    const Table& phdr = tables[kPhdr];
    const Table& inst = tables[kInst];
    // The bag index is at byte 24 of a preset and byte 20 of an instrument; in a bag, byte 0 has
    // the generator index and byte 2 the modulator index.
    if (!IndicesRise(phdr, 24, tables[kPbag]) || !IndicesRise(tables[kPbag], 0, tables[kPgen]) ||
        !IndicesRise(tables[kPbag], 2, tables[kPmod]) || !IndicesRise(inst, 20, tables[kIbag]) ||
        !IndicesRise(tables[kIbag], 0, tables[kIgen]) || !IndicesRise(tables[kIbag], 2, tables[kImod]))
        return std::nullopt;

    std::vector<std::size_t> presets;
    for (std::size_t i = 0; i + 1 < phdr.Count; ++i) {
        // The record has the program at byte 20 and the bank at byte 22, while the set's keys put
        // the bank first.
        const std::pair<int, int> key{Little16(phdr.Record(i) + 22), Little16(phdr.Record(i) + 20)};
        if (keep.contains(key)) presets.push_back(i);
    }
    // The instruments the kept presets use, in the font's order, and their new numbers.
    std::map<std::size_t, std::size_t> instruments;
    bool inRange = true;
    {
        const Table& pbag = tables[kPbag];
        const Table& pgen = tables[kPgen];
        for (const std::size_t i : presets) {
            for (std::size_t bag = Little16(phdr.Record(i) + 24); bag < Little16(phdr.Record(i + 1) + 24); ++bag) {
                for (std::size_t gen = Little16(pbag.Record(bag)); gen < Little16(pbag.Record(bag + 1)); ++gen) {
                    if (Little16(pgen.Record(gen)) != kInstrumentGenerator) continue;
                    const std::size_t instrument = Little16(pgen.Record(gen) + 2);
                    // IndicesRise does not look at generator amounts, so this index is tested
                    // here. It must name a real instrument, not the terminal record, since
                    // CopyZones reads the record after it.
                    if (instrument + 1 >= inst.Count) inRange = false;
                    instruments.emplace(instrument, 0);
                }
            }
        }
    }
    if (!inRange) return std::nullopt;
    std::vector<std::size_t> keptInstruments;
    for (auto& [old, renumbered] : instruments) {
        // The map is sorted by old number, so instruments 3 and 7 become 0 and 1, and one shared
        // by several presets is kept once.
        renumbered = keptInstruments.size();
        keptInstruments.push_back(old);
    }

    Zones presetZones, instrumentZones;
    auto renumberInstrument = [&](std::uint8_t* record) {
        // The lookup finds an entry for each of these: the same generators of the same presets
        // were walked to fill the map.
        if (Little16(record) == kInstrumentGenerator)
            Put16(record + 2, static_cast<std::uint32_t>(instruments.at(Little16(record + 2))));
        return true;
    };
    // Instrument generators stay as they are, since shdr is copied whole below and its numbering
    // does not change.
    auto sameSample = [](std::uint8_t*) { return true; };
    if (!CopyZones(phdr, presets, tables[kPbag], tables[kPmod], tables[kPgen], renumberInstrument, presetZones) ||
        !CopyZones(inst, keptInstruments, tables[kIbag], tables[kImod], tables[kIgen], sameSample, instrumentZones))
        return std::nullopt;

    // The four zeros are the list's size, filled in at the end when it is known.
    std::vector<std::uint8_t> pdta{'L', 'I', 'S', 'T', 0, 0, 0, 0, 'p', 'd', 't', 'a'};
    AppendChunk(pdta, "phdr", presetZones.Headers);
    AppendChunk(pdta, "pbag", presetZones.Bags);
    AppendChunk(pdta, "pmod", presetZones.Modulators);
    AppendChunk(pdta, "pgen", presetZones.Generators);
    AppendChunk(pdta, "inst", instrumentZones.Headers);
    AppendChunk(pdta, "ibag", instrumentZones.Bags);
    AppendChunk(pdta, "imod", instrumentZones.Modulators);
    AppendChunk(pdta, "igen", instrumentZones.Generators);
    std::vector<std::uint8_t> shdr;
    Copy(tables[kShdr], 0, tables[kShdr].Count, shdr);
    AppendChunk(pdta, "shdr", shdr);
    const auto size = static_cast<std::uint32_t>(pdta.size() - 8);
    for (int i = 0; i < 4; ++i) pdta[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    return pdta;
}

}  // namespace

std::optional<PresetSet> PresetsTheTuneCanSelect(const std::vector<std::uint8_t>& midi) {
    return MidiReader(midi).Presets();
}

PresetSet ProgramChangesOf(const std::vector<std::uint8_t>& midi) { return MidiReader(midi).ProgramChanges(); }

// Gives nothing when a read fails, the chunks do not fit the file, or the preset data is absent,
// too large or inconsistent. Bytes after the RIFF chunk are tolerated and do not reach the result.
std::optional<TrimmedSoundFont> TrimSoundFont(const ReadAt& read, std::uint64_t fileSize, const PresetSet& keep) {
    std::uint8_t header[12];
    if (fileSize < sizeof header || !read(0, sizeof header, header)) return std::nullopt;
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "sfbk", 4) != 0) return std::nullopt;
    const std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(Little32(header + 4));
    if (riffEnd > fileSize) return std::nullopt;
    // The top-level chunks, up to the preset data, which must be the last.
    std::uint64_t at = sizeof header;
    // Twelve bytes cover a chunk's head and the type of a list, so one read is enough to recognise
    // the preset data.
    while (at + 12 <= riffEnd) {
        std::uint8_t chunk[12];
        if (!read(at, sizeof chunk, chunk)) return std::nullopt;
        const std::uint32_t size = Little32(chunk + 4);
        // An odd-sized chunk is followed by a padding byte: size 5 takes 8 + 5 + 1 = 14 bytes.
        const std::uint64_t end = at + 8 + size + (size & 1U);
        if (end > riffEnd) return std::nullopt;
        if (std::memcmp(chunk, "LIST", 4) == 0 && size >= 4 && std::memcmp(chunk + 8, "pdta", 4) == 0) {
            // The result ends with the new preset data, so a chunk behind the old one would be
            // lost. The size limit comes before the allocation it bounds.
            if (end != riffEnd || size > kMaxPdtaBytes) return std::nullopt;
            std::vector<std::uint8_t> body(size - 4);
            if (!body.empty() && !read(at + 12, body.size(), body.data())) return std::nullopt;
            std::optional<std::vector<std::uint8_t>> pdta = TrimPdta(body, keep);
            if (!pdta) return std::nullopt;
            // With the preset data at 1000 and 500 new bytes, the file is 1500 long and its RIFF
            // size 1492.
            const std::uint64_t riffSize = at + pdta->size() - 8;
            if (riffSize > 0xFFFFFFFFULL) return std::nullopt;
            return TrimmedSoundFont{at, static_cast<std::uint32_t>(riffSize), std::move(*pdta)};
        }
        at = end;
    }
    return std::nullopt;
}

std::optional<TrimmedSoundFont> TrimSoundFont(std::span<const std::uint8_t> file, const PresetSet& keep) {
    return TrimSoundFont(
        [file](std::uint64_t offset, std::size_t bytes, std::uint8_t* out) {
            // The second test subtracts, which the first has made possible, so that offset + bytes
            // cannot wrap.
            if (offset > file.size() || bytes > file.size() - offset) return false;
            std::memcpy(out, file.data() + offset, bytes);
            return true;
        },
        file.size(), keep);
}

std::optional<TrimmedSoundFont> TrimSoundFontFile(const std::string& path, const PresetSet& keep) {
    // The pointer closes the file on each way out; a null one is left alone.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return std::nullopt;
    const long size = std::ftell(file.get());
    if (size < 0) return std::nullopt;
    return TrimSoundFont(
        [&file](std::uint64_t offset, std::size_t bytes, std::uint8_t* out) {
            // Seeks before each read, so a read does not depend on where the one before it
            // stopped.
            return std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) == 0 &&
                   std::fread(out, 1, bytes, file.get()) == bytes;
        },
        static_cast<std::uint64_t>(size), keep);
}

// Reads a range of the trimmed file as if it lay on disk; a range past its end fails as a whole
// instead of coming back short. readFile must read the same font that was trimmed.
bool ReadTrimmed(const TrimmedSoundFont& font, const ReadAt& readFile, std::uint64_t offset, std::size_t bytes,
                 std::uint8_t* out) {
    if (offset > font.Size() || bytes > font.Size() - offset) return false;
    if (offset < font.KeptBytes) {
        // A range across the border is split: with 1000 bytes kept, 30 bytes from 990 are 10 from
        // the file and 20 from the start of Pdta.
        const std::size_t fromFile = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, font.KeptBytes - offset));
        if (!readFile(offset, fromFile, out)) return false;
        // The RIFF chunk's size, where the part read covers it.
        std::uint8_t size[4];
        for (int i = 0; i < 4; ++i) size[i] = static_cast<std::uint8_t>(font.RiffSize >> (8 * i));
        for (std::uint64_t i = 4; i < 8; ++i) {
            // A read of 4 bytes from offset 6 gets the size's last two bytes in out[0] and out[1].
            if (i >= offset && i < offset + fromFile) out[i - offset] = size[i - 4];
        }
        offset += fromFile;
        out += fromFile;
        bytes -= fromFile;
    }
    // After a split, offset equals KeptBytes, so the copy starts at the first byte of Pdta.
    if (bytes > 0) std::memcpy(out, font.Pdta.data() + (offset - font.KeptBytes), bytes);
    return true;
}

}  // namespace tabulox::sound
