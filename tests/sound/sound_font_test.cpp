#include "sound_font.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tabulox::test {
namespace {

using sound::SoundFontChoice;

constexpr std::uintmax_t kLimit = 100;  // bytes, standing in for the real limit

class SoundFontTest : public ::testing::Test {
protected:
    SoundFontTest() {
        fonts.Write("small.sf2", "RIFF small font");
        fonts.Write("big.sf2", std::string(kLimit + 1, 'x'));
        std::filesystem::create_symlink(fonts / "big.sf2", fonts.Path() / "default-big.sf2");
        std::filesystem::create_symlink(fonts / "small.sf2", fonts.Path() / "default-small.sf2");
        std::filesystem::create_directory(fonts.Path() / "folder.sf2");
    }

    TempFolder fonts;
};

TEST_F(SoundFontTest, TakesTheFirstFontThereIs) {
    EXPECT_EQ(SoundFontChoice::First({fonts / "small.sf2", fonts / "default-small.sf2"}, kLimit), fonts / "small.sf2");
    EXPECT_EQ(
        SoundFontChoice::First({fonts / "missing.sf2", fonts / "folder.sf2", fonts / "default-small.sf2"}, kLimit),
        fonts / "small.sf2");
}

// The system default may point at a font of 150 MB; that one is never loaded.
TEST_F(SoundFontTest, PassesOverFontsAboveTheLimitEvenBehindALink) {
    EXPECT_EQ(SoundFontChoice::First({fonts / "big.sf2", fonts / "default-small.sf2"}, kLimit), fonts / "small.sf2");
    EXPECT_EQ(SoundFontChoice::First({fonts / "missing.sf2", fonts / "default-big.sf2"}, kLimit), std::nullopt);
    EXPECT_EQ(SoundFontChoice::First({}, kLimit), std::nullopt);
}

// The tune's own font lies beside it under its name; a tune without one has none.
TEST_F(SoundFontTest, TheTunesOwnFontIsTheOneBesideItUnderItsName) {
    fonts.Write("small.mid", "MThd");
    fonts.Write("other.mid", "MThd");
    EXPECT_EQ(SoundFontChoice::OfTheTune(fonts / "small.mid"), fonts / "small.sf2");
    EXPECT_EQ(SoundFontChoice::OfTheTune(fonts / "other.mid"), std::nullopt);
    EXPECT_EQ(SoundFontChoice::OfTheTune(fonts / "folder.mid"), std::nullopt);  // folder.sf2 is a folder
    EXPECT_EQ(SoundFontChoice::OfTheTune(""), std::nullopt);
}

}  // namespace
}  // namespace tabulox::test
