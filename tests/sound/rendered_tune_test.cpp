// The drill's tune as the build rendered it (mult.wav), against the synthesizer as it renders the
// tune now: the same samples, and the tune's end and fade after the same buffers, in the program's
// buffers; in others (the synthesizer's own timing shifts with them) within two of the program's.
// And a file that is not the rendering of the tune at hand
// (another tune's, cut short, damaged) is refused, so that the synthesizer plays it instead.
#include "rendered_tune.h"
#include "synthesizer.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tabulox::sound {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Sound = std::vector<std::int16_t>;
using test::TempFolder;

using test::ReadAll;
using test::WriteAll;

// What a stream hears from a source, buffer by buffer, and the buffers after which the tune had
// ended and had faded (counted from 1).
struct Played {
    Sound Samples;
    int EndedAfter = 0;
    int FadedAfter = 0;
};

Played Play(TuneSource& source, int frames) {
    Played played;
    Sound buffer(2 * static_cast<std::size_t>(frames));
    for (int block = 1; block <= 70 * TuneSource::kRate / frames && !source.Faded(); ++block) {
        const bool changed = source.Render(buffer.data(), frames);
        played.Samples.insert(played.Samples.end(), buffer.begin(), buffer.end());
        EXPECT_EQ(changed, (source.Ended() && played.EndedAfter == 0) || source.Faded()) << "after buffer " << block;
        if (source.Ended() && played.EndedAfter == 0) played.EndedAfter = block;
        if (source.Faded()) played.FadedAfter = block;
    }
    return played;
}

class RenderedTuneTest : public ::testing::Test {
protected:
    Bytes tune = ReadAll(test::SoundsFolder() / "mult.mid");
    const std::filesystem::path rendered = TABULOX_RENDERED_TUNE;
    TempFolder folder;
};

TEST_F(RenderedTuneTest, TheRenderingIsWhatTheSynthesizerRendersNowWithItsEndAndFadeAtTheSameBuffers) {
    // 4410: what the program asks SDL for; 64: the synthesizer's own block; 1000 lies across them.
    for (const int frames : {TuneSource::kBufferFrames, 64, 1000}) {
        SCOPED_TRACE("buffers of " + std::to_string(frames) + " frames");
        Synthesizer synthesizer;
        std::string error;
        ASSERT_TRUE(synthesizer.Load({test::TuneSoundFont().string(), ""}, tune, error)) << error;
        ASSERT_TRUE(synthesizer.Start(tune, error)) << error;
        const Played heard = Play(synthesizer, frames);
        const std::unique_ptr<RenderedTune> file = RenderedTune::Open(rendered, tune, error);
        ASSERT_TRUE(file) << error;
        const Played streamed = Play(*file, frames);
        ASSERT_GT(heard.EndedAfter, 0);
        if (frames == TuneSource::kBufferFrames) {
            EXPECT_EQ(streamed.EndedAfter, heard.EndedAfter);
            EXPECT_EQ(streamed.FadedAfter, heard.FadedAfter);
            ASSERT_EQ(streamed.Samples.size(), heard.Samples.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < heard.Samples.size(); ++i) differing += heard.Samples[i] != streamed.Samples[i];
            EXPECT_EQ(differing, 0U) << "of " << heard.Samples.size() << " samples";
        } else {
            // The synthesizer's player moves on a buffer at a time, so it sees the end up to a
            // buffer and a half of the program's later in those than in small ones.
            EXPECT_NEAR(streamed.EndedAfter * frames, heard.EndedAfter * frames, 2 * TuneSource::kBufferFrames);
            EXPECT_NEAR(streamed.FadedAfter * frames, heard.FadedAfter * frames, 2 * TuneSource::kBufferFrames);
        }
    }
}

TEST_F(RenderedTuneTest, StopSilencesItAndAStartIsFromTheBeginning) {
    std::string error;
    const auto first = RenderedTune::Open(rendered, tune, error);
    ASSERT_TRUE(first) << error;
    const Played whole = Play(*first, 4410);
    const auto second = RenderedTune::Open(rendered, tune, error);
    ASSERT_TRUE(second) << error;
    Sound buffer(2 * 4410);
    second->Render(buffer.data(), 4410);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), whole.Samples.begin()));
    second->Stop();
    second->Render(buffer.data(), 4410);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::int16_t value) { return value == 0; }));
    EXPECT_FALSE(second->Ended());
}

TEST_F(RenderedTuneTest, AFileThatIsNotTheRenderingOfTheTuneAtHandIsRefused) {
    const Bytes whole = ReadAll(rendered);
    ASSERT_GT(whole.size(), 1000000U);
    Bytes otherTune = tune;
    otherTune[otherTune.size() / 2] ^= 1;
    const struct {
        const char* What;
        std::function<void(Bytes&)> Change;  // to the file
        const Bytes* Midi;
        bool Opens;
    } cases[] = {
        {"the rendering, whole", [](Bytes&) {}, &tune, true},
        {"another tune, one bit apart", [](Bytes&) {}, &otherTune, false},
        {"another tune, one byte longer", [](Bytes&) {}, nullptr, false},
        {"cut short by a sample", [](Bytes& file) { file.resize(file.size() - 2); }, &tune, false},
        {"cut to its header", [](Bytes& file) { file.resize(40); }, &tune, false},
        {"empty", [](Bytes& file) { file.clear(); }, &tune, false},
        {"bytes after its samples", [](Bytes& file) { file.resize(file.size() + 4); }, &tune, false},
        {"mono", [](Bytes& file) { file[22] = 1; }, &tune, false},
        {"at another rate", [](Bytes& file) { file[25] ^= 1; }, &tune, false},
        {"its own chunk renamed", [](Bytes& file) { file[36] = 'x'; }, &tune, false},
        {"the tune ending after its samples", [](Bytes& file) { file[63] = 0x7F; }, &tune, false},
        {"the cheer", [](Bytes& file) { file = ReadAll(test::SoundsFolder() / "yea.wav"); }, &tune, false},
    };
    Bytes longer = tune;
    longer.push_back(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Bytes file = whole;
        c.Change(file);
        WriteAll(folder / "mult.wav", file);
        std::string error;
        EXPECT_EQ(RenderedTune::Open(folder / "mult.wav", c.Midi ? *c.Midi : longer, error) != nullptr, c.Opens)
            << error;
        EXPECT_EQ(error.empty(), c.Opens) << error;
    }
    std::string error;
    EXPECT_FALSE(RenderedTune::Open(folder / "missing.wav", tune, error));
    EXPECT_FALSE(RenderedTune::Open(folder.Path().string(), tune, error));  // a folder
}

}  // namespace
}  // namespace tabulox::sound
