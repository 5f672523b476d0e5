/*
 * Builds a small sound font and short MIDI tunes in memory and checks that trimming the font to a
 * tune's presets leaves consistent tables and the same sound. Pdta and Font write the fixture,
 * TrimSoundFont and Whole turn it into the trimmed bytes, and Tables, Names and Amounts take those
 * apart for comparison. The damage tests patch the fixture at offsets worked out from its table
 * sizes, so the layout in Pdta and those offsets have to change together. The playing tests run
 * tunes through Synthesizer and compare samples for equality.
 */
#include "sound_font_trim.h"
#include "synthesizer.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tabulox::sound {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::TempFolder;

// Low byte first, as RIFF stores numbers: Put(out, 0x0502, 2) appends 02 05. bytes may be 4 at
// most, or the shift would reach the width of value.
void Put(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// The field is 20 bytes whatever the name: a shorter one is padded with zeros, a longer one cut,
// so records keep their fixed size.
void PutName(Bytes& out, std::string_view name) {
    for (std::size_t i = 0; i < 20; ++i) out.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
}
// RIFF wants a pad byte after a chunk of odd size. None is written here, so body has to be of even
// size, as the fixture's chunks are.
void PutChunk(Bytes& out, std::string_view id, const Bytes& body) {
    out.insert(out.end(), id.begin(), id.end());
    Put(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}
// The reverse of Put, from the highest byte down. at() throws past the end, so a table that is too
// short fails the test instead of giving stray memory.
std::uint32_t Get(const Bytes& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | data.at(at + static_cast<std::size_t>(i));
    return value;
}

// SoundFont 2 generator numbers: the first two link a preset zone to its instrument and an
// instrument zone to its sample; the third is the target of the modulators.
constexpr std::uint16_t kInstrument = 41;
constexpr std::uint16_t kSampleId = 53;
constexpr std::uint16_t kAttenuation = 48;

// Instruments holds indices into kInstruments. Pdta writes them unchecked, so a wrong index makes
// a broken font.
struct Preset {
    std::string Name;
    int Bank, Program;
    std::vector<int> Instruments;  // one zone each
};
struct Instrument {
    std::string Name;
    std::vector<int> Samples;  // one zone each
};

// A small SoundFont 2 file: four presets on four instruments of three samples, each preset zone
// with a modulator.
// phdr: Piano (0,0) -> Piano; Five (0,5) -> Snare; Drums (128,0) -> Kick, Snare; Seven (0,7) -> Unused.
const std::vector<Preset> kPresets{
    {"Piano", 0, 0, {0}}, {"Five", 0, 5, {2}}, {"Drums", 128, 0, {1, 2}}, {"Seven", 0, 7, {3}}};
const std::vector<Instrument> kInstruments{{"Piano", {0}}, {"Kick", {1}}, {"Snare", {2}}, {"Unused", {0, 2}}};
constexpr int kSamples = 3;
// Pdta's sample headers and Font's sample data both count 46 silent frames after these; the two
// must agree.
constexpr int kSampleFrames = 400;

Bytes Pdta() {
    Bytes phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
    // Counts of the records written so far. A header or bag stores them before its own records are
    // added, so it points at its first one: the four presets get the bag indices 0, 1, 2 and 4,
    // and the terminal record gets 5.
    int bags = 0, gens = 0, mods = 0;
    for (const Preset& preset : kPresets) {
        // A preset header takes 38 bytes, with the bag index at offset 24, where the tests read
        // and patch it.
        PutName(phdr, preset.Name);
        Put(phdr, static_cast<std::uint32_t>(preset.Program), 2);
        Put(phdr, static_cast<std::uint32_t>(preset.Bank), 2);
        Put(phdr, static_cast<std::uint32_t>(bags), 2);
        Put(phdr, 0, 4), Put(phdr, 0, 4), Put(phdr, 0, 4);
        for (const int instrument : preset.Instruments) {
            Put(pbag, static_cast<std::uint32_t>(gens), 2), Put(pbag, static_cast<std::uint32_t>(mods), 2);
            // velocity to attenuation, by an amount that tells the preset
            Put(pmod, 0x0502, 2), Put(pmod, kAttenuation, 2),
                Put(pmod, static_cast<std::uint32_t>(100 + preset.Program), 2);
            Put(pmod, 0, 2), Put(pmod, 0, 2);
            Put(pgen, kInstrument, 2), Put(pgen, static_cast<std::uint32_t>(instrument), 2);
            ++bags, ++gens, ++mods;
        }
    }
    // A preset's zones end where the next record's begin, so the last preset needs a record after
    // it. The other tables close with a terminal record too; the last bag here holds generator 5
    // and modulator 5.
    PutName(phdr, "EOP");
    Put(phdr, 0, 2), Put(phdr, 0, 2), Put(phdr, static_cast<std::uint32_t>(bags), 2);
    Put(phdr, 0, 4), Put(phdr, 0, 4), Put(phdr, 0, 4);
    Put(pbag, static_cast<std::uint32_t>(gens), 2), Put(pbag, static_cast<std::uint32_t>(mods), 2);
    Put(pmod, 0, 4), Put(pmod, 0, 4), Put(pmod, 0, 2);
    Put(pgen, 0, 4);
    // ibag and igen are indexed apart from pbag and pgen, so counting starts again. The
    // instruments have no modulators, so their modulator index stays 0.
    bags = gens = 0;
    for (const Instrument& instrument : kInstruments) {
        PutName(inst, instrument.Name);
        Put(inst, static_cast<std::uint32_t>(bags), 2);
        for (const int sample : instrument.Samples) {
            Put(ibag, static_cast<std::uint32_t>(gens), 2), Put(ibag, 0, 2);
            Put(igen, kSampleId, 2), Put(igen, static_cast<std::uint32_t>(sample), 2);
            ++bags, ++gens;
        }
    }
    PutName(inst, "EOI");
    Put(inst, static_cast<std::uint32_t>(bags), 2);
    Put(ibag, static_cast<std::uint32_t>(gens), 2), Put(ibag, 0, 2);
    Put(imod, 0, 4), Put(imod, 0, 4), Put(imod, 0, 2);
    Put(igen, 0, 4);
    for (int sample = 0; sample <= kSamples; ++sample) {
        const bool last = sample == kSamples;
        PutName(shdr, last ? "EOS" : "Sample" + std::to_string(sample));
        // Positions count frames, not bytes. Sample 1 runs from 446 to 846 and loops from 454 to
        // 838.
        const auto start = static_cast<std::uint32_t>(sample * (kSampleFrames + 46));
        Put(shdr, last ? 0 : start, 4), Put(shdr, last ? 0 : start + kSampleFrames, 4);
        Put(shdr, last ? 0 : start + 8, 4), Put(shdr, last ? 0 : start + kSampleFrames - 8, 4);
        Put(shdr, last ? 0 : 22050, 4);
        shdr.push_back(last ? 0 : static_cast<std::uint8_t>(60 + sample)), shdr.push_back(0);
        Put(shdr, 0, 2), Put(shdr, last ? 0 : 1, 2);  // link, mono
    }
    Bytes pdta{'p', 'd', 't', 'a'};
    PutChunk(pdta, "phdr", phdr), PutChunk(pdta, "pbag", pbag), PutChunk(pdta, "pmod", pmod);
    PutChunk(pdta, "pgen", pgen), PutChunk(pdta, "inst", inst), PutChunk(pdta, "ibag", ibag);
    PutChunk(pdta, "imod", imod), PutChunk(pdta, "igen", igen), PutChunk(pdta, "shdr", shdr);
    return pdta;
}

// The bytes of after go inside the RIFF body, so the RIFF size counts them and a test with them
// checks the order of chunks, not a wrong size.
Bytes Font(const Bytes& pdta = Pdta(), const Bytes& after = {}) {
    Bytes info{'I', 'N', 'F', 'O'};
    Bytes version;
    Put(version, 2, 2), Put(version, 1, 2);
    PutChunk(info, "ifil", version);
    PutChunk(info, "isng", Bytes{'E', 'M', 'U', '8', '0', '0', '0', 0});
    PutChunk(info, "INAM", Bytes{'T', 'e', 's', 't', 0, 0});
    Bytes sdta{'s', 'd', 't', 'a'};
    Bytes samples;
    for (int sample = 0; sample < kSamples; ++sample) {
        // The samples are sines at 0.3, 0.6 and 0.9 radians a frame, so they can be told apart by
        // their sound. The cast to unsigned 16 bits keeps the bit pattern of negative values for
        // Put.
        for (int i = 0; i < kSampleFrames; ++i)
            Put(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.3 * (sample + 1)))),
                2);
        for (int i = 0; i < 46; ++i) Put(samples, 0, 2);
    }
    PutChunk(sdta, "smpl", samples);
    Bytes body{'s', 'f', 'b', 'k'};
    PutChunk(body, "LIST", info), PutChunk(body, "LIST", sdta), PutChunk(body, "LIST", pdta);
    body.insert(body.end(), after.begin(), after.end());
    Bytes file;
    PutChunk(file, "RIFF", body);
    return file;
}

