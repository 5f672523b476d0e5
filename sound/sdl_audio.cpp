/*
 * Plays a MIDI tune and a short cheer through SDL2_mixer, with one worker thread for the slow
 * loading and freeing. Work reaches that thread as jobs in a queue, and a tune loaded ahead waits
 * in ahead_ for Open, which loads the file itself when path or stamp differ. Destroying a tune
 * goes through Release, which halts the music and queues it to be freed. mutex_ guards the queue
 * and the state of the loads, while deviceMutex_ guards opening the device, so the queue stays
 * usable while a device is slow to open.
 */
#include "sdl_audio.h"

#include "sound_font.h"
#include "sound_log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

namespace tabulox::sound {

namespace {

// Asked of the device, which may settle on another rate or channel count but not on another sample
// format.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 2048;  // 46 ms: little work per second, and a stop is still heard at once
// Mix_PlayMusic counts plays, so one play is 1; Mix_PlayChannel counts repeats, so the cheer
// passes 0 for the same.
constexpr int kPlayOnce = 1;

void SdlToLog(void*, int, SDL_LogPriority, const char* message) { qCDebug(lcSound) << "SDL:" << message; }

void AlsaToLog(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    qCDebug(lcSound) << "ALSA:" << file << line << function << text;
}

void FluidToLog(int, const char* message, void*) { qCDebug(lcSound) << "FluidSynth:" << message; }

// The libraries underneath print their complaints on the terminal unless told otherwise; a
// machine without a sound card would get a screenful at every drill.
void RouteLibraryMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_LogSetOutputFunction(SdlToLog, nullptr);
        snd_lib_error_set_handler(AlsaToLog);
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
            fluid_set_log_function(level, FluidToLog, nullptr);
        }
    });
}

// Lowest byte first, whatever the machine's own order: 22050 is 0x5622, so four bytes of it are 22
// 56 00 00.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The default sound: a short, soft two-tone chime, made here as a wave file in memory.
std::vector<std::uint8_t> DefaultSoundWave() {
    constexpr std::uint32_t kWaveRate = 22050;
    constexpr double kSeconds = 0.25;
    // 22050 * 0.25 is 5512.5, cut to 5512 frames; at two bytes each the data chunk is 11024 bytes
    // and the RIFF size 36 + 11024 = 11060.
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
        // The decay starts afresh with each tone: from 1 it falls to exp(-6), about 0.0025, over
        // 0.125 s, so neither tone ends in an audible click.
        const double envelope = std::exp(-6.0 * std::fmod(t, kSeconds / 2) / (kSeconds / 2));
        const double sample = 0.3 * envelope * std::sin(2.0 * std::numbers::pi * pitch * t);
        // The peak is 0.3 * 32767, about 9830, well inside 16 bits. The step through int16_t
        // matters: converting a negative double straight to an unsigned type is undefined.
        PutLittleEndian(wave, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample * 32767.0)), 2);
    }
    return wave;
}

// SDL2_mixer takes any file named .mid for a tune and FluidSynth only reads it when it plays, so a
// file that is no tune at all would open and play silence. It has to start like a MIDI file.
bool LooksLikeMidi(const std::string& path) {
    char head[4] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    const std::size_t read = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    // A file shorter than four bytes fails on the count, before its contents matter.
    return read == sizeof head && std::equal(head, head + sizeof head, "MThd");
}

}  // namespace

// A tune opened on the music stream. Closing halts it and hands it to the worker to free, which
// takes a few milliseconds for the synthesizer.
class SdlAudio::Tune final : public SequencerTune {
public:
    Tune(SdlAudio& audio, Mix_Music* music) : audio_(audio), music_(music) {}
    Tune(const Tune&) = delete;
    Tune& operator=(const Tune&) = delete;
    ~Tune() override { audio_.Release(music_); }

    void Start() override {
        started_ = true;
        if (Mix_PlayMusic(music_, kPlayOnce) != 0) {
            failed_ = true;
            ReportSilence(QStringLiteral("the tune did not start: %1").arg(QString::fromUtf8(Mix_GetError())));
        }
    }
    // Before Start the stream is idle too, so started_ keeps an unplayed tune from counting as
    // ended. A tune that failed to start has ended at once, so nobody waits for it.
    bool Ended() const override { return started_ && (failed_ || Mix_PlayingMusic() == 0); }

private:
    SdlAudio& audio_;
    Mix_Music* music_;
    bool started_ = false;
    bool failed_ = false;
};

SdlAudio::SdlAudio() = default;

