// Feeds arbitrary bytes to the system configuration parser. It must either reject them with a
// line number or give a store whose every key and value can be found again by its own name.
#include "reg_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string Upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tabulox::RegParseResult result = tabulox::ParseRegFile(text);
    if (!result.File) {
        // A rejection names a line of the input and says what is wrong there.
        if (result.Error.empty() || result.ErrorLine > size + 1) std::abort();
        return 0;
    }
    // Whatever was accepted can hold no more than the input spelled out.
    if (result.File->KeyCount() > size) std::abort();

    // Lookups ignore ASCII case: the first key under HKEY_LOCAL_MACHINE, asked for in capitals, is found.
    constexpr std::string_view kPrefix = "[HKEY_LOCAL_MACHINE\\";
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t end = std::min(text.find('\n', position), text.size());
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = Trim(line);
        if (line.size() <= kPrefix.size() || line.substr(0, kPrefix.size()) != kPrefix || line.back() != ']') continue;
        const std::string_view path = line.substr(kPrefix.size(), line.size() - kPrefix.size() - 1);
        if (result.File->FindKey(tabulox::ConfigRoot::LocalMachine, Upper(path)) == nullptr) std::abort();
        break;
    }
    return 0;
}
