// The synthesizer with real sound fonts: the tune's own (as the build made it) and the system's
// whole TimGM6mb. What it renders is compared with what FluidSynth's own MIDI player renders from
// the whole font, which is how a tune is meant to sound.
#include "synthesizer.h"
#include "sdl_backend.h"
#include "sound_compare.h"
#include "temp_folder.h"
#include "tune_presets.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tabulox::sound {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Sound = std::vector<std::int16_t>;
using test::TempFolder;

const std::string kWholeFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kBlock = 1024;

// A format-0 MIDI file of one track of the events given, each after its delta time, at 96 ticks a
// beat and 120 beats a minute (0x60: half a second, 0x83 0x00: two seconds).
Bytes Midi(const Bytes& events) {
    Bytes track = events;
    track.insert(track.end(), {0, 0xFF, 0x2F, 0});
    Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    for (int i = 3; i >= 0; --i) file.push_back(static_cast<std::uint8_t>(track.size() >> (8 * i)));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

using test::ReadAll;
using test::WriteAll;

// Flute (program 73) on channel 0 and, at the same time, a note on channel 15, which selects no
// program of its own and so plays the piano every channel starts with.
const Bytes kFluteAndChannel15 =
    Midi({0, 0xC0, 73, 0, 0x90, 72, 100, 0, 0x9F, 60, 100, 0x83, 0x00, 0x80, 72, 0, 0, 0x8F, 60, 0});

// Renders the tune until its notes have died away (or a minute of sound).
Sound Render(Synthesizer& synthesizer, const Bytes& midi) {
    std::string error;
    EXPECT_TRUE(synthesizer.Start(midi, error)) << error;
    Sound sound;
    Sound buffer(2 * kBlock);
    for (int block = 0; block < 60 * Synthesizer::kRate / kBlock && !synthesizer.Faded(); ++block) {
        synthesizer.Render(buffer.data(), kBlock);
        sound.insert(sound.end(), buffer.begin(), buffer.end());
    }
    synthesizer.Stop();
    return sound;
}

// The same tune through FluidSynth's own player, with the synthesizer's settings, over the
// whole font: until the player is done and the notes have had as long to die away.
Sound RenderByFluidSynthsOwnPlayer(const std::string& font, const Bytes& midi) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", Synthesizer::kRate);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.polyphony", 64);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    Sound sound;
    if (fluid_synth_sfload(synth, font.c_str(), 1) != FLUID_FAILED) {
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add_mem(player, midi.data(), midi.size());
        fluid_player_play(player);
        Sound buffer(2 * kBlock);
        int after = -1;  // frames rendered since the player was done
        while (after < Synthesizer::kFadeFrames && sound.size() < 2U * 60 * Synthesizer::kRate) {
            fluid_synth_write_s16(synth, kBlock, buffer.data(), 0, 2, buffer.data(), 1, 2);
            sound.insert(sound.end(), buffer.begin(), buffer.end());
            if (after >= 0)
                after += kBlock;
            else if (fluid_player_get_status(player) == FLUID_PLAYER_DONE)
                after = 0;
        }
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return sound;
}

using test::DifferenceDb;

double RmsDb(const Sound& sound) {
    double sum = 0;
    for (const std::int16_t value : sound) sum += static_cast<double>(value) * value;
    return 10 *
           std::log10(std::max(sum, 1.0) / static_cast<double>(std::max<std::size_t>(sound.size(), 1)) / 32768 / 32768);
}

bool Loud(const Sound& sound) {
    return std::any_of(sound.begin(), sound.end(), [](std::int16_t value) { return std::abs(value) > 1000; });
}

class SynthesizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kWholeFont)) GTEST_SKIP() << "no " << kWholeFont;
        tune = ReadAll(test::SoundsFolder() / "mult.mid");
        ASSERT_FALSE(tune.empty());
        // A font FluidSynth refuses whole: 1,000 bytes after its RIFF chunk ("file size mismatch").
        Bytes refused = ReadAll(test::TuneSoundFont());
        refused.resize(refused.size() + 1000, 0x55);
        WriteAll(refusedFont, refused);
    }

    Bytes tune;
    TempFolder folder;
    const std::string tuneFont = test::TuneSoundFont().string();
    const std::string refusedFont = folder / "refused.sf2";
};

