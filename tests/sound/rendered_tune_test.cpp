// The drill's tune as the build rendered it (mult.ogg), against the synthesizer as it renders the
// tune now: the same music within what the codec changes, and the tune's end and fade after the
// same buffers, in the program's buffers; in others (the synthesizer's own timing shifts with
// them) within two of the program's. And a file that is not the rendering of the tune at hand
// (another tune's, cut short, damaged, no regular file) is refused at once, so that the
// synthesizer plays it instead.
#include "rendered_tune.h"
#include "sound_compare.h"
#include "synthesizer.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <string_view>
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
    for (int block = 1; block <= 90 * TuneSource::kRate / frames && !source.Faded(); ++block) {
        const bool changed = source.Render(buffer.data(), frames);
        played.Samples.insert(played.Samples.end(), buffer.begin(), buffer.end());
        EXPECT_EQ(changed, (source.Ended() && played.EndedAfter == 0) || source.Faded()) << "after buffer " << block;
        if (source.Ended() && played.EndedAfter == 0) played.EndedAfter = block;
        if (source.Faded()) played.FadedAfter = block;
    }
    return played;
}

Sound Slice(const Sound& sound, std::size_t from, std::size_t samples) {
    from = std::min(from, sound.size());
    return Sound(sound.begin() + static_cast<std::ptrdiff_t>(from),
                 sound.begin() + static_cast<std::ptrdiff_t>(std::min(sound.size(), from + samples)));
}

double LevelDb(const Sound& sound) {
    double sum = 0;
    for (const std::int16_t value : sound) sum += static_cast<double>(value) * value;
    return 10 * std::log10(std::max(sum / static_cast<double>(std::max<std::size_t>(sound.size(), 1)), 1e-9) /
                           (32768.0 * 32768.0));
}

// What the codec may change, measured on this tune at the encoder's quality: the whole -25.8 dB
// below the music (test::kMostRenderingDifferenceDb), the worst half second -22.5 dB, the levels
// within 0.1 dB. Samples a buffer late, another bar, another font or another level differ by about
// as much as the music itself (a buffer late: +2.6 dB), far outside.
constexpr double kMostWindowDifferenceDb = -17.0;
constexpr double kMostLevelDifferenceDb = 0.5;

class RenderedTuneTest : public ::testing::Test {
protected:
    Bytes tune = ReadAll(test::SoundsFolder() / "mult.mid");
    const std::filesystem::path rendered = TABULOX_RENDERED_TUNE;
    TempFolder folder;
};

