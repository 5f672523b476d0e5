// The real audio output, on SDL's disk driver (what would have been heard is written to a file)
// or on no usable device at all. Needs no sound card.
#include "sdl_audio.h"

#include "drill_run.h"
#include "drill_settings.h"
#include "drill_sounds.h"
#include "fake_message_box.h"
#include "fake_report.h"
#include "fake_view.h"
#include "fixed_time_of_day.h"
#include "journal.h"
#include "problem_generator.h"
#include "sim_clock.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tabulox::test {
namespace {

using namespace std::chrono_literals;
using sound::DeviceState;
using sound::MciCommands;
using sound::MciError;
using sound::SdlAudio;

constexpr int kRate = 44100;        // what SdlAudio asks for; the disk driver takes it as it is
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

// The sound files beside the "program", the current folder empty, and SDL writing what it plays
// to a file. The disk driver may run faster than real time, so a whole tune needs no minute.
class DiskAudioTest : public ::testing::Test {
protected:
    DiskAudioTest() : here(current.Path()) {
        application.Add(SoundsFolder() / "mult.mid", "mult.mid");
        application.Add(SoundsFolder() / "yea.wav", "yea.wav");
        environment.Set("SDL_AUDIODRIVER", "disk").Set("SDL_DISKAUDIOFILE", output).Unset("SDL_SOUNDFONTS");
    }

    void Speed(int timesRealTime) {
        // The driver waits this many milliseconds per buffer of 2048 frames.
        environment.Set("SDL_DISKAUDIODELAY", std::to_string(std::max(1, 46 / timesRealTime)));
    }

