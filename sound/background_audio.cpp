#include "background_audio.h"

#include "regular_file.h"
#include "sound_font.h"
#include "sound_log.h"

#include <malloc.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <numbers>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace tabulox::sound {

namespace {

// The file is a regular file of at most maxBytes that starts with magic (and, further on, with
// more at offset 8, for the wave's "WAVE"). Asked on the window's thread: nothing in the file's
// place may hold it (regular_file.h).
bool LooksLike(const std::string& path, std::uint64_t maxBytes, std::string_view magic, std::string_view at8 = {}) {
    const RegularFile file = RegularFile::Open(path);
    if (!file || file.Bytes() > maxBytes) return false;
    char head[12] = {};
    const std::size_t read = file.ReadAt(head, sizeof head, 0);
    if (read < magic.size() || std::string_view(head, magic.size()) != magic) return false;
    return at8.empty() || (read >= 8 + at8.size() && std::string_view(head + 8, at8.size()) == at8);
}

// Refused (empty) as LooksLike refuses it, should it have changed since it was looked at.
std::vector<std::uint8_t> ReadFile(const std::string& path, std::uint64_t maxBytes) {
    return ReadRegularFile(path, maxBytes).value_or(std::vector<std::uint8_t>());
}

// The rendering the build made of the tune, beside it under its name with the rendering's extension
// (mult.ogg beside mult.mid); whether it is the tune's own, the backend finds out from the file.
std::string RenderingOf(const std::string& tunePath) {
    if (tunePath.empty()) return {};
    std::filesystem::path rendering(tunePath);
    rendering.replace_extension(TABULOX_RENDERING_EXTENSION);
    std::error_code error;
    return std::filesystem::is_regular_file(rendering, error) ? rendering.string() : std::string();
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The default sound: a short, soft two-tone chime, made here as a wave file in memory.
std::vector<std::uint8_t> DefaultSoundWave() {
    constexpr std::uint32_t kWaveRate = 22050;
    constexpr double kSeconds = 0.25;
    const auto frames = static_cast<std::uint32_t>(kWaveRate * kSeconds);
    std::vector<std::uint8_t> wave;
    wave.insert(wave.end(), {'R', 'I', 'F', 'F'});
    PutLittleEndian(wave, 36 + frames * 2, 4);
    wave.insert(wave.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittleEndian(wave, 16, 4);
    PutLittleEndian(wave, 1, 2);  // PCM
    PutLittleEndian(wave, 1, 2);  // mono
    PutLittleEndian(wave, kWaveRate, 4);
    PutLittleEndian(wave, kWaveRate * 2, 4);
    PutLittleEndian(wave, 2, 2);
    PutLittleEndian(wave, 16, 2);
    wave.insert(wave.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(wave, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = i / static_cast<double>(kWaveRate);
        const double pitch = t < kSeconds / 2 ? 880.0 : 660.0;
        const double envelope = std::exp(-6.0 * std::fmod(t, kSeconds / 2) / (kSeconds / 2));
        const double sample = 0.3 * envelope * std::sin(2.0 * std::numbers::pi * pitch * t);
        PutLittleEndian(wave, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample * 32767.0)), 2);
    }
    return wave;
}

}  // namespace

struct BackgroundAudio::Job {
    struct TuneShare {
        std::atomic<bool> Closed{false};
        std::atomic<bool> Ended{false};
    };
    enum class Kind { Load, StartTune, StopTune, StartWave, StopWave };

    Kind What = Kind::Load;
    std::shared_ptr<TuneShare> TuneState;
    std::string Path;                // the file to read, or
    std::vector<std::uint8_t> Data;  // what to play
    std::uint64_t WaveNumber = 0;
};

class BackgroundAudio::SoundThread {
public:
    explicit SoundThread(AudioBackendFactory factory) : factory_(std::move(factory)) {}

    void Enqueue(Job job);
    // Asks the thread to end and waits for it, at most limit; true when it has ended.
    bool End(std::chrono::milliseconds limit);
    bool WaitUntilIdle(std::chrono::milliseconds limit);
    // The thread's body.
    void Work();

    std::atomic<int> Streams{0};
    std::atomic<bool> NoSequencer{false};       // the synthesizer could not be loaded
    std::atomic<std::uint64_t> WavePlaying{0};  // number of the wave playing, 0 for none

private:
    void Carry(Job& job);
    // Loads the backend, and prepares it for the tune at tunePath if there is one.
    void EnsureLoaded(const std::string& tunePath);
    void LoadBackend();
    void LookAtEnds();

    AudioBackendFactory factory_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool endsChanged_ = false;
    bool stopping_ = false;
    bool ended_ = false;

