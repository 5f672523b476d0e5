// The real audio output (the sound thread and the backend on SDL and FluidSynth), on SDL's disk
// driver (what would have been heard is written to a file), its dummy driver, or no usable device
// at all. Needs no sound card.
#include "background_audio.h"

#include "drill_rig.h"
#include "drill_sounds.h"
#include "sdl_backend.h"
#include "synthesizer.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tabulox::test {
namespace {

using namespace std::chrono_literals;
using sound::BackgroundAudio;
using sound::DeviceState;
using sound::MusicDevice;
using sound::MusicError;

constexpr int kRate = 44100;        // the tune's stream and the cheer's file; the disk driver takes it as it is
constexpr double kAudible = 0.001;  // -60 dBFS

// What reached the output file: 16-bit stereo at kRate.
struct Heard {
    double Seconds = 0;       // all that was written, silence included
    double FirstAudible = 0;  // seconds from the start of the file
    double LastAudible = 0;
    double Peak = 0;
    double Rms = 0;  // over the audible stretch
    bool Any() const { return Peak > kAudible; }
    double AudibleSeconds() const { return Any() ? LastAudible - FirstAudible : 0.0; }
};

Heard Listen(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::error_code error;
    samples.resize(static_cast<std::size_t>(std::filesystem::file_size(path, error) / sizeof(std::int16_t)));
    file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    samples.resize(static_cast<std::size_t>(file.gcount()) / 2);

    Heard heard;
    heard.Seconds = static_cast<double>(samples.size() / 2) / kRate;
    std::optional<std::size_t> first;
    std::size_t last = 0;
    double sum = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double value = std::abs(samples[i] / 32768.0);
        if (value > kAudible) {
            if (!first) first = i;
            last = i;
        }
        heard.Peak = std::max(heard.Peak, value);
        sum += value * value;  // what lies outside the audible stretch is near silence
    }
    if (!first) return heard;
    heard.Rms = std::sqrt(sum / static_cast<double>(last - *first + 1));
    heard.FirstAudible = static_cast<double>(*first / 2) / kRate;
    heard.LastAudible = static_cast<double>(last / 2) / kRate;
    return heard;
}

// How many seconds of output have been written so far: cheap enough to wait on.
double Written(const std::string& path) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    return error ? 0.0 : static_cast<double>(bytes / 4) / kRate;
}

// Waits, up to a limit, for what has been written to pass the check.
bool Eventually(const std::function<bool()>& check, std::chrono::milliseconds limit = 30s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!check()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class Environment {
public:
    Environment& Set(const char* name, const std::string& value) {
        saved_.push_back({name, Get(name)});
        ::setenv(name, value.c_str(), 1);
        return *this;
    }
    Environment& Unset(const char* name) {
        saved_.push_back({name, Get(name)});
        ::unsetenv(name);
        return *this;
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first, it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first);
            }
        }
    }

private:
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The backend and the synthesizer linked in, as the program has them from their modules.
sound::AudioBackendFactory Backend() {
    return [](const sound::BackendHooks& hooks) {
        return std::make_unique<sound::SdlBackend>(
            hooks, [](const sound::BackendHooks& made) { return std::make_unique<sound::Synthesizer>(made.Debug); });
    };
}

std::unique_ptr<DrillSounds> Sounds(const TempFolder& application, BackgroundAudio*& audio) {
    auto output = std::make_unique<BackgroundAudio>(Backend());
    audio = output.get();
    return std::make_unique<DrillSounds>(application.Path().string(), std::move(output));
}

// Threads of this process whose name starts with prefix ("SDLAudio": SDL's audio threads).
int ThreadsNamed(const std::string& prefix) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

int Threads() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// The sound files beside the "program", the current folder empty, and SDL writing what it plays
// to a file. The disk driver may run faster than real time, so a whole tune needs no minute.
// Puts a FIFO, a folder or a link to the device `kind` names where one of the program's files stood.
void PutInPlaceOf(const std::filesystem::path& place, const std::string& kind) {
    std::filesystem::remove_all(place);
    if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0);
    } else if (kind == "folder") {
        std::filesystem::create_directory(place);
    } else {
        std::filesystem::create_symlink(kind, place);
    }
}

