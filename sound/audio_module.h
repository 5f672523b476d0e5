#pragma once

#include "audio_backend.h"

#include <QtGlobal>

#include <functional>

namespace tabulox::sound {

// The two modules of the sound libraries, each a library of its own that lies beside the program
// and is loaded on the sound thread at the first need: the audio module ("tabulox-audio.so", the
// backend on SDL, which streams the drill's tune from the rendering the build made of it) and the
// synthesizer module ("tabulox-synth.so", FluidSynth), loaded only for a tune that was not
// rendered. The sound libraries and the dozens of libraries they pull in are then resolved after
// the start-up window is on screen, not before it, and FluidSynth's not at all for the drill's tune.
struct AudioModule {
    static constexpr const char* kFileName = "tabulox-audio.so";
    static constexpr const char* kSynthesizerFileName = "tabulox-synth.so";

    // Finds a symbol of a module file, loading it; null when the module is missing or damaged.
    using Lookup = std::function<QFunctionPointer(const char* symbol)>;

    // A factory that makes the audio module's backend through `audio`, on the thread that calls it,
    // with the synthesizer module's synthesizer through `synthesizer` when a tune needs one; it
    // makes nothing when the audio module cannot be loaded.
    static AudioBackendFactory From(Lookup audio, Lookup synthesizer);
};

}  // namespace tabulox::sound
