#include "audio_module.h"

#include "sound_log.h"

#include <utility>

namespace tabulox::sound {

AudioBackendFactory AudioModule::From(Lookup lookup) {
    return [lookup = std::move(lookup)](const BackendHooks& hooks) -> std::unique_ptr<AudioBackend> {
        using MakeBackend = AudioBackend* (*)(const BackendHooks*);
        auto make = reinterpret_cast<MakeBackend>(lookup("tabulox_make_audio_backend"));
        if (make == nullptr) {
            qCDebug(lcSound) << "no audio module";
            return nullptr;
        }
        return std::unique_ptr<AudioBackend>(make(&hooks));
    };
}

}  // namespace tabulox::sound