TEST_F(SynthesizerTest, TheDrillTunePlaysFromItsOwnSmallFontAsFromTheWholeFont) {
    EXPECT_LT(std::filesystem::file_size(tuneFont), 1024U * 1024);
    // No whole font to fall back on: the tune can only be heard through its own.
    Synthesizer synthesizer;
    std::string error;
    ASSERT_TRUE(synthesizer.Load({tuneFont, refusedFont}, tune, error)) << error;
    const Sound sound = Render(synthesizer, tune);
    EXPECT_GT(sound.size(), 2U * 45 * Synthesizer::kRate);
    EXPECT_TRUE(Loud(sound));
    EXPECT_LT(DifferenceDb(RenderByFluidSynthsOwnPlayer(kWholeFont, tune), sound), -40.0);
}

// Each tune sounds as FluidSynth's own player plays it from the whole font, whichever font the
// synthesizer loaded for the tune it was first given. (A fresh synthesizer each: the player times
// its events by the synthesizer's clock, and a later start shifts each note by a millisecond or so.)
TEST_F(SynthesizerTest, EveryTuneSoundsAsFluidSynthsOwnPlayerPlaysItFromTheWholeFont) {
    const Bytes sysex = Midi({0, 0xF0, 3, 0x7E, 0x7F, 0xF7, 0, 0xC0, 40, 0, 0x90, 64, 100, 0x83, 0x00, 0x80, 64, 0});
    const struct {
        const char* What;
        const Bytes* LoadedFor;
        const Bytes* Played;
    } cases[] = {
        {"the drill's tune, from its own font", &tune, &tune},
        {"a program the drill tune's font lacks on channel 0, and a channel without a program", &kFluteAndChannel15,
         &kFluteAndChannel15},
        {"the same, after the drill tune's font was loaded", &tune, &kFluteAndChannel15},
        {"a tune not read ahead, for its system exclusive message", &sysex, &sysex},
        {"the drill's tune, after the whole font was loaded", &kFluteAndChannel15, &tune},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Synthesizer synthesizer;
        std::string error;
        ASSERT_TRUE(synthesizer.Load({tuneFont, kWholeFont}, *c.LoadedFor, error)) << error;
        const Sound sound = Render(synthesizer, *c.Played);
        EXPECT_TRUE(Loud(sound));
        EXPECT_LT(DifferenceDb(RenderByFluidSynthsOwnPlayer(kWholeFont, *c.Played), sound), -40.0);
    }
}