// The trimmed font as FluidSynth reads it.
Bytes Whole(const Bytes& file, const TrimmedSoundFont& trimmed) {
    Bytes out(trimmed.Size());
    // The callback checks no bounds and reports no failure, so a range past the end of the font is
    // an outside read that a sanitizer run can show.
    const ReadAt read = [&file](std::uint64_t offset, std::size_t bytes, std::uint8_t* to) {
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), bytes, to);
        return true;
    };
    EXPECT_TRUE(ReadTrimmed(trimmed, read, 0, out.size(), out.data()));
    return out;
}

// The tables of a font's preset data by their names.
std::map<std::string, Bytes> Tables(const Bytes& file) {
    std::map<std::string, Bytes> tables;
    // 12 passes the RIFF id, its size and the form type. In a LIST chunk the type is at offset 8
    // and the first table at 12.
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::uint32_t size = Get(file, at + 4, 4);
        if (std::string_view(reinterpret_cast<const char*>(&file[at + 8]), 4) == "pdta") {
            for (std::size_t sub = at + 12; sub + 8 <= at + 8 + size;) {
                const std::uint32_t bytes = Get(file, sub + 4, 4);
                tables[std::string(reinterpret_cast<const char*>(&file[sub]), 4)] =
                    Bytes(file.begin() + static_cast<std::ptrdiff_t>(sub + 8),
                          file.begin() + static_cast<std::ptrdiff_t>(sub + 8 + bytes));
                sub += 8 + bytes;
            }
        }
        // Chunks start at even offsets, so an odd size has a pad byte after it: a size of 5 moves
        // on by 14.
        at += 8 + size + (size & 1);
    }
    return tables;
}

