#pragma once

#include "sequencer.h"
#include "wave_out.h"

#include <string>

namespace tabulox::sound {

// Everything the music device and the wave layer play on: the sequencer for the music and the wave player for the
// cheer, plus a head start for the tune.
class AudioOutput : public Sequencer, public WavePlayer {
public:
    // Gets ready in the background to play the tune at path, so that a later Open of it starts
    // quickly. Returns at once; opens no audio device and changes no device state.
    virtual void Preload(const std::string& path) = 0;
};

}  // namespace tabulox::sound
