#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabulox::sound {

// The General MIDI sound font the tune is played with. The small one from Debian's
// timgm6mb-soundfont (6 MB) by its own path, else the system default, unless that turns out to be
// one of the big fonts: loading 150 MB to play a drill's tune would stall the drill and cost more
// memory than the whole program.
struct SoundFontChoice {
    static constexpr const char* kSmallFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    static constexpr const char* kSystemDefault = "/usr/share/sounds/sf2/default-GM.sf2";
    static constexpr std::uintmax_t kMaxBytes = 32ULL * 1024 * 1024;

    // The first candidate that is a readable regular file (links followed) of at most maxBytes,
    // as its real path; nothing when none is.
    static std::optional<std::string> First(const std::vector<std::string>& candidates,
                                            std::uintmax_t maxBytes = kMaxBytes);
    static std::optional<std::string> ForTheTune() { return First({kSmallFont, kSystemDefault}); }
};

}  // namespace tabulox::sound
