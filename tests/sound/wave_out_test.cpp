/*
 * Checks WaveOut's return values and what it asks of a fake player, which writes to a journal and
 * counts how often it is polled. The table covers flags against present and missing files; the
 * separate tests set how long a sound lasts to tell waiting, returning at once and stopping apart.
 */
#include "wave_out.h"

#include "fake_audio_output.h"
#include "journal.h"
#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tabulox::test {
namespace {

using sound::WaveOut;
using ::testing::ElementsAreArray;

struct FlagsCase {
    const char* Name;
    const char* File;  // in the folder: "cheer.wav" is there, "missing.wav" is not
    unsigned Flags;
    bool Started;
    std::vector<std::string> Heard;  // "FILE" stands for the file's path
};

// GoogleTest prints a failing parameter through this operator, so the case shows by name.
std::ostream& operator<<(std::ostream& out, const FlagsCase& c) { return out << c.Name; }

class WaveOutTest : public ::testing::TestWithParam<FlagsCase> {
protected:
    WaveOutTest() { folder.Write("cheer.wav", "RIFF....WAVE"); }

    TempFolder folder;
    // Members are built in this order: the player needs the journal, and WaveOut needs the player.
    Journal journal;
    FakeAudioOutput player{journal};
    WaveOut waveOut{player};
};

TEST_P(WaveOutTest, PlaysTheFileOrTheDefaultAsTheFlagsSay) {
    const FlagsCase& c = GetParam();
    const std::string path = folder / c.File;
    EXPECT_EQ(waveOut.PlaySound(path.c_str(), c.Flags), c.Started);
    std::vector<std::string> heard;
    for (std::string entry : journal.Entries()) {
        // The scratch folder's name differs from run to run, so "cheer " plus the full path
        // becomes "cheer FILE" before comparing. The entry is a copy; the journal keeps the real
        // path.
        if (const auto at = entry.find(path); at != std::string::npos) entry.replace(at, path.size(), "FILE");
        heard.push_back(entry);
    }
    EXPECT_THAT(heard, ElementsAreArray(c.Heard));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, WaveOutTest,
    ::testing::Values(
        FlagsCase{"AsyncNoDefault", "cheer.wav", WaveOut::kAsync | WaveOut::kNoDefault, true, {"cheer FILE"}},
        // The cheer's case: a missing file is silence, without the default sound in its place.
        FlagsCase{"AsyncNoDefaultMissing", "missing.wav", WaveOut::kAsync | WaveOut::kNoDefault, false, {}},
        FlagsCase{"AsyncMissing", "missing.wav", WaveOut::kAsync, true, {"default sound"}},
        FlagsCase{"UnknownFlag", "cheer.wav", WaveOut::kAsync | 0x4U, false, {}},
        FlagsCase{"FolderInsteadOfFile", "", WaveOut::kAsync | WaveOut::kNoDefault, false, {}}),
    [](const auto& story) { return std::string(story.param.Name); });

// This and the tests below use the parameterized fixture through TEST_F, so they have no parameter
// and must not call GetParam().
TEST_F(WaveOutTest, WithoutAsyncWaitsUntilTheSoundHasEnded) {
    player.SoundLasts(3);
    const std::string path = folder / "cheer.wav";
    EXPECT_TRUE(waveOut.PlaySound(path.c_str(), WaveOut::kNoDefault));
    // This check is itself a poll and is counted below; one more here would make the total 6.
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.PlayingPolls(), 5);  // three while it played, the one that found it done, ours
}

TEST_F(WaveOutTest, AsyncReturnsWhileTheSoundPlays) {
    player.SoundLasts(3);
    const std::string path = folder / "cheer.wav";
    EXPECT_TRUE(waveOut.PlaySound(path.c_str(), WaveOut::kAsync | WaveOut::kNoDefault));
    // Read the count before calling Playing(), which would raise it to 1.
    EXPECT_EQ(player.PlayingPolls(), 0);
    EXPECT_TRUE(player.Playing());
}

TEST_F(WaveOutTest, ANewSoundOrANullPathStopsTheOneBefore) {
    // Long enough that the sound cannot run out during the test, so each end comes from a
    // PlaySound call.
    player.SoundLasts(100);
    const std::string path = folder / "cheer.wav";
    const std::string missing = folder / "missing.wav";
    ASSERT_TRUE(waveOut.PlaySound(path.c_str(), WaveOut::kAsync | WaveOut::kNoDefault));
    EXPECT_TRUE(waveOut.PlaySound(path.c_str(), WaveOut::kAsync | WaveOut::kNoDefault));
    // A missing file returns false but still stops the sound that was playing.
    EXPECT_FALSE(waveOut.PlaySound(missing.c_str(), WaveOut::kAsync | WaveOut::kNoDefault));
    EXPECT_FALSE(player.Playing());
    ASSERT_TRUE(waveOut.PlaySound(path.c_str(), WaveOut::kAsync | WaveOut::kNoDefault));
    EXPECT_TRUE(waveOut.PlaySound(nullptr, WaveOut::kAsync));
    EXPECT_FALSE(player.Playing());
    // Each of the three cheers is followed by one stop: from the second cheer, the missing file
    // and the null path in turn.
    EXPECT_THAT(journal.Entries(),
                ElementsAreArray(std::vector<std::string>{"cheer " + path, "sound stopped", "cheer " + path,
                                                          "sound stopped", "cheer " + path, "sound stopped"}));
}

}  // namespace
}  // namespace tabulox::test
