#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tabulox::sound {

// Why a music call did nothing. The drill looks at none of them; they go to the debug log.
enum class MusicError : std::uint8_t {
    None = 0,
    AlreadyOpen,  // Open on a device that holds a tune
    NotOpen,      // Play or Close on a device that holds none
    FileNotFound,
    CannotLoadFile,  // the file is there but is not a tune the sequencer can play
    DeviceBusy,      // the sequencer is taken by another device
    NoSequencer,     // no synthesizer or no audio device to play on
};

const char* Describe(MusicError error);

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
        MusicError Error = MusicError::None;
    };

    virtual ~Sequencer() = default;

    // Opens the file at path (already located) for playing; returns once it is ready to start.
    virtual OpenResult Open(const std::string& path) = 0;
};

}  // namespace tabulox::sound