class DiskAudioTest : public ::testing::Test {
protected:
    DiskAudioTest() : here(current.Path()) {
        application.Add(SoundsFolder() / "mult.mid", "mult.mid");
        application.Add(test::TuneSoundFont(), "mult.sf2");
        application.Add(SoundsFolder() / "yea.wav", "yea.wav");
        environment.Set("SDL_AUDIODRIVER", "disk").Set("SDL_DISKAUDIOFILE", output).Unset("SDL_SOUNDFONTS");
    }

    void Speed(int timesRealTime) {
        // The driver waits this many milliseconds per buffer.
        const int bufferMs = sound::SdlBackend::kBufferFrames * 1000 / kRate;
        environment.Set("SDL_DISKAUDIODELAY", std::to_string(std::max(1, bufferMs / timesRealTime)));
    }

    TempFolder current;
    TempFolder application;
    InFolder here;
    std::string output = current / "heard.raw";
    Environment environment;
};

TEST_F(DiskAudioTest, TheTunePlaysOnceToItsEndAndThenTheDeviceIsFinished) {
    Speed(20);
    BackgroundAudio audio(Backend());
    {
        MusicDevice music(audio, application.Path().string());
        ASSERT_EQ(music.Open("mult.mid"), MusicError::None);
        ASSERT_EQ(music.Play(), MusicError::None);
        EXPECT_EQ(music.State(), DeviceState::Playing);
        ASSERT_TRUE(Eventually([&] { return music.State() == DeviceState::Finished; }, 60s));
        // Once the last notes have died away the stream goes, while the tune stays open.
        ASSERT_TRUE(Eventually([&] { return audio.OpenStreams() == 0; }, 10s));
        // A finished tune is not started again by another play.
        const double before = Written(output);
        ASSERT_EQ(music.Play(), MusicError::None);
        ASSERT_TRUE(audio.WaitUntilIdle(5s));
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(audio.OpenStreams(), 0);
        EXPECT_EQ(Written(output), before);
        EXPECT_EQ(music.State(), DeviceState::Finished);
        EXPECT_EQ(music.Close(), MusicError::None);
    }
    const Heard tune = Listen(output);
    RecordProperty("tune_seconds", std::to_string(tune.AudibleSeconds()));
    RecordProperty("tune_peak", std::to_string(tune.Peak));
    RecordProperty("tune_rms", std::to_string(tune.Rms));
    // The longest drill lasts 60 s and ends at 62 s at the earliest: the tune plays nearly to the
    // end and has faded out by then.
    EXPECT_GT(tune.AudibleSeconds(), 59.0);
    EXPECT_LT(tune.AudibleSeconds(), 62.0);
    EXPECT_LT(tune.Peak, 0.99);  // not clipped
    EXPECT_GT(tune.Rms, 0.02);   // and not faint
}

TEST_F(DiskAudioTest, NewGameStartsTheTuneAndStopSilencesItAndClosesTheStream) {
    Speed(4);
    BackgroundAudio* audio = nullptr;
    {
        auto sounds = Sounds(application, audio);
        sounds->Preload();
        sounds->PlayMusic(DrillRun::kMusicFile);
        ASSERT_TRUE(Eventually([&] { return Written(output) > 5.0; }));
        sounds->StopMusic();
        ASSERT_TRUE(audio->WaitUntilIdle(5s));
        EXPECT_EQ(audio->OpenStreams(), 0);
        const double stoppedAt = Written(output);
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(Written(output), stoppedAt);  // nothing goes out once the stream is closed
        EXPECT_GT(Listen(output).AudibleSeconds(), 3.0);
    }
    EXPECT_GT(Listen(output).Rms, 0.02);
}

