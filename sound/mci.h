#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tabulox::sound {

// The result of a command. Callers are free to ignore it, and the drill does.
enum class MciError : std::uint32_t {
    None = 0,
    UnknownCommand,     // the first word is no command of ours, or the text is empty
    MissingParameter,   // a command or keyword without the word it needs
    UnknownKeyword,     // a word the command does not take
    BadCharacter,       // a control character in the command
    UnknownDeviceType,  // "type" names anything but "sequencer"
    AliasInUse,         // "open" with an alias that names an open device
    NotOpen,            // "play" or "close" with an alias that names no open device
    FileNotFound,
    CannotLoadFile,  // the file is there but is not a tune the sequencer can play
    DeviceBusy,      // the sequencer is taken by another alias
    NoSequencer,     // no synthesizer or no audio device to play on
};

const char* Describe(MciError error);

// One tune opened on the sequencer, positioned at its beginning. Destroying it closes it: the tune
// stops at once and the sequencer is free again.
class SequencerTune {
public:
    virtual ~SequencerTune() = default;

    // Plays the tune once, from its beginning, in the background, and returns at once.
    virtual void Start() = 0;
    // Whether a started tune has played to its end.
    virtual bool Ended() const = 0;
};

// What plays MIDI files: a synthesizer and an audio device, or a fake in the tests.
class Sequencer {
public:
    struct OpenResult {
        std::unique_ptr<SequencerTune> Tune;  // empty when Error says why not
        MciError Error = MciError::None;
    };

    virtual ~Sequencer() = default;

    // Opens the file at path (already located) for playing; returns once it is ready to start.
    virtual OpenResult Open(const std::string& path) = 0;
};

// Where an alias stands. Open is the moment between "open" and "play".
enum class DeviceState { Closed, Open, Playing, Finished };

const char* Describe(DeviceState state);

// The command-string layer. Every alias names at most one open device, and the state of each is
// kept here: Closed (no device), Open, Playing, and Finished (open, positioned at the tune's end).
// "play" starts a tune only from Open; on a playing tune it lets it go on, and on a finished one
// it plays from the end, which is silence. "close" stops the tune and forgets the alias. A command
// that fails changes nothing.
//
// Commands are words separated by spaces or tabs; command words, keywords and aliases are read
// without regard to case, and file names as given (no quoting: a name is one word).
class MciCommands {
public:
    MciCommands(Sequencer& sequencer, std::string applicationFolder);
    MciCommands(const MciCommands&) = delete;
    MciCommands& operator=(const MciCommands&) = delete;
    // Closes every device still open.
    ~MciCommands();

    // Carries out one command. No command here answers in text: a return buffer, if one is given,
    // receives an empty text. Completion notices are not sent, so the callback window goes unused.
    MciError SendString(std::string_view command, char* returnBuffer = nullptr, std::size_t returnLength = 0,
                        std::uintptr_t callbackWindow = 0);

    DeviceState State(std::string_view alias) const;
    // Devices open now: the tests and the fuzzer check that every failed command leaves it as it was.
    std::size_t OpenDevices() const { return devices_.size(); }

    // Where "open" looks for a file. A name with a folder in it is taken as it is. A bare name is
    // looked for in the current folder first, then in the application (data) folder, so a tune of
    // the program's own plays wherever it is started from, while one in the current folder takes
    // precedence. The result is an absolute path; when the file is in neither place, it is the
    // path in the current folder.
    std::string LocateFile(const std::string& name) const;

private:
    struct Device {
        std::unique_ptr<SequencerTune> Tune;
        bool Started = false;
    };

    // Aliases compare without regard to case, and are looked up without a copy.
    struct AliasLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    MciError Open(std::string_view name, std::string_view type, std::string_view alias);
    MciError Play(std::string_view alias);
    MciError Close(std::string_view alias);

    Sequencer& sequencer_;
    std::string applicationFolder_;
    std::map<std::string, Device, AliasLess> devices_;
};

}  // namespace tabulox::sound
