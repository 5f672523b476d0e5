// The benchmarks' sounds as main.cpp makes them: the audio module from beside the program,
// loaded on the sound thread.
#pragma once

#include "audio_module.h"
#include "background_audio.h"
#include "module_file.h"

#include <memory>

namespace tabulox::bench {

inline std::unique_ptr<sound::BackgroundAudio> ProgramAudio() {
    const ModuleFile module(QStringLiteral(TABULOX_APP_DIR "/") + QLatin1String(sound::AudioModule::kFileName));
    return std::make_unique<sound::BackgroundAudio>(
        sound::AudioModule::From([module](const char* symbol) { return module.Entry(symbol); }));
}

}  // namespace tabulox::bench
