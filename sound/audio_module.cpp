/*
 * Turns two symbol lookups into nested factories. From itself looks up nothing: calling the
 * returned factory finds the backend's entry and passes it the inner factory, which looks for the
 * synthesizer's entry when the backend calls it.
 */
#include "audio_module.h"

#include "sound_log.h"

#include <utility>

namespace tabulox::sound {

AudioBackendFactory AudioModule::From(Lookup audio, Lookup synthesizer) {
    SynthesizerFactory synthesizers =
        [lookup = std::move(synthesizer)](const BackendHooks& hooks) -> std::unique_ptr<TuneSynthesizer> {
        using MakeSynthesizer = TuneSynthesizer* (*)(const BackendHooks*);
        auto make = reinterpret_cast<MakeSynthesizer>(lookup("tabulox_make_synthesizer"));
        if (make == nullptr) {
            qCDebug(lcSound) << "no synthesizer module";
            return nullptr;
        }
        return std::unique_ptr<TuneSynthesizer>(make(&hooks));
    };
    return [lookup = std::move(audio),
            synthesizers = std::move(synthesizers)](const BackendHooks& hooks) -> std::unique_ptr<AudioBackend> {
        using MakeBackend = AudioBackend* (*)(const BackendHooks*, const SynthesizerFactory*);
        auto make = reinterpret_cast<MakeBackend>(lookup("tabulox_make_audio_backend"));
        if (make == nullptr) {
            qCDebug(lcSound) << "no audio module";
            return nullptr;
        }
        // The entry returns a bare pointer from new, so ownership starts here. The backend copies
        // the hooks and the factory, so neither pointer has to outlive this call.
        return std::unique_ptr<AudioBackend>(make(&hooks, &synthesizers));
    };
}

}  // namespace tabulox::sound
