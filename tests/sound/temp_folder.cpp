/*
 * Gives tests real files to work on: a scratch folder that lives as long as its object, a current
 * folder put back at scope exit, and whole-file binary reads and writes. Failures while setting up
 * a folder throw, whereas the destructors ignore theirs.
 */
#include "temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace tabulox::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tabulox-sound-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
    // null.
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = std::filesystem::canonical(name.data());  // as the current folder reads back
}

TempFolder::~TempFolder() {
    // With an error_code, a failed removal is not thrown; an exception leaving a destructor would
    // end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Add(const std::filesystem::path& source, const std::string& name) const {
    std::filesystem::copy_file(source, path_ / name, std::filesystem::copy_options::overwrite_existing);
}

void TempFolder::Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
}

// The old folder is saved before the move. Nested objects must end in reverse order, or the wrong
// folder is restored.
InFolder::InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
}

InFolder::~InFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

std::filesystem::path SoundsFolder() { return TABULOX_SOUNDS_DIR; }

std::filesystem::path TuneSoundFont() { return TABULOX_TUNE_SOUND_FONT; }

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tabulox::test