// A table with just its terminal record gives no names. The cap of 20 is for a name that fills its
// field without a closing zero.
std::vector<std::string> Names(const Bytes& table, std::size_t recordSize) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at + recordSize < table.size(); at += recordSize)  // not the terminal record
        names.emplace_back(reinterpret_cast<const char*>(&table[at]),
                           std::min<std::size_t>(std::strlen(reinterpret_cast<const char*>(&table[at])), 20));
    return names;
}

// The amounts of the generators oper in a table of generators, terminal record left out.
std::vector<int> Amounts(const Bytes& generators, std::uint16_t oper) {
    std::vector<int> amounts;
    for (std::size_t at = 0; at + 4 < generators.size(); at += 4)
        if (Get(generators, at, 2) == oper) amounts.push_back(static_cast<int>(Get(generators, at + 2, 2)));
    return amounts;
}

// Keep holds pairs with the bank first: {128, 0} is Drums. The expected lists follow the order of
// the font's tables, not that of Keep.
struct TrimCase {
    const char* What;
    PresetSet Keep;
    std::vector<std::string> Presets;
    std::vector<std::string> Instruments;
    std::vector<int> InstrumentsOfPresetZones;  // renumbered
    std::vector<int> SamplesOfInstrumentZones;  // as in the font
    std::vector<int> ModulatorAmounts;
};

