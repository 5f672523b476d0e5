#pragma once

#include "audio_backend.h"
#include "audio_output.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace tabulox::sound {

// The audio output of the program: every sound is played by one sound thread of its own, so
// nothing on the user-interface thread waits for a sound library, a file or a device.
//
// The calls from the user-interface thread check only what is quick to check (the file is there,
// is not too big and starts like a tune or a wave), answer at once and leave the rest to the
// sound thread. That thread loads the backend (AudioBackendFactory) once, at Preload or at the
// first sound (the program has it at the first sound), gets it ready for each tune as it learns of
// it (the tune's rendering, or else the synthesizer), and then opens an audio stream for each
// sound as it starts and closes it as it ends: a tune opened and played starts from its beginning
// as soon as the backend is ready, closing it stops it and releases the stream, and the stream of a
// tune or a wave that has played out goes by itself (the tune stays open, Finished, until closed).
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
    // How long the end waits for the sound thread to close its streams and let the libraries go:
    // closing a stream that the server holds a second of takes about half a second.
    static constexpr std::chrono::milliseconds kEndWait{1000};

    explicit BackgroundAudio(AudioBackendFactory factory);
    BackgroundAudio(const BackgroundAudio&) = delete;
    BackgroundAudio& operator=(const BackgroundAudio&) = delete;
    // Stops every sound, then ends the sound thread, waiting for it at most kEndWait. A thread
    // still inside a sound library by then (a sound server that has stopped answering holds it
    // in the closing of a stream) is left behind with everything it works on, which it frees
    // itself if it ever returns; ThreadLeftBehind then tells the program to end without it.
    ~BackgroundAudio() override;

    // A sound thread has been left behind in this process: it may come back at any time, so the
    // process should end without running the libraries' exit handlers under its feet.
    static bool ThreadLeftBehind();

    void Preload(const std::string& path) override;
    OpenResult Open(const std::string& path) override;

    bool Play(const std::string& path) override;
    bool PlayDefault() override;
    void Stop() override;
    bool Playing() const override;

    // For the tests and the benchmarks. Audio streams open now, as the sound thread last saw.
    int OpenStreams() const;
    // Waits until the sound thread has nothing left to do, or the time is up; true when idle.
    bool WaitUntilIdle(std::chrono::milliseconds limit);

private:
    class Tune;
    struct Job;
    // The sound thread's work and what it shares with this side: owned by both, so that it stays
    // whole for a thread left behind.
    class SoundThread;

    void Enqueue(Job job);

    std::shared_ptr<SoundThread> sound_;
    std::thread worker_;  // started with the first job
    // The user-interface thread's own.
    bool tuneOpen_ = false;
    std::uint64_t lastWave_ = 0;
};

// Asks the sound server to hold a second of each of the program's streams, so that it and
// the audio thread wake a few times a second during a drill rather than dozens: PulseAudio's
// client library reads PULSE_LATENCY_MSEC at every stream it opens, and SDL has no setting of its
// own for it. A value the user has set is kept. It changes the environment, so main calls it
// first, before any thread runs.
void AskForLargeSoundBuffers();

}  // namespace tabulox::sound
