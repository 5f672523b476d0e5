// The entry of the audio module, the one symbol the sound layer looks up when it loads it.
#include "sdl_backend.h"

extern "C" __attribute__((visibility("default"))) tabulox::sound::AudioBackend* tabulox_make_audio_backend(
    const tabulox::sound::BackendHooks* hooks, const tabulox::sound::SynthesizerFactory* synthesizers) {
    return new tabulox::sound::SdlBackend(*hooks, *synthesizers);
}