TEST(SoundFontTrimTest, KeepsTheWantedPresetsAndTheInstrumentsTheyUse) {
    // In the shared case Kick and Snare, 1 and 2 in the font, become 0 and 1. Five uses Snare and
    // Drums uses Kick and Snare, which gives {1, 0, 1}. Sample numbers stay as they were because
    // the sample headers are not trimmed.
    const std::vector<TrimCase> cases{
        {"one preset", {{0, 5}}, {"Five"}, {"Snare"}, {0}, {2}, {105}},
        {"the drum kit, two zones", {{128, 0}}, {"Drums"}, {"Kick", "Snare"}, {0, 1}, {1, 2}, {100, 100}},
        {"an instrument shared",
         {{0, 5}, {128, 0}},
         {"Five", "Drums"},
         {"Kick", "Snare"},
         {1, 0, 1},
         {1, 2},
         {105, 100, 100}},
        {"presets the font lacks", {{0, 5}, {3, 3}, {0, 99}}, {"Five"}, {"Snare"}, {0}, {2}, {105}},
        {"all of them",
         {{0, 0}, {0, 5}, {128, 0}, {0, 7}},
         {"Piano", "Five", "Drums", "Seven"},
         {"Piano", "Kick", "Snare", "Unused"},
         {0, 2, 1, 2, 3},
         {0, 1, 2, 0, 2},
         {100, 105, 100, 100, 107}},
        {"none", {}, {}, {}, {}, {}, {}},
    };
    const Bytes file = Font();
    const std::map<std::string, Bytes> original = Tables(file);
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::optional<TrimmedSoundFont> trimmed = TrimSoundFont(file, c.Keep);
        ASSERT_TRUE(trimmed);
        const Bytes result = Whole(file, *trimmed);
        // The samples and all before them stay where they are; the RIFF size fits the new file.
        EXPECT_TRUE(std::equal(file.begin() + 8, file.begin() + static_cast<std::ptrdiff_t>(trimmed->KeptBytes),
                               result.begin() + 8));
        EXPECT_EQ(Get(result, 4, 4) + 8, result.size());
        std::map<std::string, Bytes> tables = Tables(result);
        EXPECT_EQ(Names(tables["phdr"], 38), c.Presets);
        EXPECT_EQ(Names(tables["inst"], 22), c.Instruments);
        EXPECT_EQ(Amounts(tables["pgen"], kInstrument), c.InstrumentsOfPresetZones);
        EXPECT_EQ(Amounts(tables["igen"], kSampleId), c.SamplesOfInstrumentZones);
        std::vector<int> modulators;
        // A modulator is 10 bytes with its amount at offset 4. The fixture sets that to 100 plus
        // the program, so 105 belongs to Five; Piano and Drums share 100.
        for (std::size_t at = 0; at + 10 < tables["pmod"].size(); at += 10)
            modulators.push_back(static_cast<int>(Get(tables["pmod"], at + 4, 2)));
        EXPECT_EQ(modulators, c.ModulatorAmounts);
        // Sample headers hold positions in the sample data, which does not move, so they have to
        // come through unchanged.
        EXPECT_EQ(tables["shdr"], original.at("shdr"));
        // Each table ends in its terminal record, whose index counts the records before it.
        const std::size_t presetZones = c.InstrumentsOfPresetZones.size();
        // The fixture gives each preset zone one generator and one modulator, so the number of
        // zones is also the expected value of both indices in the last bag. With nothing kept, all
        // three are 0.
        EXPECT_EQ(Get(tables["phdr"], tables["phdr"].size() - 38 + 24, 2), presetZones);
        EXPECT_EQ(tables["pbag"].size(), 4 * (presetZones + 1));
        EXPECT_EQ(Get(tables["pbag"], tables["pbag"].size() - 4, 2), presetZones);
        EXPECT_EQ(Get(tables["pbag"], tables["pbag"].size() - 2, 2), presetZones);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&tables["phdr"][tables["phdr"].size() - 38])), "EOP");
        const std::size_t instrumentZones = c.SamplesOfInstrumentZones.size();
        // The bag index is the last field of the 22-byte record. An instrument zone has one
        // generator, so ibag and igen are equally long.
        EXPECT_EQ(Get(tables["inst"], tables["inst"].size() - 2, 2), instrumentZones);
        EXPECT_EQ(tables["ibag"].size(), 4 * (instrumentZones + 1));
        EXPECT_EQ(tables["igen"].size(), 4 * (instrumentZones + 1));
    }
}

