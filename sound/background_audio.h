#pragma once

#include "audio_backend.h"
#include "audio_output.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tabulox::sound {

// The audio output of the program: every sound is played by one sound thread of its own, so
// nothing on the user-interface thread waits for a sound library, a file or a device.
//
// The calls from the user-interface thread check only what is quick to check (the file is there,
// is not too big and starts like a tune or a wave), answer at once and leave the rest to the
// sound thread. That thread loads the backend (AudioBackendFactory) and the synthesizer once, at
// Preload or at the first sound, and then opens an audio stream for each sound as it starts and
// closes it as it ends: "open" and "play" start the tune from its beginning as soon as the
// synthesizer is ready, "close" stops it and releases the stream, and the stream of a tune or a
// wave that has played out goes by itself (the tune's alias stays, Finished, until "close").
// Between sounds the thread sleeps without waking.
//
// A failure anywhere (no backend, no sound font, no device, a file that won't play) is silence,
// with at most one line in the "tabulox.sound" category. The calls are made from one thread;
// every tune must be closed before the BackgroundAudio goes.
class BackgroundAudio final : public AudioOutput {
public:
    // Bigger files are refused as they are opened: no tune or cheer of this program is anywhere
    // near, and reading one would only cost memory.
    static constexpr std::uintmax_t kMaxTuneBytes = 1024 * 1024;
    static constexpr std::uintmax_t kMaxWaveBytes = 16 * 1024 * 1024;

    explicit BackgroundAudio(AudioBackendFactory factory);
    BackgroundAudio(const BackgroundAudio&) = delete;
    BackgroundAudio& operator=(const BackgroundAudio&) = delete;
    // Stops every sound, then ends the sound thread.
    ~BackgroundAudio() override;

    void Preload(const std::string& path) override;
    OpenResult Open(const std::string& path) override;

    bool Play(const std::string& path) override;
    bool PlayDefault() override;
    void Stop() override;
    bool Playing() const override;

    // For the tests and the benchmarks. Audio streams open now, as the sound thread last saw.
    int OpenStreams() const { return streams_.load(); }
    // Waits until the sound thread has nothing left to do, or the time is up; true when idle.
    bool WaitUntilIdle(std::chrono::milliseconds limit);
    // Whether the sound thread is running at all.
    bool ThreadStarted() const;

private:
    class Tune;
    struct TuneShare {
        std::atomic<bool> Closed{false};
        std::atomic<bool> Ended{false};
    };
    enum class JobKind { Load, StartTune, StopTune, StartWave, StopWave };
    struct Job {
        JobKind Kind = JobKind::Load;
        std::shared_ptr<TuneShare> TuneState;
        std::string Path;                // the file to read, or
        std::vector<std::uint8_t> Data;  // what to play
        std::uint64_t WaveNumber = 0;
    };

    void Enqueue(Job job);
    void Work();
    void Carry(Job& job);
    // Loads the backend and the synthesizer, for the tune at tunePath if there is one.
    void EnsureLoaded(const std::string& tunePath);
    void LookAtEnds();
    void CountStreams();

    AudioBackendFactory factory_;

    // Shared with the sound thread.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool endsChanged_ = false;
    bool stopping_ = false;
    std::thread worker_;
    std::atomic<int> streams_{0};
    std::atomic<bool> noSequencer_{false};       // the synthesizer could not be loaded
    std::atomic<std::uint64_t> wavePlaying_{0};  // number of the wave playing, 0 for none

    // The user-interface thread's own.
    bool tuneOpen_ = false;
    std::uint64_t lastWave_ = 0;

    // The sound thread's own.
    bool loaded_ = false;
    std::unique_ptr<AudioBackend> backend_;
    std::shared_ptr<TuneShare> playingTune_;
    std::uint64_t waveOnStream_ = 0;
};

}  // namespace tabulox::sound
