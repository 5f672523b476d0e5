#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tabulox::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // Copies a file in, under the given name.
    void Add(const std::filesystem::path& source, const std::string& name) const;
    // Writes a file with the given text.
    void Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// The process's current folder, moved for as long as this lives.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder);
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    ~InFolder();

private:
    std::filesystem::path previous_;
};

// A file's bytes, all of them (none when it cannot be read), and a file written with bytes.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path);
void WriteAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Where the committed sound files are.
std::filesystem::path SoundsFolder();
// The tune's own sound font, as the build made it (mult.sf2).
std::filesystem::path TuneSoundFont();

}  // namespace tabulox::test