// Patches the byte at offset of the fixture.
Bytes With(Bytes file, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    // file is a copy, so the fixture stays good for the next case. Bytes are overwritten, not
    // inserted, so the patch has to fit within the file.
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    return file;
}

TEST(SoundFontTrimTest, AFontLaidOutOtherwiseIsLeftToBeReadWhole) {
    const Bytes good = Font();
    const std::map<std::string, Bytes> tables = Tables(good);
    // Where the preset data's tables start in the fixture.
    const std::size_t pdta = good.size() - Pdta().size() - 8;
    // pdta is where the last LIST header starts; 12 passes that header and the list type, 8 the
    // header of phdr. These offsets point at a table's first record, so its size lies 4 bytes
    // before and its id 8 bytes before.
    const std::size_t phdr = pdta + 12 + 8;
    const std::size_t pbag = phdr + tables.at("phdr").size() + 8;
    const std::size_t pgen = pbag + tables.at("pbag").size() + 8 + tables.at("pmod").size() + 8;
    Bytes truncated(good.begin(), good.end() - 10);
    Bytes junkAfter = Font(Pdta(), Bytes{'j', 'u', 'n', 'k', 2, 0, 0, 0, 0, 0});
    // Record 4 of phdr is the terminal one, whose index 200 is beyond the 5 zones. Record 1 is
    // Five, whose index 3 comes above the 2 of Drums after it. pgen + 2 is the instrument of
    // Piano's zone, where 9 is beyond the 4 there are. The size 0xFFFFFFF0 would wrap if the
    // chunk's offset were added in 32 bits.
    const struct {
        const char* What;
        Bytes File;
    } cases[] = {
        {"cut short", truncated},
        {"not a sound font", With(good, 8, {'s', 'f', 'b', 'x'})},
        {"not RIFF", With(good, 0, {'R', 'I', 'F', 'X'})},
        {"the RIFF size beyond the file", With(good, 4, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"the preset data not last", junkAfter},
        {"the preset data's size beyond the file", With(good, pdta + 4, {0xF0, 0xFF, 0xFF, 0xFF})},
        {"a table's size no whole number of records", With(good, phdr - 4, {37, 0, 0, 0})},
        {"a table missing", With(good, pbag - 8, {'p', 'b', 'a', 'x'})},
        {"a preset's bags beyond the table", With(good, phdr + 4 * 38 + 24, {200, 0})},
        {"bags out of order", With(good, phdr + 1 * 38 + 24, {3, 0})},
        {"an instrument beyond the table", With(good, pgen + 2, {9, 0})},
        {"empty", Bytes{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(TrimSoundFont(c.File, {{0, 0}, {0, 5}, {128, 0}}));
    }
    // The unpatched font has to be accepted, or the refusals above would prove nothing.
    EXPECT_TRUE(TrimSoundFont(good, {{0, 0}}));
}

TEST(SoundFontTrimTest, AnyDamagedByteOrLengthFallsBackOrTrimsWithoutReadingOutside) {
    // Run under the address sanitizer, this is where a read out of bounds would show.
    const Bytes good = Font();
    // The RIFF size still gives the full length, so a shorter file has to be refused, down to the
    // empty one.
    for (std::size_t length = 0; length < good.size(); length += 7) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(TrimSoundFont(cut, {{0, 0}}));
    }
    const std::size_t pdta = good.size() - Pdta().size() - 8;
    for (std::size_t at = pdta; at < good.size(); ++at) {
        // A value may equal the byte already there or change just a name, so both outcomes are
        // allowed. After a trim, Whole runs the reads too and the RIFF size has to match. 8ULL
        // makes the sum 64 bits wide, so it can't wrap.
        for (const int value : {0x00, 0x01, 0x80, 0xFF}) {
            const Bytes damaged = With(good, at, {static_cast<std::uint8_t>(value)});
            if (const std::optional<TrimmedSoundFont> trimmed = TrimSoundFont(damaged, {{0, 0}, {128, 0}})) {
                EXPECT_EQ(trimmed->Size(), Get(Whole(damaged, *trimmed), 4, 4) + 8ULL);
            }
        }
    }
}

// A format-0 MIDI file of one track of the events given (each with a delta time of 0).
Bytes Midi(const Bytes& events) {
    // events has to bring its own delta times; the end-of-track event is added here.
    Bytes track = events;
    track.insert(track.end(), {0, 0xFF, 0x2F, 0});
    Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    // MIDI stores lengths high byte first, so Put does not fit: 12 bytes of track are written as
    // 0, 0, 0, 12.
    for (int i = 3; i >= 0; --i) file.push_back(static_cast<std::uint8_t>(track.size() >> (8 * i)));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

TEST(SoundFontTrimTest, TheTuneSelectsItsProgramsBanksAndTheSubstitutes) {
    // What is kept even for a tune that selects nothing: program 0 in bank 0 and in the drum bank,
    // 128.
    const PresetSet reset{{0, 0}, {128, 0}};
    auto with = [&reset](PresetSet more) {
        more.insert(reset.begin(), reset.end());
        return more;
    };
    // Presets: all the tune can select, or none when the file is not read to its end. Programs:
    // what its program changes select, as far as the file could be read.
    const struct {
        const char* What;
        Bytes Midi;
        std::optional<PresetSet> Presets;
        PresetSet Programs;
    } cases[] = {
        {"notes only", Midi({0, 0x90, 60, 100, 10, 0x80, 60, 0}), reset, {}},
        {"program changes",
         Midi({0, 0xC0, 11, 0, 0xC1, 4, 0, 0x91, 60, 100}),
         with({{0, 11}, {0, 4}}),
         {{0, 11}, {0, 4}}},
        {"running status", Midi({0, 0xC2, 33, 0, 34}), with({{0, 33}, {0, 34}}), {{0, 33}, {0, 34}}},
        {"the drum channel", Midi({0, 0xC9, 25}), with({{128, 25}, {0, 25}}), {{128, 25}}},
        {"a bank select, its program kept in bank 0 as well",
         Midi({0, 0xB0, 0, 8, 0, 0xC0, 11}),
         with({{0, 11}, {8, 11}, {8, 0}}),
         {{0, 11}}},
        {"system exclusive", Midi({0, 0xF0, 3, 0x7E, 0x7F, 0xF7}), std::nullopt, {}},
        {"system exclusive, then a program", Midi({0, 0xF0, 3, 0x7E, 0x7F, 0xF7, 0, 0xC0, 7}), std::nullopt, {{0, 7}}},
        {"cut in an event",
         Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 2, 0, 0xC0},
         std::nullopt,
         {}},
        {"a program, then cut in an event",
         Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 5, 0, 0xC0, 5, 0, 0x90},
         std::nullopt,
         {{0, 5}}},
        {"a track longer than the file",
         Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 1, 0, 0},
         std::nullopt,
         {}},
        {"data without a status", Midi({0, 60, 100}), std::nullopt, {}},
        {"not MIDI", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt, {}},
    };
    // In the bank case, bank 8 arrives while the program is still 0, hence {8, 0}; program 11 then
    // adds {8, 11} and its substitute {0, 11}. The drum channel's program 25 counts for bank 128,
    // with {0, 25} as substitute. nullopt is not the same as an empty set: it means the presets
    // are unknown, even where a program was found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(PresetsTheTuneCanSelect(c.Midi), c.Presets);
        EXPECT_EQ(ProgramChangesOf(c.Midi), c.Programs);
    }
}

