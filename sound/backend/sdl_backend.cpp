#include "sdl_backend.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tabulox::sound {

namespace {

// After a sound's last sample, this much silence still goes out before its stream closes, so that
// the sound server has played the last buffer by then: at least kLeastTailMs, and at least what
// the server was asked to hold (PULSE_LATENCY_MSEC), since it drops what it holds as a stream
// closes.
constexpr int kLeastTailMs = 250;
constexpr int kMostTailMs = 5000;

int TailFrames() {
    int ms = kLeastTailMs;
    if (const char* asked = std::getenv("PULSE_LATENCY_MSEC")) {
        char* end = nullptr;
        const long value = std::strtol(asked, &end, 10);
        if (end != asked && *end == '\0') ms = static_cast<int>(std::clamp<long>(value, kLeastTailMs, kMostTailMs));
    }
    return TuneSource::kRate / 1000 * ms;
}

// The libraries report from any thread, and ALSA's handler takes no context: one sink for all.
std::atomic<const BackendHooks*> messageSink{nullptr};

void Tell(const char* from, const char* text) {
    const BackendHooks* hooks = messageSink.load();
    if (hooks != nullptr && hooks->Debug) hooks->Debug(std::string(from) + ": " + text);
}

void SdlToLog(void*, int, SDL_LogPriority, const char* message) { Tell("SDL", message); }

void AlsaToLog(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    char where[768];
    std::snprintf(where, sizeof where, "%s:%d %s: %s", file, line, function, text);
    Tell("ALSA", where);
}

}  // namespace

SdlBackend::Wave::~Wave() { SDL_FreeWAV(Samples); }

SdlBackend::SdlBackend(BackendHooks hooks, SynthesizerFactory synthesizers)
    : hooks_(std::move(hooks)), synthesizers_(std::move(synthesizers)) {
    // The libraries underneath print their complaints on the terminal unless told otherwise; a
    // machine without a sound card would get a screenful at every drill.
    messageSink = &hooks_;
    SDL_LogSetOutputFunction(SdlToLog, nullptr);
    snd_lib_error_set_handler(AlsaToLog);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the toolkit handles the signals
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "TabuloxLite");
}

SdlBackend::~SdlBackend() {
    StopTune();
    StopWave();
    if (SDL_WasInit(0) == 0) SDL_Quit();
    SDL_TLSCleanup();
    const BackendHooks* mine = &hooks_;
    messageSink.compare_exchange_strong(mine, nullptr);
}

bool SdlBackend::Prepare(const TuneFiles& files, const std::vector<std::uint8_t>& tune) {
    files_ = files;
    // A tune not known yet has everything made as it starts.
    if (tune.empty()) return true;
    std::string error;
    if (RenderedTune::Open(files_.Rendered, tune, error)) return true;
    if (!files_.Rendered.empty() && hooks_.Debug) hooks_.Debug(error);
    return LoadSynthesizer(tune);
}

bool SdlBackend::LoadSynthesizer(const std::vector<std::uint8_t>& tune) {
    if (!synthesizer_ && synthesizers_) synthesizer_ = synthesizers_(hooks_);
    std::string error = "no synthesizer";
    if (synthesizer_ && synthesizer_->Load(files_.Fonts, tune, error)) return true;
    if (hooks_.Silence) hooks_.Silence(error);
    return false;
}

bool SdlBackend::StartTune(std::vector<std::uint8_t> midi) {
    StopTune();
    std::string error;
    rendered_ = RenderedTune::Open(files_.Rendered, midi, error);
    if (rendered_) {
        tune_ = rendered_.get();
    } else {
        if (!files_.Rendered.empty() && hooks_.Debug) hooks_.Debug(error);
        if (!LoadSynthesizer(midi)) return false;
        error.clear();
        if (!synthesizer_->Start(midi, error)) {
            if (hooks_.Silence) hooks_.Silence(error);
            return false;
        }
        tune_ = synthesizer_.get();
    }
    SDL_AudioSpec format{};
    format.freq = TuneSource::kRate;
    format.format = AUDIO_S16SYS;
    format.channels = 2;
    format.samples = kBufferFrames;
    tuneFaded_ = false;
    tuneTailFrames_ = TailFrames();
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Drill music");
    tuneStream_ = OutputStream::Open(
        format, [this](std::uint8_t* out, int bytes) { FillTune(out, bytes); }, error);
    if (!tuneStream_) {
        StopTune();
        if (hooks_.Silence) hooks_.Silence(error);
        return false;
    }
    return true;
}

