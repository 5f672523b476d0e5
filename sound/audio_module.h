#pragma once

#include "audio_backend.h"

#include <string>

namespace tabulox::sound {

// The audio module: the backend on SDL and FluidSynth, built as a library of its own that lies
// beside the program ("tabulox-audio.so") and is loaded on the sound thread, at the first need.
// The sound libraries and the dozens of libraries they pull in are then resolved after the
// start-up window is on screen, not before it.
struct AudioModule {
    static constexpr const char* kFileName = "tabulox-audio.so";

    // A factory that loads the module from folder (once per process) and makes its backend;
    // it makes nothing when the module is missing or broken.
    static AudioBackendFactory From(const std::string& folder);
};

}  // namespace tabulox::sound
