#pragma once

#include "audio_backend.h"

#include <QtGlobal>

#include <functional>

namespace tabulox::sound {

// The audio module: the backend on SDL and FluidSynth, built as a library of its own that lies
// beside the program ("tabulox-audio.so") and is loaded on the sound thread, at the first need.
// The sound libraries and the dozens of libraries they pull in are then resolved after the
// start-up window is on screen, not before it.
struct AudioModule {
    static constexpr const char* kFileName = "tabulox-audio.so";

    // Finds a symbol of the module file, loading it; null when the module is missing or damaged.
    using Lookup = std::function<QFunctionPointer(const char* symbol)>;

    // A factory that makes the module's backend through `lookup`, on the thread that calls it; it
    // makes nothing when the module cannot be loaded.
    static AudioBackendFactory From(Lookup lookup);
};

}  // namespace tabulox::sound