void SdlBackend::FillTune(std::uint8_t* out, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(std::int16_t));
    bool changed = tune_->Render(reinterpret_cast<std::int16_t*>(out), frames);
    // The last notes have died away; the silence after them goes out until the server has
    // played them.
    if (tune_->Faded() && !tuneFaded_.load(std::memory_order_relaxed)) {
        tuneTailFrames_ -= frames;
        if (tuneTailFrames_ <= 0) {
            tuneFaded_ = true;
            changed = true;
        }
    }
    if (changed && hooks_.Changed) hooks_.Changed();
}

void SdlBackend::StopTune() {
    // The stream first: once it is closed, nothing renders while the player goes.
    tuneStream_.reset();
    if (tune_ != nullptr) tune_->Stop();
    tune_ = nullptr;
    rendered_.reset();
}

bool SdlBackend::StartWave(std::vector<std::uint8_t> bytes) {
    StopWave();
    auto wave = std::make_unique<Wave>();
    SDL_AudioSpec given{};
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (SDL_LoadWAV_RW(source, 1, &given, &wave->Samples, &wave->Bytes) == nullptr) {
        if (hooks_.Debug) hooks_.Debug(std::string("cannot play the wave: ") + SDL_GetError());
        return false;
    }
    // Played in the tune's format, whatever the file's: the streams look alike to the sound
    // server, and a device that takes one takes the other.
    SDL_AudioSpec format{};
    format.freq = TuneSource::kRate;
    format.format = AUDIO_S16SYS;
    format.channels = 2;
    format.samples = kBufferFrames / 2;
    SDL_AudioCVT convert;
    const int needed = SDL_BuildAudioCVT(&convert, given.format, given.channels, given.freq, format.format,
                                         format.channels, format.freq);
    if (needed < 0) {
        if (hooks_.Debug) hooks_.Debug(std::string("cannot convert the wave: ") + SDL_GetError());
        return false;
    }
    if (needed > 0) {
        convert.len = static_cast<int>(wave->Bytes);
        auto* converted = static_cast<std::uint8_t*>(
            SDL_malloc(static_cast<std::size_t>(convert.len) * static_cast<std::size_t>(convert.len_mult)));
        if (converted == nullptr) return false;
        std::memcpy(converted, wave->Samples, wave->Bytes);
        convert.buf = converted;
        if (SDL_ConvertAudio(&convert) != 0) {
            SDL_free(converted);
            return false;
        }
        SDL_FreeWAV(wave->Samples);
        wave->Samples = converted;  // SDL_FreeWAV is SDL_free
        wave->Bytes = static_cast<std::uint32_t>(convert.len_cvt);
    }
    wave->TailBytes = static_cast<std::uint32_t>(TailFrames() * 4);
    wave_ = std::move(wave);
    waveEnded_ = false;
    std::string error;
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Cheer");
    waveStream_ = OutputStream::Open(
        format, [this](std::uint8_t* out, int n) { FillWave(out, n); }, error);
    if (!waveStream_) {
        wave_.reset();
        if (hooks_.Silence) hooks_.Silence(error);
        return false;
    }
    return true;
}

void SdlBackend::FillWave(std::uint8_t* out, int bytes) {
    Wave& wave = *wave_;
    const auto wanted = static_cast<std::uint32_t>(bytes);
    const std::uint32_t samples = std::min(wanted, wave.Bytes - wave.At);
    std::memcpy(out, wave.Samples + wave.At, samples);
    wave.At += samples;
    std::memset(out + samples, 0, wanted - samples);
    if (samples == wanted || waveEnded_.load(std::memory_order_relaxed)) return;
    const std::uint32_t tail = std::min(wanted - samples, wave.TailBytes);
    wave.TailBytes -= tail;
    if (wave.TailBytes > 0) return;
    waveEnded_ = true;
    if (hooks_.Changed) hooks_.Changed();
}

void SdlBackend::StopWave() {
    waveStream_.reset();
    wave_.reset();
    waveEnded_ = false;
}

}  // namespace tabulox::sound