// The tune's font is loaded whole at the start: removing or upgrading the package it comes with
// while the program runs changes nothing the next drill plays.
TEST_F(DiskAudioTest, TheTunesFontRemovedOrCutShortBetweenTwoDrillsLeavesTheSecondAsHeard) {
    Speed(8);
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "cut short");
        application.Add(test::TuneSoundFont(), "mult.sf2");
        BackgroundAudio* audio = nullptr;
        auto sounds = Sounds(application, audio);
        sounds->Preload();
        for (const char* drill : {"first.raw", "second.raw"}) {
            SCOPED_TRACE(drill);
            const std::string heard = current / drill;
            environment.Set("SDL_DISKAUDIOFILE", heard);
            sounds->PlayMusic(DrillRun::kMusicFile);
            ASSERT_TRUE(Eventually([&] { return Written(heard) > 3.0; }));
            sounds->StopMusic();
            ASSERT_TRUE(audio->WaitUntilIdle(5s));
            EXPECT_GT(Listen(heard).AudibleSeconds(), 2.0);
            EXPECT_GT(Listen(heard).Rms, 0.01);
            if (removed)
                std::filesystem::remove(application / "mult.sf2");
            else
                std::filesystem::resize_file(application / "mult.sf2", 4096);
        }
    }
}

