// The entry of the synthesizer module, the one symbol the sound layer looks up when it loads it.
#include "synthesizer.h"

#include "audio_backend.h"

extern "C" __attribute__((visibility("default"))) tabulox::sound::TuneSynthesizer* tabulox_make_synthesizer(
    const tabulox::sound::BackendHooks* hooks) {
    return new tabulox::sound::Synthesizer(hooks->Debug);
}
