#pragma once

#include <string>

namespace tabulox::sound {

// The General MIDI sound fonts a tune is played with: the tune's own, made with it when the
// program is built and holding only the presets it selects (empty when there is none), and the
// system's whole font (empty when there is none), for a tune that selects others.
struct SoundFonts {
    std::string OfTheTune;
    std::string Whole;
};

}  // namespace tabulox::sound