// Renders the tune until its notes have died away (or a minute of sound).
std::vector<std::int16_t> Render(Synthesizer& synthesizer, const Bytes& midi) {
    std::string error;
    EXPECT_TRUE(synthesizer.Start(midi, error)) << error;
    std::vector<std::int16_t> sound;
    // Stereo, so 1024 frames take 2048 values. The block count below bounds the loop for a tune
    // that never fades.
    std::vector<std::int16_t> buffer(2 * 1024);
    for (int block = 0; block < 60 * Synthesizer::kRate / 1024 && !synthesizer.Faded(); ++block) {
        synthesizer.Render(buffer.data(), 1024);
        sound.insert(sound.end(), buffer.begin(), buffer.end());
    }
    synthesizer.Stop();
    return sound;
}

// Two silent renderings would be equal too, so the tests check loudness beside equality. abs works
// on int here, so -32768 does not overflow.
bool Loud(const std::vector<std::int16_t>& sound) {
    return std::any_of(sound.begin(), sound.end(), [](std::int16_t value) { return std::abs(value) > 1000; });
}

TEST(SoundFontTrimTest, FluidSynthReadsTheTrimmedFixtureWithTheTunesPresetsOnly) {
    TempFolder folder;
    const std::string path = folder / "small.sf2";
    const Bytes file = Font();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Load reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Program 5, then a note held for 0x60 = 96 ticks, which is one quarter note at the division
    // Midi writes.
    const Bytes tune = Midi({0, 0xC0, 5, 0, 0x90, 60, 120, 0x60, 0x80, 60, 0});
    std::string error;

    Synthesizer whole, trimmed, notMidi;
    ASSERT_TRUE(whole.Load(path, {}, error)) << error;
    ASSERT_TRUE(trimmed.Load(path, tune, error)) << error;
    ASSERT_TRUE(notMidi.Load(path, Bytes{'n', 'o'}, error)) << error;
    // An empty tune and one that is not MIDI both leave the font whole, with its four presets.
    EXPECT_EQ(whole.PresetCount(), 4);
    EXPECT_EQ(trimmed.PresetCount(), 3);  // Piano and Drums for the reset, and Five
    EXPECT_EQ(notMidi.PresetCount(), 4);
    const std::vector<std::int16_t> sound = Render(trimmed, tune);
    EXPECT_TRUE(Loud(sound));
    // Both synthesizers play the same tunes in the same order, so neither carries state from a
    // tune the other has not played.
    EXPECT_EQ(sound, Render(whole, tune));

    // A tune with a preset the font was not read with has it read again, with that preset.
    const Bytes seven = Midi({0, 0xC0, 7, 0, 0x90, 60, 120, 0x60, 0x80, 60, 0});
    // There is no second Load: handing the tune to Start through Render is enough. The count stays
    // at 3, so Five has made way for Seven.
    const std::vector<std::int16_t> sevenSound = Render(trimmed, seven);
    EXPECT_EQ(trimmed.PresetCount(), 3);  // Piano, Drums, Seven
    EXPECT_TRUE(Loud(sevenSound));
    EXPECT_EQ(sevenSound, Render(whole, seven));
}

