#pragma once

#include "audio_backend.h"
#include "output_stream.h"
#include "rendered_tune.h"

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace tabulox::sound {

// The sounds on SDL: the tune on a stream of its own, streamed from its rendering when the build
// rendered it (RenderedTune), else rendered by the synthesizer, which is made only then; and a
// wave file decoded by SDL and played on another. Each stream exists only while its sound plays.
//
// The messages of SDL and ALSA go to the hooks' Debug instead of the terminal.
class SdlBackend final : public AudioBackend {
public:
    // Frames SDL is asked for at a time.
    static constexpr int kBufferFrames = TuneSource::kBufferFrames;

    // synthesizers makes the synthesizer for a tune without a rendering (none: such a tune is
    // silent).
    explicit SdlBackend(BackendHooks hooks, SynthesizerFactory synthesizers = {});
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    // Closes the streams and shuts SDL down, freeing this thread's share of SDL's state.
    ~SdlBackend() override;

    bool Prepare(const TuneFiles& files, const std::vector<std::uint8_t>& tune) override;
    bool StartTune(std::vector<std::uint8_t> midi) override;
    void StopTune() override;
    bool TuneEnded() const override { return tune_ != nullptr && tune_->Ended(); }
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

    // Makes the synthesizer if need be and loads the font for tune; false, with the reason told.
    bool LoadSynthesizer(const std::vector<std::uint8_t>& tune);
    void FillTune(std::uint8_t* out, int bytes);
    void FillWave(std::uint8_t* out, int bytes);

    BackendHooks hooks_;
    SynthesizerFactory synthesizers_;
    TuneFiles files_;
    std::unique_ptr<TuneSynthesizer> synthesizer_;
    std::unique_ptr<RenderedTune> rendered_;
    TuneSource* tune_ = nullptr;  // the one of the two playing, set while no stream renders
    std::unique_ptr<OutputStream> tuneStream_;
    std::atomic<bool> tuneFaded_{false};  // faded, and the silence after it played
    int tuneTailFrames_ = 0;              // the audio thread's own while the stream is open
    std::unique_ptr<Wave> wave_;
    std::unique_ptr<OutputStream> waveStream_;
    std::atomic<bool> waveEnded_{false};
};

}  // namespace tabulox::sound
