/*
 * Picks a sound font by trying paths in order and taking the first that resolves, opens as a
 * regular file and is small enough. A candidate that fails is skipped without a report, so an
 * empty result covers both absent and unfit fonts.
 */
#include "sound_font.h"

#include "regular_file.h"

#include <filesystem>
#include <system_error>

namespace tabulox::sound {

std::optional<std::string> SoundFontChoice::First(const std::vector<std::string>& candidates, std::uintmax_t maxBytes) {
    namespace fs = std::filesystem;
    for (const std::string& candidate : candidates) {
        std::error_code error;
        // The error_code overload turns a missing file or dangling link into a skipped candidate
        // instead of an exception.
        const fs::path real = fs::canonical(candidate, error);
        if (error) continue;
        const RegularFile file = RegularFile::Open(real.string());
        if (!file || file.Bytes() > maxBytes) continue;
        return real.string();
    }
    return std::nullopt;
}

std::optional<std::string> SoundFontChoice::OfTheTune(const std::string& tunePath) {
    if (tunePath.empty()) return std::nullopt;
    return First({std::filesystem::path(tunePath).replace_extension(".sf2").string()});
}

}  // namespace tabulox::sound
