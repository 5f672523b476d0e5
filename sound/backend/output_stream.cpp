/*
 * Ties an SDL audio device to a heap object whose address SDL keeps as the callback's context, so
 * the stream must stay where it was made until the device is closed.
 */
#include "output_stream.h"

#include <SDL.h>

namespace tabulox::sound {

std::unique_ptr<OutputStream> OutputStream::Open(const SDL_AudioSpec& format, Fill fill, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<OutputStream> stream(new OutputStream(std::move(fill)));
    SDL_AudioSpec wanted = format;
    wanted.callback = &OutputStream::Callback;
    wanted.userdata = stream.get();
    stream->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (stream->device_ == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused, so Fill is first called after this line, when device_ is already
    // set.
    SDL_PauseAudioDevice(stream->device_, 0);
    return stream;
}

OutputStream::~OutputStream() {
    // Closing waits for a running callback, and fill_ is destroyed after this body.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void OutputStream::Callback(void* self, std::uint8_t* out, int bytes) {
    static_cast<OutputStream*>(self)->fill_(out, bytes);
}

}  // namespace tabulox::sound
