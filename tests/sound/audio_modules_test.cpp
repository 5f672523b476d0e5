// The sound as the program has it: the audio and synthesizer modules loaded from beside the
// program through ModuleFile, on SDL's disk driver. The drill's tune is streamed from its
// rendering without FluidSynth ever coming into the process; any other tune, or the drill's tune
// without a whole rendering beside it, is synthesized, with FluidSynth loaded for it. Each test
// needs a process of its own, as ctest runs them: a library once loaded stays.
#include "audio_module.h"
#include "background_audio.h"
#include "module_file.h"
#include "music_device.h"
#include "sound_compare.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace tabulox::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Sound = std::vector<std::int16_t>;

using test::ReadAll;
using test::WriteAll;

Sound Samples(const Bytes& bytes, std::size_t from) {
    Sound samples((bytes.size() - std::min(from, bytes.size())) / 2);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), samples.size() * 2,
                reinterpret_cast<std::uint8_t*>(samples.data()));
    return samples;
}

bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    const std::string all{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return all.find(library) != std::string::npos;
}

using test::DifferenceDb;

bool Loud(const Sound& sound) {
    return std::any_of(sound.begin(), sound.end(), [](std::int16_t value) { return std::abs(value) > 1000; });
}

// The rendering's name beside the tune.
const std::string kRendering = std::filesystem::path(TABULOX_RENDERED_TUNE).filename().string();

// A format-0 MIDI file: two seconds of middle C on the piano.
const Bytes kAnotherTune{'M', 'T', 'h', 'd', 0, 0,    0,  6,   0,    0,    0,    1,  0, 96, 'M',  'T',  'r', 'k',
                         0,   0,   0,   13,  0, 0x90, 60, 100, 0x83, 0x00, 0x80, 60, 0, 0,  0xFF, 0x2F, 0};

class AudioModulesTest : public ::testing::Test {
protected:
    AudioModulesTest() {
        application.Add(SoundsFolder() / "mult.mid", "mult.mid");
        application.Add(TuneSoundFont(), "mult.sf2");
        application.Add(TABULOX_RENDERED_TUNE, kRendering);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "5", 1);  // twenty times as fast as it plays
    }

    // Plays the tune beside the "program" to its end, through the modules main.cpp loads; after
    // the cheer, if asked.
    Sound PlayTheTune(bool cheerFirst = false) {
        const ModuleFile audioModule(QStringLiteral(TABULOX_MODULE_DIR "/") +
                                     QLatin1String(sound::AudioModule::kFileName));
        const ModuleFile synthesizerModule(QStringLiteral(TABULOX_MODULE_DIR "/") +
                                           QLatin1String(sound::AudioModule::kSynthesizerFileName));
        sound::BackgroundAudio audio(sound::AudioModule::From(
            [audioModule](const char* symbol) { return audioModule.Entry(symbol); },
            [synthesizerModule](const char* symbol) { return synthesizerModule.Entry(symbol); }));
        sound::MusicDevice music(audio, application.Path().string());
        if (cheerFirst) {
            EXPECT_TRUE(audio.Play(SoundsFolder() / "yea.wav"));
            while (audio.Playing()) std::this_thread::sleep_for(20ms);
        }
        EXPECT_EQ(music.Open("mult.mid"), sound::MusicError::None);
        EXPECT_EQ(music.Play(), sound::MusicError::None);
        const auto until = std::chrono::steady_clock::now() + 60s;
        while ((music.State() != sound::DeviceState::Finished || audio.OpenStreams() != 0) &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(20ms);
        EXPECT_EQ(music.State(), sound::DeviceState::Finished);
        EXPECT_EQ(music.Close(), sound::MusicError::None);
        EXPECT_TRUE(audio.WaitUntilIdle(5s));
        return Samples(ReadAll(output), 0);
    }

    TempFolder application;
    TempFolder current;
    std::string output = current / "heard.raw";
    const Sound rendering = VorbisSamples(TABULOX_RENDERED_TUNE);
};

TEST_F(AudioModulesTest, TheDrillsTuneIsStreamedFromItsRenderingAndFluidSynthNeverLoads) {
    ASSERT_FALSE(Mapped("libfluidsynth")) << "FluidSynth was loaded before the test";
    ASSERT_TRUE(Loud(rendering));
    // The first sound of a run, or after the cheer has loaded the audio module knowing no tune.
    for (const bool cheerFirst : {false, true}) {
        SCOPED_TRACE(cheerFirst ? "after the cheer" : "the first sound");
        const Sound heard = PlayTheTune(cheerFirst);
        EXPECT_TRUE(Mapped("tabulox-audio.so"));
        EXPECT_FALSE(Mapped("libfluidsynth"));
        EXPECT_FALSE(Mapped("tabulox-synth.so"));
        // What was heard is the rendering, sample for sample, then the silence before the stream
        // closes.
        ASSERT_GE(heard.size(), rendering.size());
        EXPECT_TRUE(std::equal(rendering.begin(), rendering.end(), heard.begin()));
        EXPECT_TRUE(std::all_of(heard.begin() + static_cast<std::ptrdiff_t>(rendering.size()), heard.end(),
                                [](std::int16_t value) { return value == 0; }));
    }
}

struct Fallback {
    const char* What;
    bool DrillsTune;  // else another tune in its place
    enum { AsBuilt, Missing, CutShort, Damaged } Rendering;
};

void PrintTo(const Fallback& fallback, std::ostream* out) { *out << fallback.What; }

class FallbackTest : public AudioModulesTest, public ::testing::WithParamInterface<Fallback> {};

TEST_P(FallbackTest, IsSynthesizedWithFluidSynthLoadedForIt) {
    const Fallback& c = GetParam();
    ASSERT_FALSE(Mapped("libfluidsynth")) << "FluidSynth was loaded before the test";
    if (!c.DrillsTune) WriteAll(application / "mult.mid", kAnotherTune);
    Bytes file = ReadAll(application / kRendering);
    if (c.Rendering == Fallback::Missing) std::filesystem::remove(application / kRendering);
    if (c.Rendering == Fallback::CutShort) file.resize(file.size() / 2);
    if (c.Rendering == Fallback::Damaged) file[40] ^= 1;  // in its first page
    if (c.Rendering == Fallback::CutShort || c.Rendering == Fallback::Damaged) WriteAll(application / kRendering, file);

    const Sound heard = PlayTheTune();
    EXPECT_TRUE(Mapped("libfluidsynth"));
    EXPECT_TRUE(Loud(heard));
    if (c.DrillsTune) {
        EXPECT_LT(DifferenceDb(rendering, heard), kMostRenderingDifferenceDb);
    } else {
        EXPECT_LT(heard.size(), rendering.size() / 4);  // two seconds of piano and the fade
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FallbackTest,
                         ::testing::Values(Fallback{"AnotherTuneBesideTheRendering", false, Fallback::AsBuilt},
                                           Fallback{"TheRenderingMissing", true, Fallback::Missing},
                                           Fallback{"TheRenderingCutShort", true, Fallback::CutShort},
                                           Fallback{"TheRenderingDamaged", true, Fallback::Damaged}),
                         [](const ::testing::TestParamInfo<Fallback>& param) { return param.param.What; });

}  // namespace
}  // namespace tabulox::test