// FluidSynth refuses the font whole; the synthesizer takes the other, or stays silent with a
// reason, and renders silence without touching samples that never loaded.
TEST_F(SynthesizerTest, AFontFluidSynthRefusesIsPassedOverOrLeavesSilenceWithAReason) {
    const std::string missing = folder / "missing.sf2";
    const struct {
        const char* What;
        SoundFonts Fonts;
        const Bytes* Midi;
        bool Heard;
    } cases[] = {
        {"the tune's own font refused, the whole one there", {refusedFont, kWholeFont}, &tune, true},
        {"both refused", {refusedFont, refusedFont}, &tune, false},
        {"the tune's own font lacks a program, the whole one refused",
         {tuneFont, refusedFont},
         &kFluteAndChannel15,
         false},
        {"the whole font refused, no font of the tune's", {"", refusedFont}, &tune, false},
        {"neither there", {missing, missing}, &tune, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Synthesizer synthesizer;
        std::string error;
        EXPECT_EQ(synthesizer.Load(c.Fonts, *c.Midi, error), c.Heard) << error;
        error.clear();
        EXPECT_EQ(synthesizer.Start(*c.Midi, error), c.Heard);
        EXPECT_EQ(error.empty(), c.Heard);
        if (!c.Heard) {
            EXPECT_NE(error.find(c.Fonts.Whole), std::string::npos) << error;
        }
        Sound buffer(2 * kBlock, 1);
        Sound sound;
        for (int block = 0; block < 100; ++block) {
            synthesizer.Render(buffer.data(), kBlock);
            sound.insert(sound.end(), buffer.begin(), buffer.end());
        }
        EXPECT_EQ(Loud(sound), c.Heard);
    }
}

// The backend on top tells the sound thread why nothing will be heard, in one line.
TEST_F(SynthesizerTest, ARefusedFontReachesTheSoundThreadAsOneReason) {
    std::vector<std::string> silences;
    std::vector<std::string> debug;
    BackendHooks hooks;
    hooks.Silence = [&silences](const std::string& why) { silences.push_back(why); };
    hooks.Debug = [&debug](const std::string& text) { debug.push_back(text); };
    {
        SdlBackend backend(hooks, [](const BackendHooks& made) { return std::make_unique<Synthesizer>(made.Debug); });
        EXPECT_FALSE(backend.Prepare({"", {refusedFont, refusedFont}}, tune));
        EXPECT_FALSE(backend.StartTune(tune));
        EXPECT_EQ(backend.OpenStreams(), 0);
    }
    ASSERT_EQ(silences.size(), 2U);
    EXPECT_NE(silences[0].find(refusedFont), std::string::npos) << silences[0];
    // FluidSynth's own word for it goes to the debug log.
    EXPECT_TRUE(
        std::any_of(debug.begin(), debug.end(), [](const std::string& line) { return line.find("FluidSynth") == 0; }));
}

// A font package removed or upgraded while the program runs: the next tune sounds as the first.
TEST_F(SynthesizerTest, AFontFileRemovedOrCutShortBetweenTwoTunesChangesNothingHeard) {
    enum class Change { Removed, CutInHalf, CutToItsHeader };
    const struct {
        const char* What;
        bool TunesOwnFont;  // else the whole font, for a tune its own font cannot serve
        Change Done;
    } cases[] = {
        {"the tune's own font removed", true, Change::Removed},
        {"the tune's own font cut in half", true, Change::CutInHalf},
        {"the whole font removed", false, Change::Removed},
        {"the whole font cut to its header", false, Change::CutToItsHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TempFolder fonts;
        fonts.Add(tuneFont, "mult.sf2");
        fonts.Add(kWholeFont, "whole.sf2");
        const Bytes& midi = c.TunesOwnFont ? tune : kFluteAndChannel15;
        Synthesizer synthesizer;
        std::string error;
        ASSERT_TRUE(synthesizer.Load({fonts / "mult.sf2", fonts / "whole.sf2"}, midi, error)) << error;
        const Sound first = Render(synthesizer, midi);
        ASSERT_TRUE(Loud(first));
        const std::filesystem::path changed = fonts.Path() / (c.TunesOwnFont ? "mult.sf2" : "whole.sf2");
        if (c.Done == Change::Removed)
            std::filesystem::remove(changed);
        else
            std::filesystem::resize_file(changed,
                                         c.Done == Change::CutInHalf ? std::filesystem::file_size(changed) / 2 : 12);
        // As loud and as long; the notes start a millisecond or so apart from before, as the
        // player times them by the synthesizer's clock.
        const Sound second = Render(synthesizer, midi);
        EXPECT_EQ(second.size(), first.size());
        EXPECT_NEAR(RmsDb(second), RmsDb(first), 0.5);
    }
}

TEST(TunePresetsTest, TheTuneSelectsItsProgramsBanksAndTheSubstitutes) {
    const PresetSet reset{{0, 0}, {128, 0}};
    auto with = [&reset](PresetSet more) {
        more.insert(reset.begin(), reset.end());
        return more;
    };
    // All the tune can select, or nothing when the file is not read to its end.
    const struct {
        const char* What;
        Bytes Midi;
        std::optional<PresetSet> Presets;
    } cases[] = {
        {"notes only", Midi({0, 0x90, 60, 100, 10, 0x80, 60, 0}), reset},
        {"program changes", Midi({0, 0xC0, 11, 0, 0xC1, 4, 0, 0x91, 60, 100}), with({{0, 11}, {0, 4}})},
        {"running status", Midi({0, 0xC2, 33, 0, 34}), with({{0, 33}, {0, 34}})},
        {"the drum channel", Midi({0, 0xC9, 25}), with({{128, 25}, {0, 25}})},
        {"a bank select, its program kept in bank 0 as well", Midi({0, 0xB0, 0, 8, 0, 0xC0, 11}),
         with({{0, 11}, {8, 11}, {8, 0}})},
        {"system exclusive", Midi({0, 0xF0, 3, 0x7E, 0x7F, 0xF7}), std::nullopt},
        {"system exclusive, then a program", Midi({0, 0xF0, 3, 0x7E, 0x7F, 0xF7, 0, 0xC0, 7}), std::nullopt},
        {"cut in an event",
         Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 2, 0, 0xC0},
         std::nullopt},
        {"a program, then cut in an event",
         Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 5, 0, 0xC0, 5, 0, 0x90},
         std::nullopt},
        {"a track longer than the file",
         Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 1, 0, 0}, std::nullopt},
        {"data without a status", Midi({0, 60, 100}), std::nullopt},
        {"not MIDI", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(PresetsTheTuneCanSelect(c.Midi), c.Presets);
    }
}

}  // namespace
}  // namespace tabulox::sound
