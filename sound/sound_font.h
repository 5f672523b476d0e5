#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabulox::sound {

// The General MIDI sound fonts a tune is played with. Its own, beside it under its name with
// ".sf2" (the build makes mult.sf2 beside mult.mid, with only the presets the tune selects); and
// for a tune that selects others, the whole small font from Debian's timgm6mb-soundfont (6 MB) by
// its own path, else the system default, unless that turns out to be one of the big fonts:
// loading 150 MB to play a drill's tune would stall the drill and cost more memory than the whole
// program.
struct SoundFontChoice {
    static constexpr const char* kSmallFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    static constexpr const char* kSystemDefault = "/usr/share/sounds/sf2/default-GM.sf2";
    static constexpr std::uintmax_t kMaxBytes = 32ULL * 1024 * 1024;

    // The first candidate that is a readable regular file (links followed) of at most maxBytes,
    // as its real path; nothing when none is.
    static std::optional<std::string> First(const std::vector<std::string>& candidates,
                                            std::uintmax_t maxBytes = kMaxBytes);
    static std::optional<std::string> ForTheTune() { return First({kSmallFont, kSystemDefault}); }
    // The tune's own font, if there is one fit to load.
    static std::optional<std::string> OfTheTune(const std::string& tunePath);
};

}  // namespace tabulox::sound
