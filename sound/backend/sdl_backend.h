#pragma once

#include "audio_backend.h"
#include "output_stream.h"
#include "synthesizer.h"

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace tabulox::sound {

// The sounds on SDL: the tune rendered by the Synthesizer into a stream of its own, and a wave
// file decoded by SDL and played on another. Each stream exists only while its sound plays.
//
// The messages of SDL, ALSA and FluidSynth go to the hooks' Debug instead of the terminal.
class SdlBackend final : public AudioBackend {
public:
    // Frames SDL is asked for at a time: 100 ms. Background music and a cheer need no low
    // latency, and the audio thread and the sound server wake the less often.
    static constexpr int kBufferFrames = Synthesizer::kRate / 10;

    explicit SdlBackend(BackendHooks hooks);
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    // Closes the streams and shuts SDL down, freeing this thread's share of SDL's state.
    ~SdlBackend() override;

    bool LoadSynthesizer(const SoundFonts& fonts, const std::vector<std::uint8_t>& tune) override;
    bool StartTune(std::vector<std::uint8_t> midi) override;
    void StopTune() override;
    bool TuneEnded() const override { return synthesizer_.Ended(); }
    bool TuneFaded() const override { return tuneFaded_.load(); }

    bool StartWave(std::vector<std::uint8_t> wave) override;
    void StopWave() override;
    bool WaveEnded() const override { return waveEnded_.load(); }

    int OpenStreams() const override { return (tuneStream_ ? 1 : 0) + (waveStream_ ? 1 : 0); }

private:
    struct Wave {
        std::uint8_t* Samples = nullptr;  // 16-bit stereo at the tune's rate, SDL's memory
        std::uint32_t Bytes = 0;
        std::uint32_t At = 0;
        std::uint32_t TailBytes = 0;  // silence still to go after the samples
        ~Wave();
    };

    void FillTune(std::uint8_t* out, int bytes);
    void FillWave(std::uint8_t* out, int bytes);

    BackendHooks hooks_;
    Synthesizer synthesizer_;
    std::unique_ptr<OutputStream> tuneStream_;
    std::atomic<bool> tuneFaded_{false};  // faded, and the silence after it played
    int tuneTailFrames_ = 0;              // the audio thread's own while the stream is open
    std::unique_ptr<Wave> wave_;
    std::unique_ptr<OutputStream> waveStream_;
    std::atomic<bool> waveEnded_{false};
};

}  // namespace tabulox::sound
