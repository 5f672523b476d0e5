#include "audio_module.h"

#include "sound_log.h"

#include <dlfcn.h>

namespace tabulox::sound {

namespace {

using MakeBackend = AudioBackend* (*)(const BackendHooks*);

}  // namespace

AudioBackendFactory AudioModule::From(const std::string& folder) {
    return [path = folder + "/" + kFileName](const BackendHooks& hooks) -> std::unique_ptr<AudioBackend> {
        // Never unloaded: the libraries it brings keep handlers and state for the process.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            qCDebug(lcSound) << "cannot load" << path.c_str() << ::dlerror();
            return nullptr;
        }
        auto make = reinterpret_cast<MakeBackend>(::dlsym(module, "tabulox_make_audio_backend"));
        if (make == nullptr) {
            qCDebug(lcSound) << path.c_str() << "has no backend";
            return nullptr;
        }
        return std::unique_ptr<AudioBackend>(make(&hooks));
    };
}

}  // namespace tabulox::sound
