#pragma once

#include <cstdint>
#include <optional>
#include <set>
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
// (they may make any channel a drum channel): such a tune may need any preset of a font.
//
// tools/make-sound-font.py reads the drill's tune by the same rules when it makes the tune's font.
std::optional<PresetSet> PresetsTheTuneCanSelect(const std::vector<std::uint8_t>& midi);

}  // namespace tabulox::sound
