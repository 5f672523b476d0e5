#pragma once

#include "mci.h"
#include "wave_out.h"

#include <string>

namespace tabulox::sound {

// Everything the command layers play on: the sequencer for the music and the wave player for the
// cheer, plus a head start for the tune.
class AudioOutput : public Sequencer, public WavePlayer {
public:
    // Gets the tune at path ready in the background, so that a later Open of the same, unchanged
    // file is quick. Returns at once; opening no device state, and changing none.
    virtual void Preload(const std::string& path) = 0;
};

}  // namespace tabulox::sound