    TempFolder current;
    TempFolder application;
    InFolder here;
    std::string output = current / "heard.raw";
    Environment environment;
};

TEST_F(DiskAudioTest, TheTunePlaysOnceToItsEndAndThenTheDeviceIsFinished) {
    Speed(20);
    SdlAudio audio;
    {
        MciCommands mci(audio, application.Path().string());
        ASSERT_EQ(mci.SendString("open mult.mid type sequencer alias gMusic"), MciError::None);
        ASSERT_EQ(mci.SendString("play gMusic"), MciError::None);
        EXPECT_EQ(mci.State("gMusic"), DeviceState::Playing);
        ASSERT_TRUE(Eventually([&] { return mci.State("gMusic") == DeviceState::Finished; }, 60s));
        // A finished tune is not started again by another play.
        const double before = Listen(output).LastAudible;
        ASSERT_EQ(mci.SendString("play gMusic"), MciError::None);
        const double playedAt = Written(output);
        ASSERT_TRUE(Eventually([&] { return Written(output) > playedAt + 2.0; }));
        EXPECT_EQ(Listen(output).LastAudible, before);
        EXPECT_EQ(mci.State("gMusic"), DeviceState::Finished);
        EXPECT_EQ(mci.SendString("close gMusic"), MciError::None);
    }
    const Heard tune = Listen(output);
    RecordProperty("tune_seconds", std::to_string(tune.AudibleSeconds()));
    RecordProperty("tune_peak", std::to_string(tune.Peak));
    RecordProperty("tune_rms", std::to_string(tune.Rms));
    EXPECT_GT(tune.AudibleSeconds(), 60.0);
    EXPECT_LT(tune.AudibleSeconds(), 70.0);
    EXPECT_LT(tune.Peak, 0.99);  // not clipped
    EXPECT_GT(tune.Rms, 0.02);   // and not faint
}

TEST_F(DiskAudioTest, NewGameStartsTheTuneAndStopSilencesIt) {
    Speed(4);
    {
        DrillSounds sounds(application.Path().string());
        sounds.Preload();
        sounds.PlayMusic(DrillRun::kMusicFile);
        ASSERT_TRUE(Eventually([&] { return Written(output) > 5.0; }));
        sounds.StopMusic();
        const double stoppedBy = Written(output);  // the music was halted by then
        ASSERT_TRUE(Eventually([&] { return Written(output) > stoppedBy + 1.0; }));
        EXPECT_GT(Listen(output).AudibleSeconds(), 3.0);
        // Nothing after the stop but the buffer or two already mixed on their way to the device.
        EXPECT_LT(Listen(output).LastAudible, stoppedBy + 0.25);
    }
    EXPECT_GT(Listen(output).Rms, 0.02);
}

TEST_F(DiskAudioTest, ThePerfectScoreCheerIsHeard) {
    Speed(4);
    {
        DrillSounds sounds(application.Path().string());
        sounds.PlayCheer();
        // The cheer is shorter than two seconds; wait for a second more.
        ASSERT_TRUE(Eventually([&] { return Written(output) > 3.0; }));
    }
    const Heard cheer = Listen(output);
    RecordProperty("cheer_seconds", std::to_string(cheer.AudibleSeconds()));
    EXPECT_GT(cheer.AudibleSeconds(), 1.0);
    EXPECT_LT(cheer.AudibleSeconds(), 2.0);
    EXPECT_GT(cheer.Peak, 0.5);
    EXPECT_LT(cheer.Peak, 0.99);
}

TEST_F(DiskAudioTest, ACheerInTheCurrentFolderOnlyIsNotHeardNorReplacedByTheDefaultSound) {
    Speed(4);
    std::filesystem::remove(application / "yea.wav");
    current.Add(SoundsFolder() / "yea.wav", "yea.wav");
    {
        DrillSounds sounds(application.Path().string());
        sounds.PlayCheer();
        // Half a second of output at least, if the device was opened at all.
        Eventually([&] { return Written(output) > 0.5; }, 2s);
    }
    EXPECT_FALSE(Listen(output).Any());
}

TEST_F(DiskAudioTest, OpenTakesThePreloadedTuneOnlyWhileTheFileIsUnchanged) {
    environment.Set("SDL_AUDIODRIVER", "dummy");
    const std::string tune = application / "mult.mid";
    SdlAudio audio;
    audio.Preload(tune);
    ASSERT_TRUE(audio.WaitUntilIdle(10s));
    {
        auto opened = audio.Open(tune);
        ASSERT_TRUE(opened.Tune);
        // Only one tune on the music stream.
        EXPECT_EQ(audio.Open(tune).Error, MciError::DeviceBusy);
    }
    // Closing had the worker load the next tune; replace the file once that is ready.
    ASSERT_TRUE(audio.WaitUntilIdle(10s));
    application.Write("mult.mid", "no longer a tune");
    EXPECT_EQ(audio.Open(tune).Error, MciError::CannotLoadFile);
    std::filesystem::remove(tune);
    EXPECT_EQ(audio.Open(tune).Error, MciError::FileNotFound);
}

TEST_F(DiskAudioTest, ATuneFileFarLargerThanAnyTuneIsRefusedBeforeItIsRead) {
    environment.Set("SDL_AUDIODRIVER", "dummy");
    // The real tune with zeros behind it: it still loads and plays, so only its size can stop it.
    const std::string tune = application / "mult.mid";
    const auto padTo = [&](std::uintmax_t bytes) { std::filesystem::resize_file(tune, bytes); };
    SdlAudio audio;

    padTo(static_cast<std::uintmax_t>(SdlAudio::kMaxTuneBytes));
    EXPECT_TRUE(audio.Open(tune).Tune) << "a tune of the largest size allowed";

    padTo(static_cast<std::uintmax_t>(SdlAudio::kMaxTuneBytes) + 1);
    EXPECT_EQ(audio.Open(tune).Error, MciError::CannotLoadFile);
    // Nor does the worker load it ahead for the next drill.
    audio.Preload(tune);
    ASSERT_TRUE(audio.WaitUntilIdle(10s));
    EXPECT_EQ(audio.Open(tune).Error, MciError::CannotLoadFile);

    // Through the drill's own sounds: silence and not a word.
    ::testing::internal::CaptureStderr();
    {
        DrillSounds sounds(application.Path().string());
        sounds.Preload();
        sounds.PlayMusic(DrillRun::kMusicFile);
        EXPECT_NE(sounds.Commands().State(DrillSounds::kMusicAlias), DeviceState::Playing);
        sounds.StopMusic();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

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

    Journal journal;
    SimClock clock;
    SimTimer& problemTimer = clock.MakeTimer();
    SimTimer& drillTimer = clock.MakeTimer();
    SimTimer& idleTimer = clock.MakeTimer();
    FixedTimeOfDay timeOfDay;
    ProblemGenerator generator(timeOfDay);
    DrillSettings settings(problemTimer, drillTimer);
    FakeReport report(journal);
    FakeMessageBox messages(journal);
    FakeView view(journal);

    // A hang shows up as a call taking seconds; a working call takes milliseconds.
    auto slowest = std::chrono::steady_clock::duration::zero();
    auto timed = [&](const std::function<void()>& call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    };

    ::testing::internal::CaptureStderr();
    {
        DrillSounds sounds(application.Path().string());
        DrillRun run(DrillTimers{problemTimer, drillTimer, idleTimer},
                     DrillCollaborators{generator, settings, report, sounds, messages, view});
        run.ConnectTimers();
        run.Prepare();
        timed([&] { sounds.Preload(); });
        timed([&] { run.NewGame(); });
        timed([&] { run.NewGame(); });
        while (drillTimer.Enabled()) {
            run.SetAnswerText(run.Fields().ProductText);
            const std::int64_t next = std::min(problemTimer.DueAt().value(), drillTimer.DueAt().value());
            timed([&] { clock.RunUntil(next); });
        }
        timed([&] { run.StopDrill(); });
        EXPECT_EQ(sounds.Commands().State(DrillSounds::kMusicAlias), DeviceState::Closed);
        EXPECT_EQ(report.Score(), "100");
        EXPECT_EQ(messages.Shown().size(), 2U);  // "Time is up" and "Good Job!"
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