// The worker is joined first, so what follows has the queue and ahead_ to itself. Music and cheer
// are freed before the mixer closes, and the mixer closes before SDL's audio.
SdlAudio::~SdlAudio() {
    {
        // Set under the lock, so the worker can't miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();

    // The worker leaves as soon as it sees stopping_, so closed tunes may still be queued; jobs
    // that only load own nothing yet.
    for (const Job& job : jobs_) {
        if (job.Free != nullptr) Mix_FreeMusic(job.Free);
    }
    if (ahead_) Mix_FreeMusic(ahead_->Music);
    std::lock_guard lock(deviceMutex_);
    if (!sdlAudio_) return;
    if (device_ == DeviceState::Opened) {
        Mix_HaltChannel(-1);
        if (cheer_ != nullptr) Mix_FreeChunk(cheer_);
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL goes down altogether only when no other subsystem of it is in use.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

std::optional<SdlAudio::FileStamp> SdlAudio::StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // The time is one count of nanoseconds: 5 s and 7 ns give 5000000007. A file rewritten within
    // the same second can thus still differ.
    return FileStamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                     static_cast<std::int64_t>(status.st_size),
                     static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// Called from both threads, and without mutex_ held. After a failure device_ is Failed, so the
// next call tries the device again, but sdlAudio_ stays set once SDL is up, so the font is chosen
// only once. A missing font is no failure here, since the cheer needs none.
bool SdlAudio::OpenDevice(bool* midi) {
    std::lock_guard lock(deviceMutex_);
    if (device_ != DeviceState::Opened) {
        if (!sdlAudio_) {
            RouteLibraryMessages();
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the toolkit handles the signals
            SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "TabuloxLite");
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                ReportSilence(QStringLiteral("no audio: %1").arg(QString::fromUtf8(SDL_GetError())));
                device_ = DeviceState::Failed;
                return false;
            }
            sdlAudio_ = true;
            const std::optional<std::string> font = SoundFontChoice::ForTheTune();
            midi_ = font.has_value();
            if (midi_) {
                Mix_SetSoundFonts(font->c_str());
                Mix_Init(MIX_INIT_MID);
            } else {
                ReportSilence(QStringLiteral("no General MIDI sound font of a reasonable size"));
            }
        }
        // A device that can't be opened now (none there, or taken) is tried again at the next
        // sound; SDL's audio stays up meanwhile, since starting it again costs far more.
        if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
            ReportSilence(QStringLiteral("no audio device: %1").arg(QString::fromUtf8(Mix_GetError())));
            device_ = DeviceState::Failed;
            return false;
        }
        Mix_AllocateChannels(1);  // the cheer's
        device_ = DeviceState::Opened;
    }
    if (midi != nullptr) *midi = midi_;
    return true;
}

Mix_Music* SdlAudio::LoadTune(const std::string& path) {
    // Refused unread, as an oversized sound font is: silence, and a line for whoever looks.
    if (const std::optional<FileStamp> stamp = StampOf(path); !stamp || stamp->Size > kMaxTuneBytes) {
        qCDebug(lcSound) << path.c_str() << "is no file of a tune's size";
        return nullptr;
    }
    if (!LooksLikeMidi(path)) {
        qCDebug(lcSound) << path.c_str() << "is not a MIDI file";
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        ReportSilence(
            QStringLiteral("cannot load %1: %2").arg(QString::fromStdString(path), QString::fromUtf8(Mix_GetError())));
    }
    return music;
}

void SdlAudio::Enqueue(Job job) {
    {
        std::lock_guard lock(mutex_);
        // Counted under the same lock that queues the job, so Open can't find zero while a load is
        // still waiting its turn.
        if (!job.LoadPath.empty()) ++loadsPending_;
        jobs_.push_back(std::move(job));
        // The thread starts with the first job and then serves all later ones.
        if (!worker_.joinable()) {
            worker_ = std::thread([this] {
                Work();
                // SDL keeps per-thread state (its error text) for a thread it did not create, and
                // frees it only when told.
                SDL_TLSCleanup();
            });
        }
    }
    changed_.notify_all();
}

// Holds mutex_ except while it carries out a job, so others can queue work or wait with a time
// limit during a load.
void SdlAudio::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // The job has left the queue but isn't done; without this flag WaitUntilIdle would take
        // the empty queue for idleness.
        busy_ = true;
        lock.unlock();

        Mix_Music* stale = job.Free;
        std::optional<LoadedTune> loaded;
        if (!job.LoadPath.empty()) {
            // Stamped before loading: if the file changes during the load, the older stamp won't
            // match in Open and the tune is loaded again.
            const std::optional<FileStamp> stamp = StampOf(job.LoadPath);
            bool midi = false;
            if (stamp && OpenDevice(&midi) && midi) {
                if (Mix_Music* music = LoadTune(job.LoadPath)) loaded = LoadedTune{job.LoadPath, *stamp, music};
            }
        }
        if (stale != nullptr) Mix_FreeMusic(stale);

        lock.lock();
        // Lowered even when the load failed, or the next Open would wait out kLoadWait. ahead_ is
        // set under the same lock, so Open sees both changes together.
        if (!job.LoadPath.empty()) --loadsPending_;
        if (loaded) {
            // The tune being replaced is queued to be freed, not freed here, where the lock is
            // held.
            if (ahead_) jobs_.push_back(Job{{}, ahead_->Music});
            ahead_ = std::move(loaded);
        }
        busy_ = false;
        changed_.notify_all();
    }
}

