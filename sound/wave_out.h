#pragma once

#include <string>

namespace tabulox::sound {

// What plays wave files: one sound at a time, the newest replacing the one before.
class WavePlayer {
public:
    virtual ~WavePlayer() = default;

    // Starts the file in the background; false, and silence, when it can't be played.
    virtual bool Play(const std::string& path) = 0;
    // Starts the system's default sound, the one heard when a sound can't be played.
    virtual bool PlayDefault() = 0;
    virtual void Stop() = 0;
    virtual bool Playing() const = 0;
};

// Wave sounds by path and flags, for the cheer. Without kAsync the call waits until the sound has
// ended; without kNoDefault a file that can't be played is replaced by the default sound. A null
// path stops whatever is playing.
class WaveOut {
public:
    static constexpr unsigned kAsync = 0x1;
    static constexpr unsigned kNoDefault = 0x2;

    explicit WaveOut(WavePlayer& player) : player_(player) {}

    // True when a sound (the file, or the default one in its place) was started. Flags other
    // than the two above are refused: false, and nothing happens.
    bool PlaySound(const char* path, unsigned flags);

private:
    WavePlayer& player_;
};

}  // namespace tabulox::sound