    // The sound thread's own.
    bool loaded_ = false;
    std::string preparedFor_;  // the tune the backend was last prepared for
    std::unique_ptr<AudioBackend> backend_;
    std::shared_ptr<Job::TuneShare> playingTune_;
    std::uint64_t waveOnStream_ = 0;
};

namespace {

std::atomic<bool> threadLeftBehind{false};

// Threads started from now on take their memory from the allocator's arenas already there (the
// main one first) rather than each from one of its own: the sound thread's would hold a few
// hundred kilobytes of free space apart from everyone else's. Process-wide, and cheap for
// threads that allocate as little as this program's.
void ShareTheArenas() {
#ifdef __GLIBC__
    ::mallopt(M_ARENA_MAX, 1);
#endif
}

// Gives back to the system what the allocator holds free, here the memory the sound libraries
// let go of as the synthesizer loads and as a sound ends.
void ReleaseFreeMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

}  // namespace

// A tune opened on the music device. It plays nothing itself: it hands its start and its close to the
// sound thread, and learns from it when the tune has reached its end.
class BackgroundAudio::Tune final : public SequencerTune {
public:
    Tune(BackgroundAudio& audio, std::string path)
        : audio_(audio), path_(std::move(path)), share_(std::make_shared<Job::TuneShare>()) {}
    Tune(const Tune&) = delete;
    Tune& operator=(const Tune&) = delete;
    ~Tune() override {
        share_->Closed = true;
        audio_.tuneOpen_ = false;
        if (started_) audio_.Enqueue(Job{Job::Kind::StopTune, share_, {}, {}, 0});
    }

    void Start() override {
        if (started_) return;
        started_ = true;
        audio_.Enqueue(Job{Job::Kind::StartTune, share_, path_, {}, 0});
    }
    bool Ended() const override { return started_ && share_->Ended.load(); }

private:
    BackgroundAudio& audio_;
    std::string path_;
    std::shared_ptr<Job::TuneShare> share_;
    bool started_ = false;
};

BackgroundAudio::BackgroundAudio(AudioBackendFactory factory)
    : sound_(std::make_shared<SoundThread>(std::move(factory))) {}

BackgroundAudio::~BackgroundAudio() {
    if (!worker_.joinable()) return;
    if (sound_->End(kEndWait)) {
        worker_.join();
        return;
    }
    // Nothing the learner needs is lost with it: the thread holds only sounds and devices.
    qCDebug(lcSound) << "the sound thread did not end within" << kEndWait.count() << "ms; left behind";
    threadLeftBehind = true;
    worker_.detach();
}

bool BackgroundAudio::ThreadLeftBehind() { return threadLeftBehind.load(); }

void AskForLargeSoundBuffers() { ::setenv("PULSE_LATENCY_MSEC", "1000", 0); }

void BackgroundAudio::Enqueue(Job job) {
    sound_->Enqueue(std::move(job));
    if (worker_.joinable()) return;
    ShareTheArenas();
    worker_ = std::thread([sound = sound_] { sound->Work(); });
}

void BackgroundAudio::Preload(const std::string& path) { Enqueue(Job{Job::Kind::Load, {}, path, {}, 0}); }

Sequencer::OpenResult BackgroundAudio::Open(const std::string& path) {
    if (tuneOpen_) return {nullptr, MusicError::DeviceBusy};
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {nullptr, MusicError::FileNotFound};
    if (!LooksLike(path, kMaxTuneBytes, "MThd")) return {nullptr, MusicError::CannotLoadFile};
    if (sound_->NoSequencer) return {nullptr, MusicError::NoSequencer};
    tuneOpen_ = true;
    return {std::make_unique<Tune>(*this, path), MusicError::None};
}

bool BackgroundAudio::Play(const std::string& path) {
    Stop();
    if (!LooksLike(path, kMaxWaveBytes, "RIFF", "WAVE")) {
        qCDebug(lcSound) << "cannot play" << path.c_str();
        return false;
    }
    sound_->WavePlaying = ++lastWave_;
    Enqueue(Job{Job::Kind::StartWave, {}, path, {}, lastWave_});
    return true;
}

bool BackgroundAudio::PlayDefault() {
    Stop();
    sound_->WavePlaying = ++lastWave_;
    Enqueue(Job{Job::Kind::StartWave, {}, {}, DefaultSoundWave(), lastWave_});
    return true;
}

void BackgroundAudio::Stop() {
    if (sound_->WavePlaying.exchange(0) == 0) return;
    Enqueue(Job{Job::Kind::StopWave, {}, {}, {}, 0});
}

bool BackgroundAudio::Playing() const { return sound_->WavePlaying.load() != 0; }

int BackgroundAudio::OpenStreams() const { return sound_->Streams.load(); }

bool BackgroundAudio::WaitUntilIdle(std::chrono::milliseconds limit) { return sound_->WaitUntilIdle(limit); }

void BackgroundAudio::SoundThread::Enqueue(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

bool BackgroundAudio::SoundThread::End(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
    return changed_.wait_for(lock, limit, [this] { return ended_; });
}

bool BackgroundAudio::SoundThread::WaitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return jobs_.empty() && !busy_ && !endsChanged_; });
}

