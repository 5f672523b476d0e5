#pragma once

#include "audio_output.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct _Mix_Music;
struct Mix_Chunk;

namespace tabulox::sound {

// The audio output of the program: SDL2_mixer, which plays the tune through FluidSynth with a
// General MIDI sound font (SoundFontChoice), and the cheer on a channel of its own. One music
// stream: while one tune is open, opening another finds the sequencer busy.
//
// Nothing is opened until the first Preload, Open or Play. Loading a tune costs tens of
// milliseconds, most of it the sound font, so it happens on a worker thread: Preload loads one
// ahead, and every Open that takes the loaded tune has the worker load the next one, so the next
// drill starts as quickly. A tune that was played once is never played again; each Open gets a
// fresh synthesizer, exactly at the beginning of the tune. Open checks that the file is still
// the one loaded (same file, size and time) and otherwise loads it there and then.
//
// Any failure (no audio device, no sound font, a file that won't load) means silence and at most
// one line in the "tabulox.sound" category; the messages of SDL, ALSA and FluidSynth go there too,
// as debug messages, instead of to the terminal.
//
// Open, Play, Stop and the tunes are used from one thread, the program's user-interface thread.
// Every tune must be closed before the SdlAudio goes.
class SdlAudio final : public AudioOutput {
public:
    static constexpr int kCheerChannel = 0;
    // How long Open waits for a tune the worker is loading before it gives up: far more than a
    // load takes, so this only ends a wait on a device that has stopped answering.
    static constexpr std::chrono::milliseconds kLoadWait{2000};
    // A tune file above this size is refused unread: MIDI files are rarely above a few hundred
    // kilobytes, and the synthesizer would hold the whole file in memory.
    static constexpr std::int64_t kMaxTuneBytes = 1 << 20;

    SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    // Waits for a load in progress, if any, then closes the audio device and SDL.
    ~SdlAudio() override;

    void Preload(const std::string& path) override;
    OpenResult Open(const std::string& path) override;

    bool Play(const std::string& path) override;
    bool PlayDefault() override;
    void Stop() override;
    bool Playing() const override;

    // Waits until the worker has nothing left to do, or the time is up; true when it is idle.
    // For the benchmark and the tests, which need to know when the head start is ready.
    bool WaitUntilIdle(std::chrono::milliseconds limit);

private:
    class Tune;
    struct FileStamp {
        std::uint64_t Device = 0;
        std::uint64_t Inode = 0;
        std::int64_t Size = 0;
        std::int64_t ModifiedNs = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    struct LoadedTune {
        std::string Path;
        FileStamp Stamp;
        _Mix_Music* Music = nullptr;
    };
    struct Job {
        std::string LoadPath;        // a tune to load ahead, or
        _Mix_Music* Free = nullptr;  // a closed tune to free
    };
    enum class DeviceState { NotOpened, Opened, Failed };

    static std::optional<FileStamp> StampOf(const std::string& path);
    // Opens SDL's audio and the mixer the first time, and again after a failure. False: no
    // device. midi tells whether a sound font was found to play tunes with.
    bool OpenDevice(bool* midi = nullptr);
    _Mix_Music* LoadTune(const std::string& path);
    void Enqueue(Job job);
    void Work();
    void Release(_Mix_Music* music);
    bool ReplaceCheer(Mix_Chunk* chunk);

    std::mutex deviceMutex_;
    bool sdlAudio_ = false;  // SDL's audio subsystem is up
    DeviceState device_ = DeviceState::NotOpened;
    bool midi_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    int loadsPending_ = 0;  // queued or in progress
    bool busy_ = false;     // the worker is on a job
    bool tuneOpen_ = false;
    bool stopping_ = false;
    std::optional<LoadedTune> ahead_;
    std::thread worker_;

    Mix_Chunk* cheer_ = nullptr;  // user-interface thread only
    bool deviceSeen_ = false;     // user-interface thread's copy: the device was opened
};

}  // namespace tabulox::sound
