/*
 * Turns command strings into calls on a sequencer and keeps the opened tunes by alias. SendString
 * splits the text into words, checks their form and hands them to Open, Play or Close, which
 * answer with an error code. A device goes from open to playing to finished, and State works that
 * out on demand from the Started flag and the tune itself. The words are views into the caller's
 * text, so what has to outlive the call is copied into strings.
 */
#include "mci.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tabulox::sound {

namespace {

constexpr std::size_t kMaxWords = 16;  // far more than any command takes

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// Changes ASCII letters only, so the result does not depend on the locale and the bytes of UTF-8
// characters pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameWord(std::string_view a, std::string_view b) {
    // The sizes must be compared first: std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Splits on runs of spaces and tabs. Fails on control characters, and on more words than any
// command has, so a runaway text costs nothing.
bool SplitWords(std::string_view command, std::vector<std::string_view>& words) {
    std::size_t at = 0;
    while (at < command.size()) {
        if (IsSeparator(command[at])) {
            ++at;
            continue;
        }
        const std::size_t begin = at;
        while (at < command.size() && !IsSeparator(command[at])) {
            // Unsigned, because bytes from 0x80 up would be negative in a signed char and would
            // count as control characters.
            const auto c = static_cast<unsigned char>(command[at]);
            if (c < 0x20 || c == 0x7F) return false;
            ++at;
        }
        if (words.size() == kMaxWords) return false;
        words.push_back(command.substr(begin, at - begin));
    }
    return true;
}

bool IsFile(const std::filesystem::path& path) {
    // With an error_code the query does not throw on a file system error; a path that cannot be
    // examined counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

const char* Describe(MciError error) {
    switch (error) {
        case MciError::None: return "done";
        case MciError::UnknownCommand: return "unknown command";
        case MciError::MissingParameter: return "missing parameter";
        case MciError::UnknownKeyword: return "unknown keyword";
        case MciError::BadCharacter: return "control character in command";
        case MciError::UnknownDeviceType: return "unknown device type";
        case MciError::AliasInUse: return "alias in use";
        case MciError::NotOpen: return "alias not open";
        case MciError::FileNotFound: return "file not found";
        case MciError::CannotLoadFile: return "cannot load file";
        case MciError::DeviceBusy: return "sequencer busy";
        case MciError::NoSequencer: return "no sequencer";
    }
    return "unknown error";
}

const char* Describe(DeviceState state) {
    switch (state) {
        case DeviceState::Closed: return "Closed";
        case DeviceState::Open: return "Open";
        case DeviceState::Playing: return "Playing";
        case DeviceState::Finished: return "Finished";
    }
    return "?";
}

// Ignores case just as SameWord does, so "gMusic" and "GMUSIC" name the same device.
bool MciCommands::AliasLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

MciCommands::MciCommands(Sequencer& sequencer, std::string applicationFolder)
    : sequencer_(sequencer), applicationFolder_(std::move(applicationFolder)) {}

// Tunes still open go with devices_, so the sequencer must outlive this object: a tune may call
// back into it as it is destroyed.
MciCommands::~MciCommands() = default;

MciError MciCommands::SendString(std::string_view command, char* returnBuffer, std::size_t returnLength,
                                 std::uintptr_t /*callbackWindow*/) {
    // Cleared before any parsing, so the caller finds an empty string even after an error; no
    // command writes a reply.
    if (returnBuffer != nullptr && returnLength > 0) returnBuffer[0] = '\0';

    std::vector<std::string_view> words;
    // A command with more than kMaxWords words is reported as BadCharacter too.
    if (!SplitWords(command, words)) return MciError::BadCharacter;
    if (words.empty()) return MciError::UnknownCommand;
    const std::string_view verb = words[0];

    if (SameWord(verb, "open")) {
        if (words.size() < 2) return MciError::MissingParameter;
        std::string_view type;
        std::string_view alias;
        // Keywords and values alternate from the third word on, and the keywords may come in
        // either order. In "open mult.mid type sequencer alias gMusic", i is 2 at "type" and 4 at
        // "alias".
        for (std::size_t i = 2; i < words.size(); i += 2) {
            std::string_view* slot = nullptr;
            if (SameWord(words[i], "type")) slot = &type;
            if (SameWord(words[i], "alias")) slot = &alias;
            // A slot already filled means the keyword came twice, which is refused like an unknown
            // one.
            if (slot == nullptr || !slot->empty()) return MciError::UnknownKeyword;
            if (i + 1 >= words.size()) return MciError::MissingParameter;
            *slot = words[i + 1];
        }
        // Only what the drill needs: a sequencer, under a name of its own.
        if (type.empty() || alias.empty()) return MciError::MissingParameter;
        return Open(words[1], type, alias);
    }
    if (SameWord(verb, "play") || SameWord(verb, "close")) {
        if (words.size() < 2) return MciError::MissingParameter;
        if (words.size() > 2) return MciError::UnknownKeyword;  // no "from", "to", "wait" or "notify"
        return SameWord(verb, "play") ? Play(words[1]) : Close(words[1]);
    }
    return MciError::UnknownCommand;
}

MciError MciCommands::Open(std::string_view name, std::string_view type, std::string_view alias) {
    if (!SameWord(type, "sequencer")) return MciError::UnknownDeviceType;
    // Checked before the disk or the sequencer is touched. The device is stored only after every
    // step has succeeded, so a failed open leaves no alias behind.
    if (devices_.find(alias) != devices_.end()) return MciError::AliasInUse;

    const std::string path = LocateFile(std::string(name));
    if (!IsFile(path)) return MciError::FileNotFound;
    Sequencer::OpenResult opened = sequencer_.Open(path);
    // A sequencer that gives neither a tune nor a reason must not look like success, since None
    // tells the caller that the alias is open.
    if (!opened.Tune) return opened.Error == MciError::None ? MciError::CannotLoadFile : opened.Error;
    devices_.emplace(std::string(alias), Device{std::move(opened.Tune), false});
    return MciError::None;
}

MciError MciCommands::Play(std::string_view alias) {
    const auto found = devices_.find(alias);
    if (found == devices_.end()) return MciError::NotOpen;
    Device& device = found->second;
    // Playing goes on, and a finished tune plays from its end: neither is heard to change.
    if (!device.Started) {
        device.Tune->Start();
        device.Started = true;
    }
    return MciError::None;
}

MciError MciCommands::Close(std::string_view alias) {
    const auto found = devices_.find(alias);
    if (found == devices_.end()) return MciError::NotOpen;
    // Erasing the device destroys its tune, and that is what ends the sound: there is no separate
    // stop call. The alias can then be opened again.
    devices_.erase(found);
    return MciError::None;
}

DeviceState MciCommands::State(std::string_view alias) const {
    const auto found = devices_.find(alias);
    if (found == devices_.end()) return DeviceState::Closed;
    const Device& device = found->second;
    if (!device.Started) return DeviceState::Open;
    return device.Tune->Ended() ? DeviceState::Finished : DeviceState::Playing;
}

std::string MciCommands::LocateFile(const std::string& name) const {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path given(name);
    // A bare name has no folder part: "mult.mid" equals its own filename(), "music/mult.mid" does
    // not. Only a bare name is tried in the application folder, and only when the current folder
    // lacks it.
    const bool bare = !name.empty() && given.has_filename() && given == given.filename() && name != "." && name != "..";
    if (bare && !IsFile(given) && !applicationFolder_.empty()) {
        const fs::path beside = fs::path(applicationFolder_) / given;
        if (IsFile(beside)) return fs::absolute(beside, error).string();
    }
    // Also reached when the file is in neither folder, so the path returned need not exist; Open
    // tests it before use.
    const fs::path absolute = fs::absolute(given, error);
    return error ? name : absolute.string();
}

}  // namespace tabulox::sound
