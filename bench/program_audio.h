// The benchmarks' sounds as main.cpp makes them: the audio and synthesizer modules from beside the program,
// loaded on the sound thread.
#pragma once

#include "audio_module.h"
#include "background_audio.h"
#include "module_file.h"

#include <memory>

namespace tabulox::bench {

inline std::unique_ptr<sound::BackgroundAudio> ProgramAudio() {
    const ModuleFile audio(QStringLiteral(TABULOX_MODULE_DIR "/") + QLatin1String(sound::AudioModule::kFileName));
    const ModuleFile synthesizer(QStringLiteral(TABULOX_MODULE_DIR "/") +
                                 QLatin1String(sound::AudioModule::kSynthesizerFileName));
    return std::make_unique<sound::BackgroundAudio>(
        sound::AudioModule::From([audio](const char* symbol) { return audio.Entry(symbol); },
                                 [synthesizer](const char* symbol) { return synthesizer.Entry(symbol); }));
}

}  // namespace tabulox::bench