TEST_F(RenderedTuneTest, TheRenderingSoundsAsTheSynthesizerRendersNowWithItsEndAndFadeAtTheSameBuffers) {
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
        if (frames != TuneSource::kBufferFrames) {
            // The synthesizer's player moves on a buffer at a time, so it sees the end up to a
            // buffer and a half of the program's later in those than in small ones.
            EXPECT_NEAR(streamed.EndedAfter * frames, heard.EndedAfter * frames, 2 * TuneSource::kBufferFrames);
            EXPECT_NEAR(streamed.FadedAfter * frames, heard.FadedAfter * frames, 2 * TuneSource::kBufferFrames);
            continue;
        }
        EXPECT_EQ(streamed.EndedAfter, heard.EndedAfter);
        EXPECT_EQ(streamed.FadedAfter, heard.FadedAfter);
        ASSERT_EQ(streamed.Samples.size(), heard.Samples.size());
        const double whole = test::DifferenceDb(heard.Samples, streamed.Samples);
        RecordProperty("difference_db", std::to_string(whole));
        EXPECT_LT(whole, test::kMostRenderingDifferenceDb);
        // Half a second at a time, where there is music to hear: a fault in one bar shows here.
        constexpr std::size_t kWindow = TuneSource::kRate;  // samples of both channels
        double worst = -200, worstLevel = 0;
        for (std::size_t at = 0; at < heard.Samples.size(); at += kWindow) {
            const Sound a = Slice(heard.Samples, at, kWindow), b = Slice(streamed.Samples, at, kWindow);
            if (LevelDb(a) < -50) continue;
            const double seconds = static_cast<double>(at / 2) / TuneSource::kRate;
            worst = std::max(worst, test::DifferenceDb(a, b));
            worstLevel = std::max(worstLevel, std::abs(LevelDb(a) - LevelDb(b)));
            EXPECT_LT(test::DifferenceDb(a, b), kMostWindowDifferenceDb) << "at " << seconds << " s";
            EXPECT_LT(std::abs(LevelDb(a) - LevelDb(b)), kMostLevelDifferenceDb) << "at " << seconds << " s";
        }
        RecordProperty("worst_window_difference_db", std::to_string(worst));
        RecordProperty("worst_window_level_difference_db", std::to_string(worstLevel));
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

// Changes the first occurrence of from in the file to to (of the same length) and mends the Ogg
// page it lies in, so that what is refused is the change, not a broken checksum.
void Replace(Bytes& file, std::string_view from, std::string_view to) {
    ASSERT_EQ(from.size(), to.size());
    const auto found = std::search(file.begin(), file.end(), from.begin(), from.end());
    ASSERT_NE(found, file.end()) << from;
    std::copy(to.begin(), to.end(), found);
    const auto offset = static_cast<std::size_t>(found - file.begin());
    for (std::size_t page = 0; page + 27 <= file.size();) {
        ASSERT_EQ(std::memcmp(&file[page], "OggS", 4), 0);
        const std::size_t segments = file[page + 26];
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += file[page + 27 + i];
        const std::size_t headerBytes = 27 + segments;
        if (offset < page + headerBytes + body) {
            ogg_page mended{&file[page], static_cast<long>(headerBytes), &file[page + headerBytes],
                            static_cast<long>(body)};
            ogg_page_checksum_set(&mended);
            return;
        }
        page += headerBytes + body;
    }
    FAIL() << "no page holds " << from;
}

TEST_F(RenderedTuneTest, AFileThatIsNotTheRenderingOfTheTuneAtHandIsRefused) {
    const Bytes whole = ReadAll(rendered);
    ASSERT_GT(whole.size(), 100000U);
    std::string comment;
    {
        std::string error;
        const auto file = RenderedTune::Open(rendered, tune, error);
        ASSERT_TRUE(file) << error;
        comment = RenderedTune::Comment(tune, file->EndedFrame(), file->Frames());
    }
    // The comment with its ended frame put after its last frame, in as many digits.
    std::string endingLate = comment;
    {
        const std::size_t ended = endingLate.find(' ', endingLate.find(' ', endingLate.find(' ') + 1) + 1) + 1;
        const std::size_t end = endingLate.find(' ', ended);
        endingLate.replace(ended, end - ended, std::string(end - ended, '9'));
    }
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
        {"cut short by a byte", [](Bytes& file) { file.resize(file.size() - 1); }, &tune, false},
        {"cut short by half", [](Bytes& file) { file.resize(file.size() / 2); }, &tune, false},
        {"cut to its first page", [](Bytes& file) { file.resize(58); }, &tune, false},
        {"empty", [](Bytes& file) { file.clear(); }, &tune, false},
        {"bytes after its last page", [](Bytes& file) { file.resize(file.size() + 4); }, &tune, false},
        {"a byte of its first page changed", [](Bytes& file) { file[40] ^= 1; }, &tune, false},
        {"its own comment renamed", [](Bytes& file) { Replace(file, "TABULOX_TUNE=", "TABULOX_TUNA="); }, &tune, false},
        {"a rendering of an earlier kind", [&](Bytes& file) { Replace(file, "=" + comment, "=1" + comment.substr(1)); },
         &tune, false},
        {"the tune ending after its samples", [&](Bytes& file) { Replace(file, comment, endingLate); }, &tune, false},
        {"the cheer", [](Bytes& file) { file = ReadAll(test::SoundsFolder() / "yea.wav"); }, &tune, false},
    };
    Bytes longer = tune;
    longer.push_back(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Bytes file = whole;
        c.Change(file);
        WriteAll(folder / "mult.ogg", file);
        std::string error;
        EXPECT_EQ(RenderedTune::Open(folder / "mult.ogg", c.Midi ? *c.Midi : longer, error) != nullptr, c.Opens)
            << error;
        EXPECT_EQ(error.empty(), c.Opens) << error;
    }
}

// A FIFO opened for reading waits for a writer, a device may never end: in the rendering's place
// each is refused at once. The wait is bounded here so that a fault fails the test instead of
// hanging it; a FIFO's reader still waiting is let go by opening its other end.
TEST_F(RenderedTuneTest, NoRegularFileInItsPlaceIsRefusedWithoutWaiting) {
    const std::string fifo = folder / "fifo.ogg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path :
         {fifo, folder.Path().string(), std::string("/dev/zero"), std::string("/dev/null"), folder / "missing.ogg"}) {
        SCOPED_TRACE(path);
        auto opened = std::async(std::launch::async, [&] {
            std::string error;
            return RenderedTune::Open(path, tune, error) != nullptr;
        });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "still opening after 10 s";
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        EXPECT_FALSE(opened.get());
    }
}

}  // namespace
}  // namespace tabulox::sound