Bytes ReadAll(const std::filesystem::path& path) {
    // A file that can't be opened gives an empty result, not an error.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SoundFontTrimTest, TheSystemFontPlaysTheDrillTuneTrimmedAsWhole) {
    const std::string font = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "no " << font;
    const Bytes tune = ReadAll(test::SoundsFolder() / "mult.mid");
    std::string error;
    Synthesizer whole, trimmed;
    ASSERT_TRUE(whole.Load(font, {}, error)) << error;
    ASSERT_TRUE(trimmed.Load(font, tune, error)) << error;
    EXPECT_GT(whole.PresetCount(), 100);
    // An empty tune would load the font whole, so this also fails when mult.mid could not be read.
    EXPECT_LT(trimmed.PresetCount(), 10);
    EXPECT_GE(trimmed.PresetCount(), 5);  // the tune's four and the reset piano
    const std::vector<std::int16_t> sound = Render(trimmed, tune);
    EXPECT_TRUE(Loud(sound));
    // With two values a frame this is more than 40 seconds of sound, which still fits in the
    // minute Render allows.
    EXPECT_GT(sound.size(), 2U * 40 * Synthesizer::kRate);
    EXPECT_EQ(sound, Render(whole, tune));
}

}  // namespace
}  // namespace tabulox::sound
