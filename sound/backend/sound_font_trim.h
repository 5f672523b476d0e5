#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tabulox::sound {

// (bank, program) pairs of a General MIDI sound font's presets.
using PresetSet = std::set<std::pair<int, int>>;

// Every preset FluidSynth may select while it plays the MIDI file in midi, with its own
// substitutes for presets a font lacks: each channel's bank selects and program changes (a
// channel's reset program 0 and bank 0 among them), bank 128 on the drum channel, bank 0 for each
// program, and the reset presets 0 of banks 0 and 128 that every channel starts with. Nothing
// when the file is not a MIDI file read here to its end, or carries system exclusive messages
// (they may make any channel a drum channel): such a tune needs the whole font.
std::optional<PresetSet> PresetsTheTuneCanSelect(const std::vector<std::uint8_t>& midi);
// The presets the tune's program changes select: bank 128 on the drum channel, 0 elsewhere. Those
// read up to where a file stops making sense, when it does.
PresetSet ProgramChangesOf(const std::vector<std::uint8_t>& midi);

// A SoundFont 2 file as FluidSynth is given it when only some presets are wanted: the real
// file's bytes up to its preset data (the RIFF header with a new size, the INFO and the samples,
// left where they are), followed by preset data that holds the wanted presets only, with just the
// instruments they use. The sample headers stay whole, so every sample keeps its number.
struct TrimmedSoundFont {
    std::uint64_t KeptBytes = 0;     // of the real file, from its start; the preset data's offset there
    std::uint32_t RiffSize = 0;      // stands at offset 4 instead of the file's own
    std::vector<std::uint8_t> Pdta;  // the "LIST" chunk of type "pdta", its header included
    std::uint64_t Size() const { return KeptBytes + Pdta.size(); }
};

// Reads bytes at offset of the file into out; false when it cannot read them all.
using ReadAt = std::function<bool(std::uint64_t offset, std::size_t bytes, std::uint8_t* out)>;

// The trimmed font of the file of fileSize bytes, keeping the presets in keep. Nothing when the
// file is not laid out as this expects (a SoundFont 2 "sfbk" whose last chunk is its preset data,
// every table whole and every index in range): the caller then loads the file as it is.
std::optional<TrimmedSoundFont> TrimSoundFont(const ReadAt& read, std::uint64_t fileSize, const PresetSet& keep);
std::optional<TrimmedSoundFont> TrimSoundFont(std::span<const std::uint8_t> file, const PresetSet& keep);
std::optional<TrimmedSoundFont> TrimSoundFontFile(const std::string& path, const PresetSet& keep);

// The bytes of the trimmed font from offset, read from the real file where they are its own; false
// when they are not all there.
bool ReadTrimmed(const TrimmedSoundFont& font, const ReadAt& readFile, std::uint64_t offset, std::size_t bytes,
                 std::uint8_t* out);

}  // namespace tabulox::sound
