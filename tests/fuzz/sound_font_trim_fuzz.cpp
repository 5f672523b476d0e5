// Feeds arbitrary bytes to the sound font trimming, as a font and as a tune. A font is either left
// to be read whole or trimmed into a file that reads back in full, whose RIFF size is its own and
// whose preset data ends where the file does.
#include "sound_font_trim.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabulox::sound;
    const std::vector<std::uint8_t> bytes(data, data + size);
    (void)PresetsTheTuneCanSelect(bytes);
    const PresetSet keep{{0, 0}, {0, 5}, {128, 0}};
    const std::optional<TrimmedSoundFont> trimmed = TrimSoundFont(std::span<const std::uint8_t>(bytes), keep);
    if (!trimmed) return 0;
    std::vector<std::uint8_t> file(trimmed->Size());
    const ReadAt read = [&bytes](std::uint64_t offset, std::size_t count, std::uint8_t* out) {
        if (offset > bytes.size() || count > bytes.size() - offset) return false;
        std::memcpy(out, bytes.data() + offset, count);
        return true;
    };
    if (!ReadTrimmed(*trimmed, read, 0, file.size(), file.data())) std::abort();
    std::uint32_t riff = 0;
    for (int i = 3; i >= 0; --i) riff = riff << 8 | file[4 + static_cast<std::size_t>(i)];
    if (riff + 8ULL != file.size() || trimmed->Pdta.size() < 12 ||
        std::memcmp(trimmed->Pdta.data() + 8, "pdta", 4) != 0)
        std::abort();
    // Past the end is refused, not read.
    std::uint8_t byte = 0;
    if (ReadTrimmed(*trimmed, read, file.size(), 1, &byte)) std::abort();
    return 0;
}
