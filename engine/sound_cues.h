#pragma once

#include <string>

namespace tabulox {

// The drill's sounds. Fire and forget: nothing is reported back, and a missing file or device
// means silence.
class SoundCues {
public:
    virtual ~SoundCues() = default;

    virtual void PlayMusic(const std::string& fileName) = 0;
    virtual void StopMusic() = 0;
    virtual void PlayCheer() = 0;
};

}  // namespace tabulox