void SdlAudio::Preload(const std::string& path) { Enqueue(Job{path, nullptr}); }

Sequencer::OpenResult SdlAudio::Open(const std::string& path) {
    const std::optional<FileStamp> stamp = StampOf(path);
    if (!stamp) return {nullptr, MciError::FileNotFound};
    Mix_Music* music = nullptr;
    {
        std::unique_lock lock(mutex_);
        if (tuneOpen_) return {nullptr, MciError::DeviceBusy};
        // Two loads never run at once: wait for the one the worker is on.
        if (!changed_.wait_for(lock, kLoadWait, [this] { return loadsPending_ == 0; })) {
            ReportSilence(QStringLiteral("the tune took too long to load"));
            return {nullptr, MciError::DeviceBusy};
        }
        // A tune that doesn't match stays in ahead_ until the load queued below replaces it.
        // Taking it empties ahead_, so one Mix_Music never goes to two tunes.
        if (ahead_ && ahead_->Path == path && ahead_->Stamp == *stamp) {
            music = std::exchange(ahead_, std::nullopt)->Music;
        }
        // Claimed before the lock is dropped; each failure below has to give it back, or every
        // later Open would report DeviceBusy.
        tuneOpen_ = true;
    }
    bool midi = false;
    // A tune from ahead_ needs no OpenDevice call: the worker opened the device and found a font
    // before loading it.
    if (music == nullptr) {
        if (!OpenDevice(&midi) || !midi) {
            std::lock_guard lock(mutex_);
            tuneOpen_ = false;
            return {nullptr, MciError::NoSequencer};
        }
        music = LoadTune(path);
        if (music == nullptr) {
            std::lock_guard lock(mutex_);
            tuneOpen_ = false;
            return {nullptr, MciError::CannotLoadFile};
        }
    }
    deviceSeen_ = true;
    Enqueue(Job{path, nullptr});  // the next drill's tune
    return {std::make_unique<Tune>(*this, music), MciError::None};
}

// Halts on the caller's thread, so the sound stops at once and only the slow freeing is left to
// the worker. The stream counts as free before that is done.
void SdlAudio::Release(Mix_Music* music) {
    Mix_HaltMusic();
    {
        std::lock_guard lock(mutex_);
        tuneOpen_ = false;
    }
    Enqueue(Job{{}, music});
}

bool SdlAudio::WaitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return jobs_.empty() && !busy_; });
}

// Takes ownership of chunk: it is kept in cheer_ or freed here if no channel plays it. Stop must
// have run before, since an earlier cheer_ is overwritten, not freed.
bool SdlAudio::ReplaceCheer(Mix_Chunk* chunk) {
    if (chunk == nullptr) return false;
    if (Mix_PlayChannel(kCheerChannel, chunk, 0) < 0) {
        Mix_FreeChunk(chunk);
        return false;
    }
    cheer_ = chunk;
    return true;
}

bool SdlAudio::Play(const std::string& path) {
    // The old cheer ends even when the new one can't be loaded.
    Stop();
    if (!OpenDevice()) return false;
    deviceSeen_ = true;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        qCDebug(lcSound) << "cannot play" << path.c_str() << Mix_GetError();
        return false;
    }
    return ReplaceCheer(chunk);
}

bool SdlAudio::PlayDefault() {
    Stop();
    if (!OpenDevice()) return false;
    deviceSeen_ = true;
    const std::vector<std::uint8_t> wave = DefaultSoundWave();
    // The final 1 has the mixer close the memory stream. The chunk holds its own samples, so wave
    // may go on return.
    return ReplaceCheer(Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1));
}

void SdlAudio::Stop() {
    // Without an opened device there is no channel to halt and no cheer to free.
    if (!deviceSeen_) return;
    Mix_HaltChannel(kCheerChannel);
    // Leaves cheer_ null, so a second Stop or the destructor doesn't free the chunk again.
    if (cheer_ != nullptr) Mix_FreeChunk(std::exchange(cheer_, nullptr));
}

bool SdlAudio::Playing() const { return deviceSeen_ && Mix_Playing(kCheerChannel) != 0; }

}  // namespace tabulox::sound