// The tune's rendering and its font are found once, and opened again at each drill: a FIFO, a
// folder or a device put in their place after they were found (an upgrade, a mistake) leaves the
// drill synthesized with another font or silent, never the sound thread held (a FIFO opened as a
// file waits for a writer, and every later sound would be silent). The wait is bounded so that a
// fault fails the test; readers still waiting on a FIFO are let go by opening its other end.
TEST_F(DiskAudioTest, NoRegularFileInPlaceOfTheRenderingOrItsFontHoldsTheSoundThread) {
    Speed(8);
    const std::string rendering = std::filesystem::path(TABULOX_RENDERED_TUNE).filename().string();
    for (const std::string kind : {"fifo", "folder", "/dev/zero", "/dev/null"}) {
        SCOPED_TRACE(kind);
        const std::vector<std::filesystem::path> places{application.Path() / rendering,
                                                        application.Path() / "mult.sf2"};
        application.Add(TABULOX_RENDERED_TUNE, rendering);
        application.Add(test::TuneSoundFont(), "mult.sf2");
        BackgroundAudio* audio = nullptr;
        auto sounds = Sounds(application, audio);
        sounds->Preload();
        ASSERT_TRUE(audio->WaitUntilIdle(10s));
        for (const auto& place : places) ASSERT_NO_FATAL_FAILURE(PutInPlaceOf(place, kind));
        environment.Set("SDL_DISKAUDIOFILE", current / "music.raw");
        sounds->PlayMusic(DrillRun::kMusicFile);
        const bool answered = audio->WaitUntilIdle(10s);
        EXPECT_TRUE(answered) << "the sound thread still opening after 10 s";
        for (int attempt = 0; !answered && attempt < 4 && !audio->WaitUntilIdle(1s); ++attempt)
            for (const auto& place : places)
                if (const int writer = ::open(place.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) ::close(writer);
        sounds->StopMusic();
        // And the sound thread goes on: the cheer is heard.
        const std::string cheer = current / ("cheer-" + kind.substr(kind.rfind('/') + 1) + ".raw");
        environment.Set("SDL_DISKAUDIOFILE", cheer);
        sounds->PlayCheer();
        ASSERT_TRUE(Eventually([&] { return !audio->Playing(); }, 10s));
        ASSERT_TRUE(audio->WaitUntilIdle(5s));
        EXPECT_GT(Listen(cheer).AudibleSeconds(), 2.0);
        for (const auto& place : places) std::filesystem::remove_all(place);
    }
}

// The tune and the cheer are looked at on the window's thread as they are asked for: a FIFO, a
// folder or a device in their place is no sound, found so at once.
TEST_F(DiskAudioTest, NoRegularFileInPlaceOfTheTuneOrTheCheerIsPlayedOrWaitedFor) {
    for (const std::string kind : {"fifo", "folder", "/dev/zero", "/dev/null"}) {
        SCOPED_TRACE(kind);
        const std::vector<std::filesystem::path> places{application.Path() / "mult.mid",
                                                        application.Path() / "yea.wav"};
        for (const auto& place : places) ASSERT_NO_FATAL_FAILURE(PutInPlaceOf(place, kind));
        BackgroundAudio audio(Backend());
        MusicDevice music(audio, application.Path().string());
        auto asked = std::async(std::launch::async, [&] {
            return std::pair(music.Open("mult.mid"), audio.Play((application.Path() / "yea.wav").string()));
        });
        const bool answered = asked.wait_for(10s) == std::future_status::ready;
        EXPECT_TRUE(answered) << "still looking after 10 s";
        if (!answered)
            for (const auto& place : places)
                if (const int writer = ::open(place.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) ::close(writer);
        const auto [opened, played] = asked.get();
        EXPECT_NE(opened, MusicError::None);
        EXPECT_FALSE(played);
        EXPECT_TRUE(audio.WaitUntilIdle(5s));
        EXPECT_EQ(audio.OpenStreams(), 0);
    }
}

TEST_F(DiskAudioTest, ThePerfectScoreCheerIsHeardAndItsStreamGoesWhenItHasPlayedOut) {
    Speed(4);
    BackgroundAudio* audio = nullptr;
    auto sounds = Sounds(application, audio);
    sounds->PlayCheer();
    EXPECT_TRUE(audio->Playing());
    ASSERT_TRUE(Eventually([&] { return !audio->Playing(); }, 10s));
    ASSERT_TRUE(audio->WaitUntilIdle(5s));
    EXPECT_EQ(audio->OpenStreams(), 0);
    const Heard cheer = Listen(output);
    RecordProperty("cheer_seconds", std::to_string(cheer.AudibleSeconds()));
    RecordProperty("cheer_rms", std::to_string(cheer.Rms));
    EXPECT_GT(cheer.AudibleSeconds(), 2.0);
    EXPECT_LT(cheer.AudibleSeconds(), 3.0);
    EXPECT_GT(cheer.Peak, 0.3);
    EXPECT_LT(cheer.Peak, 0.892);  // -1 dBFS
}

// A sound server drops what it still holds of a stream as the stream closes: after a sound's end,
// silence goes out for as long as the server was asked to hold, and only then does the stream
// close. The tune: one note of half a second, then its end.
TEST_F(DiskAudioTest, AStreamClosesOnlyOnceTheServerHasPlayedWhatItHolds) {
    const std::string oneNote(
        "MThd\0\0\0\6\0\0\0\1\1\xE0"
        "MTrk\0\0\0\x10"
        "\0\xC0\0"
        "\0\x90\x3C\x64"
        "\x83\x60\x80\x3C\x40"
        "\0\xFF\x2F\0",
        38);
    application.Write("mult.mid", oneNote);
    // Slow enough that the sound thread's answer to an end, however late on a busy machine, adds
    // little to what the stream writes.
    Speed(2);
    BackgroundAudio* audio = nullptr;
    auto sounds = Sounds(application, audio);
    sounds->Preload();
    ASSERT_TRUE(audio->WaitUntilIdle(30s));
    // What a stream writes, with the server asked to hold that many ms (none: its own default).
    auto written = [&](const std::optional<int>& heldMs, bool tune) {
        const std::string file =
            current / ("heard-" + std::to_string(heldMs.value_or(0)) + (tune ? ".tune" : ".cheer"));
        environment.Set("SDL_DISKAUDIOFILE", file);
        if (heldMs) {
            environment.Set("PULSE_LATENCY_MSEC", std::to_string(*heldMs));
        } else {
            environment.Unset("PULSE_LATENCY_MSEC");
        }
        if (tune) {
            sounds->PlayMusic(DrillRun::kMusicFile);
            EXPECT_TRUE(Eventually([&] { return audio->OpenStreams() == 1; }, 5s));
            EXPECT_TRUE(Eventually([&] { return audio->OpenStreams() == 0; }, 20s));
            sounds->StopMusic();
        } else {
            sounds->PlayCheer();
            EXPECT_TRUE(Eventually([&] { return !audio->Playing(); }, 10s));
        }
        EXPECT_TRUE(audio->WaitUntilIdle(5s));
        return Listen(file);
    };
    // Held 3 s against the least tail of a quarter of a second.
    const Heard tune = written(std::nullopt, true);
    const Heard longerTune = written(3000, true);
    EXPECT_TRUE(tune.Any());
    EXPECT_NEAR(longerTune.LastAudible, tune.LastAudible, 0.05);
    EXPECT_GT(longerTune.Seconds - tune.Seconds, 1.5);
    const Heard cheer = written(std::nullopt, false);
    const Heard longerCheer = written(3000, false);
    EXPECT_GT(cheer.AudibleSeconds(), 2.0);
    EXPECT_NEAR(longerCheer.LastAudible, cheer.LastAudible, 0.05);
    EXPECT_GT(longerCheer.Seconds - longerCheer.LastAudible, 2.9);
    EXPECT_GT(longerCheer.Seconds - cheer.Seconds, 1.5);
}

TEST_F(DiskAudioTest, ACheerInTheCurrentFolderOnlyIsNotHeardNorReplacedByTheDefaultSound) {
    Speed(4);
    std::filesystem::remove(application / "yea.wav");
    current.Add(SoundsFolder() / "yea.wav", "yea.wav");
    BackgroundAudio* audio = nullptr;
    auto sounds = Sounds(application, audio);
    sounds->PlayCheer();
    EXPECT_FALSE(audio->Playing());
    ASSERT_TRUE(audio->WaitUntilIdle(5s));
    EXPECT_EQ(audio->OpenStreams(), 0);
    EXPECT_FALSE(std::filesystem::exists(output));  // no stream was ever opened
}

// The stream exists only while a sound plays, and neither SDL's audio threads nor any helper
// thread of the synthesizer stay behind: on a desktop the sound server would otherwise show the
// program as playing, and keep the sound card awake.
TEST_F(DiskAudioTest, AnAudioStreamAndAudioThreadExistOnlyWhileASoundPlays) {
    Speed(4);
    const int threadsBefore = Threads();
    BackgroundAudio* audio = nullptr;
    auto sounds = Sounds(application, audio);
    sounds->Preload();
    ASSERT_TRUE(audio->WaitUntilIdle(10s));
    EXPECT_EQ(audio->OpenStreams(), 0);
    EXPECT_EQ(ThreadsNamed("SDLAudio"), 0);
    EXPECT_EQ(Threads(), threadsBefore + 1);  // the sound thread, and nothing of the synthesizer's

    sounds->PlayMusic(DrillRun::kMusicFile);
    ASSERT_TRUE(Eventually([&] { return audio->OpenStreams() == 1; }, 5s));
    // SDL's audio thread names itself once it runs, a moment after the stream is open.
    EXPECT_TRUE(Eventually([&] { return ThreadsNamed("SDLAudio") == 1; }, 5s));
    sounds->StopMusic();
    ASSERT_TRUE(audio->WaitUntilIdle(5s));
    EXPECT_EQ(audio->OpenStreams(), 0);
    EXPECT_EQ(ThreadsNamed("SDLAudio"), 0);
    EXPECT_EQ(Threads(), threadsBefore + 1);

    // Time-up of a perfect drill: the music closed first, then the cheer, which closes its own
    // stream once it has played out.
    sounds->PlayMusic(DrillRun::kMusicFile);
    ASSERT_TRUE(Eventually([&] { return audio->OpenStreams() == 1; }, 5s));
    sounds->StopMusic();
    sounds->PlayCheer();
    ASSERT_TRUE(Eventually([&] { return audio->OpenStreams() == 1 && audio->Playing(); }, 5s));
    ASSERT_TRUE(Eventually([&] { return !audio->Playing(); }, 10s));
    ASSERT_TRUE(audio->WaitUntilIdle(5s));
    EXPECT_EQ(audio->OpenStreams(), 0);
    EXPECT_EQ(ThreadsNamed("SDLAudio"), 0);
}

// Open answers on the user-interface thread from what is quick to see, and refuses a file that
// can be no tune of ours; the sound thread is not even started for it.
struct RefusedTune {
    const char* Name;
    std::string Content;
    MusicError Error;
};

class RefusedTuneTest : public ::testing::TestWithParam<RefusedTune> {};

TEST_P(RefusedTuneTest, OpenFailsAtOnceInSilence) {
    TempFolder folder;
    const std::string path = folder / "tune.mid";
    if (!GetParam().Content.empty()) folder.Write("tune.mid", GetParam().Content);
    const int threadsBefore = Threads();
    BackgroundAudio audio(Backend());
    const auto opened = audio.Open(path);
    EXPECT_FALSE(opened.Tune);
    EXPECT_EQ(opened.Error, GetParam().Error);
    EXPECT_EQ(Threads(), threadsBefore);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedTuneTest,
                         ::testing::Values(RefusedTune{"Missing", "", MusicError::FileNotFound},
                                           RefusedTune{"NoTune", "no longer a tune", MusicError::CannotLoadFile},
                                           RefusedTune{"AboveOneMebibyte",
                                                       "MThd" + std::string(BackgroundAudio::kMaxTuneBytes, '\0'),
                                                       MusicError::CannotLoadFile}),
                         [](const auto& file) { return std::string(file.param.Name); });

TEST(BackgroundAudioTest, OneTuneAtATimeAndATuneOfTheLargestSizeStillOpens) {
    TempFolder folder;
    std::ifstream tune(SoundsFolder() / "mult.mid", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(tune)), std::istreambuf_iterator<char>());
    bytes.resize(BackgroundAudio::kMaxTuneBytes, '\0');
    folder.Write("big.mid", bytes);
    Environment environment;
    environment.Set("SDL_AUDIODRIVER", "dummy");
    BackgroundAudio audio(Backend());
    auto opened = audio.Open(folder / "big.mid");
    ASSERT_TRUE(opened.Tune);
    EXPECT_EQ(audio.Open(folder / "big.mid").Error, MusicError::DeviceBusy);
    opened.Tune.reset();
    EXPECT_TRUE(audio.Open(folder / "big.mid").Tune);
}

// The real tune with zeros behind it still loads and plays, so only its size can stop it: New
// Game then runs in silence, without a word on the terminal and without the sound thread ever
// reading the file, even after a Preload has loaded the synthesizer.
TEST(BackgroundAudioTest, ATuneFileAboveOneMebibyteIsRefusedUnreadThroughTheDrillsSounds) {
    TempFolder application;
    application.Add(SoundsFolder() / "mult.mid", "mult.mid");
    std::filesystem::resize_file(application / "mult.mid", BackgroundAudio::kMaxTuneBytes + 1);
    InFolder here(application.Path());
    Environment environment;
    environment.Set("SDL_AUDIODRIVER", "dummy").Unset("QT_LOGGING_RULES");
    ::testing::internal::CaptureStderr();
    {
        BackgroundAudio* audio = nullptr;
        auto sounds = Sounds(application, audio);
        sounds->Preload();
        ASSERT_TRUE(audio->WaitUntilIdle(10s));
        sounds->PlayMusic(DrillRun::kMusicFile);
        EXPECT_EQ(sounds->Music().State(), DeviceState::Closed);
        ASSERT_TRUE(audio->WaitUntilIdle(5s));
        EXPECT_EQ(audio->OpenStreams(), 0);
        sounds->StopMusic();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// A backend that notes what it is asked and holds one call (the synthesizer's load unless told
// otherwise) until the test lets go, as a slow first load on a busy machine would, or a sound
// server that has stopped answering.
class HeldBackend final : public sound::AudioBackend {
public:
    struct Log {
        std::mutex Mutex;
        std::condition_variable Released;
        std::string HeldCall = "load";
        bool Release = false;
        std::atomic<bool> Holding{false};  // the held call has been reached
        std::vector<std::string> Calls;
        std::function<void()> Changed;
        std::atomic<bool> TuneEnded{false};

        void Note(const std::string& call) {
            std::lock_guard lock(Mutex);
            Calls.push_back(call);
        }
        std::vector<std::string> Seen() {
            std::lock_guard lock(Mutex);
            return Calls;
        }
        void WaitIfHeld(const std::string& call) {
            std::unique_lock lock(Mutex);
            if (HeldCall == call) Holding = true;
            Released.wait(lock, [&] { return Release || HeldCall != call; });
        }
        void LetGo() {
            {
                std::lock_guard lock(Mutex);
                Release = true;
            }
            Released.notify_all();
        }
    };

    HeldBackend(Log& log, const sound::BackendHooks& hooks) : log_(log) { log_.Changed = hooks.Changed; }
    HeldBackend(const HeldBackend&) = delete;
    HeldBackend& operator=(const HeldBackend&) = delete;
    ~HeldBackend() override { log_.Note("gone"); }

    bool Prepare(const sound::TuneFiles& /*files*/, const std::vector<std::uint8_t>& /*tune*/) override {
        log_.WaitIfHeld("load");
        log_.Note("load");
        return true;
    }
    bool StartTune(std::vector<std::uint8_t> midi) override {
        log_.Note("start tune of " + std::to_string(midi.size()) + " bytes");
        streams_ = 1;
        return true;
    }
    void StopTune() override {
        if (streams_ == 0) return;
        log_.WaitIfHeld("stop tune");
        log_.Note("stop tune");
        streams_ = 0;
    }
    bool TuneEnded() const override { return log_.TuneEnded; }
    bool TuneFaded() const override { return false; }
    bool StartWave(std::vector<std::uint8_t> /*wave*/) override { return false; }
    void StopWave() override {}
    bool WaveEnded() const override { return false; }
    int OpenStreams() const override { return streams_; }

private:
    Log& log_;
    int streams_ = 0;
};

class HeldLoadTest : public ::testing::Test {
protected:
    HeldLoadTest() {
        application.Add(SoundsFolder() / "mult.mid", "mult.mid");
        tuneBytes = std::to_string(std::filesystem::file_size(application / "mult.mid"));
    }
    ~HeldLoadTest() override { log.LetGo(); }

    sound::AudioBackendFactory Factory() {
        return [this](const sound::BackendHooks& hooks) { return std::make_unique<HeldBackend>(log, hooks); };
    }

    TempFolder application;
    HeldBackend::Log log;
    std::string tuneBytes;
};

TEST_F(HeldLoadTest, NewGameWaitsForNoLoadAndTheTuneStartsFromItsBeginningOnceItIsReady) {
    BackgroundAudio audio(Factory());
    MusicDevice music(audio, application.Path().string());
    audio.Preload(application / "mult.mid");
    // Open and Play come back while the load is held.
    EXPECT_EQ(music.Open("mult.mid"), MusicError::None);
    EXPECT_EQ(music.Play(), MusicError::None);
    EXPECT_EQ(music.State(), DeviceState::Playing);
    EXPECT_TRUE(log.Seen().empty());
    log.LetGo();
    ASSERT_TRUE(audio.WaitUntilIdle(5s));
    EXPECT_EQ(log.Seen(), (std::vector<std::string>{"load", "start tune of " + tuneBytes + " bytes"}));
    EXPECT_EQ(audio.OpenStreams(), 1);

    // The end of the tune reaches the device; Close then releases the stream.
    log.TuneEnded = true;
    log.Changed();
    ASSERT_TRUE(audio.WaitUntilIdle(5s));
    EXPECT_EQ(music.State(), DeviceState::Finished);
    EXPECT_EQ(music.Close(), MusicError::None);
    ASSERT_TRUE(audio.WaitUntilIdle(5s));
    EXPECT_EQ(log.Seen().back(), "stop tune");
    EXPECT_EQ(audio.OpenStreams(), 0);
}

TEST_F(HeldLoadTest, ATuneClosedBeforeTheLoadEndsNeverOpensAStream) {
    BackgroundAudio audio(Factory());
    MusicDevice music(audio, application.Path().string());
    audio.Preload(application / "mult.mid");
    music.Open("mult.mid");
    music.Play();
    music.Close();
    log.LetGo();
    ASSERT_TRUE(audio.WaitUntilIdle(5s));
    EXPECT_EQ(log.Seen(), (std::vector<std::string>{"load"}));
    EXPECT_EQ(audio.OpenStreams(), 0);
}

// A sound library that does not come back holds the sound thread: a sound server that has
// stopped answering, in the closing of the tune's stream (Ctrl+S, then Ctrl+Q), or a session bus
// that never answers, in the first load. The audio output still goes within a short while; the
// thread, let go later, ends by itself with what it works on still whole.
class HungLibraryTest : public HeldLoadTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HungLibraryTest, TheEndWaitsOnlyAShortWhileAndTheThreadLeftBehindEndsByItselfLater) {
    log.HeldCall = GetParam();
    auto audio = std::make_unique<BackgroundAudio>(Factory());
    {
        MusicDevice music(*audio, application.Path().string());
        audio->Preload(application / "mult.mid");
        music.Open("mult.mid");
        music.Play();
        if (log.HeldCall != "load") {
            ASSERT_TRUE(audio->WaitUntilIdle(5s));
        }
        music.Close();
    }
    ASSERT_TRUE(Eventually([&] { return log.Holding.load(); }, 5s));
    auto gone = std::async(std::launch::async, [&audio] { audio.reset(); });
    const bool ended = gone.wait_for(3s) == std::future_status::ready;
    log.LetGo();
    gone.wait();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(BackgroundAudio::ThreadLeftBehind());
    EXPECT_TRUE(Eventually(
        [&] {
            const std::vector<std::string> seen = log.Seen();
            return !seen.empty() && seen.back() == "gone";
        },
        5s));
}

INSTANTIATE_TEST_SUITE_P(Calls, HungLibraryTest, ::testing::Values("load", "stop tune"),
                         [](const auto& call) { return std::string(call.param) == "load" ? "Load" : "StopTune"; });

// The drill as the main window runs it, with the real sounds on a machine where they can't play.
struct NoDevice {
    const char* Name;
    const char* Driver;
    const char* Device;  // AUDIODEV, or nullptr
};

class NoDeviceTest : public ::testing::TestWithParam<NoDevice> {};

TEST_P(NoDeviceTest, EverySoundCallReturnsAtOnceAndTheDrillGoesOnWithoutAWord) {
    TempFolder application;
    application.Add(SoundsFolder() / "mult.mid", "mult.mid");
    application.Add(SoundsFolder() / "yea.wav", "yea.wav");
    Environment environment;
    environment.Set("SDL_AUDIODRIVER", GetParam().Driver).Unset("QT_LOGGING_RULES");
    if (GetParam().Device) environment.Set("AUDIODEV", GetParam().Device);

    DrillParts parts;

    // A hang shows up as a call taking seconds; a working call takes milliseconds.
    auto slowest = std::chrono::steady_clock::duration::zero();
    auto timed = [&](const std::function<void()>& call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    };

    ::testing::internal::CaptureStderr();
    {
        DrillSounds sounds(application.Path().string(), std::make_unique<BackgroundAudio>(Backend()));
        RiggedRun run(parts, {.sound = &sounds});
        timed([&] { sounds.Preload(); });
        timed([&] { run.NewGame(); });
        timed([&] { run.NewGame(); });
        while (parts.drillTimer.Enabled()) {
            run.SetAnswerText(run.Fields().ProductText);
            const std::int64_t next = std::min(parts.problemTimer.DueAt().value(), parts.drillTimer.DueAt().value());
            timed([&] { parts.clock.RunUntil(next); });
        }
        timed([&] { run.StopDrill(); });
        EXPECT_EQ(sounds.Music().State(), DeviceState::Closed);
        EXPECT_EQ(parts.report.Score(), "100");
        EXPECT_EQ(parts.messages.Shown().size(), 2U);  // "Time is up" and "Good Job!"
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "");
    EXPECT_LT(slowest, 1s);
}

INSTANTIATE_TEST_SUITE_P(Machines, NoDeviceTest,
                         ::testing::Values(NoDevice{"AlsaWithoutACard", "alsa", "hw:97,0"},
                                           NoDevice{"NoSuchDriver", "no-such-driver", nullptr}),
                         [](const auto& story) { return std::string(story.param.Name); });

}  // namespace
}  // namespace tabulox::test
