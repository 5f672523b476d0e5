#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tabulox::sound {

// One audio stream: an SDL audio device opened for one sound and closed with it. SDL's audio
// subsystem is started with the first stream and shut down with the last, so that between sounds
// neither a device nor SDL's audio threads remain (the sound server then sees no stream, and a
// bare sound card is free for other programs).
//
// Fill is called on SDL's audio thread for every buffer, with the bytes to write.
class OutputStream {
public:
    using Fill = std::function<void(std::uint8_t* out, int bytes)>;

    // Opens a stream of the given format (SDL converts for the device as needed); nothing, and
    // the reason in error, when no device can be opened.
    static std::unique_ptr<OutputStream> Open(const SDL_AudioSpec& format, Fill fill, std::string& error);

    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    // Stops the stream at once and closes the device; Fill is not called any more afterwards.
    ~OutputStream();

private:
    explicit OutputStream(Fill fill) : fill_(std::move(fill)) {}
    static void Callback(void* self, std::uint8_t* out, int bytes);

    SDL_AudioDeviceID device_ = 0;
    Fill fill_;
};

}  // namespace tabulox::sound