void BackgroundAudio::SoundThread::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || endsChanged_ || !jobs_.empty(); });
        if (stopping_) break;
        busy_ = true;
        const bool wasLoaded = loaded_;
        const int streamsBefore = Streams;
        if (endsChanged_) {
            endsChanged_ = false;
            lock.unlock();
            LookAtEnds();
        } else {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            Carry(job);
        }
        Streams = backend_ ? backend_->OpenStreams() : 0;
        if (loaded_ != wasLoaded || Streams < streamsBefore) ReleaseFreeMemory();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
    jobs_.clear();
    lock.unlock();
    // The backend goes on this thread, its last use of the sound libraries here.
    if (backend_) {
        backend_->StopTune();
        backend_->StopWave();
    }
    backend_.reset();
    Streams = 0;
    lock.lock();
    ended_ = true;
    changed_.notify_all();
}

void BackgroundAudio::SoundThread::EnsureLoaded(const std::string& tunePath) {
    if (!loaded_) LoadBackend();
    // Each tune is prepared for once it is known: the first sound may be the cheer.
    if (!backend_ || tunePath.empty() || tunePath == preparedFor_) return;
    preparedFor_ = tunePath;
    const TuneFiles files{
        RenderingOf(tunePath),
        {SoundFontChoice::OfTheTune(tunePath).value_or(""), SoundFontChoice::ForTheTune().value_or("")}};
    if (files.Rendered.empty() && files.Fonts.OfTheTune.empty() && files.Fonts.Whole.empty()) {
        ReportSilence(QStringLiteral("no General MIDI sound font of a reasonable size"));
        NoSequencer = true;
    } else if (!backend_->Prepare(files, ReadFile(tunePath, kMaxTuneBytes))) {
        NoSequencer = true;
    }
}

void BackgroundAudio::SoundThread::LoadBackend() {
    loaded_ = true;
    BackendHooks hooks;
    hooks.Changed = [this] {
        {
            std::lock_guard lock(mutex_);
            endsChanged_ = true;
        }
        changed_.notify_all();
    };
    hooks.Debug = [](const std::string& text) { qCDebug(lcSound).noquote() << text.c_str(); };
    hooks.Silence = [](const std::string& why) { ReportSilence(QString::fromStdString(why)); };
    backend_ = factory_ ? factory_(hooks) : nullptr;
    if (!backend_) {
        ReportSilence(QStringLiteral("the sound libraries could not be loaded"));
        NoSequencer = true;
    }
}

void BackgroundAudio::SoundThread::Carry(Job& job) {
    switch (job.What) {
        case Job::Kind::Load: EnsureLoaded(job.Path); return;
        case Job::Kind::StartTune: {
            // Closed before it could start: nothing to be heard, and no stream to open.
            if (job.TuneState->Closed) return;
            EnsureLoaded(job.Path);
            std::vector<std::uint8_t> midi = ReadFile(job.Path, kMaxTuneBytes);
            if (!backend_ || NoSequencer || midi.empty() || !backend_->StartTune(std::move(midi))) {
                job.TuneState->Ended = true;  // silence, at once
                return;
            }
            playingTune_ = job.TuneState;
            return;
        }
        case Job::Kind::StopTune:
            if (playingTune_ == job.TuneState) {
                backend_->StopTune();
                playingTune_.reset();
            }
            return;
        case Job::Kind::StartWave: {
            if (WavePlaying != job.WaveNumber) return;  // stopped or replaced already
            EnsureLoaded({});
            std::vector<std::uint8_t> wave = job.Data.empty() ? ReadFile(job.Path, kMaxWaveBytes) : std::move(job.Data);
            if (!backend_ || wave.empty() || !backend_->StartWave(std::move(wave))) {
                std::uint64_t expected = job.WaveNumber;
                WavePlaying.compare_exchange_strong(expected, 0);
                return;
            }
            waveOnStream_ = job.WaveNumber;
            return;
        }
        case Job::Kind::StopWave:
            if (backend_ && waveOnStream_ != 0) backend_->StopWave();
            waveOnStream_ = 0;
            return;
    }
}

void BackgroundAudio::SoundThread::LookAtEnds() {
    if (!backend_) return;
    if (playingTune_ && backend_->TuneEnded()) playingTune_->Ended = true;
    // The tune stays open, positioned at the end; only the stream goes, with nothing to play.
    if (playingTune_ && backend_->TuneFaded()) {
        backend_->StopTune();
        playingTune_.reset();
    }
    if (waveOnStream_ != 0 && backend_->WaveEnded()) {
        backend_->StopWave();
        std::uint64_t expected = waveOnStream_;
        WavePlaying.compare_exchange_strong(expected, 0);
        waveOnStream_ = 0;
    }
}

}  // namespace tabulox::sound
