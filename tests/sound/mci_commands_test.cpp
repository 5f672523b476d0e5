/*
 * Sends command strings to MciCommands and compares the error returned, the state of the alias and
 * the journal of what got through to the fake output. The fixture gives each test its own folders,
 * journal and output, so no alias or note carries over. Two tables drive most of the checks:
 * single open commands, then stories of several steps in which the tune may also end by itself.
 * The remaining tests cover failing opens, destruction with a device still open, and the folders
 * in which a file name is looked up.
 */
#include "mci.h"

#include "fake_audio_output.h"
#include "journal.h"
#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tabulox::test {
namespace {

using sound::DeviceState;
using sound::MciCommands;
using sound::MciError;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The fake output compares only the leading MThd, so a header with no tracks behind it passes for
// a tune.
constexpr const char* kMidiHeader = "MThd\0\0\0\6";

// The program's current folder holds a tune and a text file; the application folder another tune.
class MciCommandsTest : public ::testing::Test {
protected:
    // mult.mid is put in both folders so that a test can tell which one wins; beside.mid is only
    // in the application folder, so finding it proves the second lookup.
    MciCommandsTest() : here(current.Path()) {
        current.Write("mult.mid", kMidiHeader);
        current.Write("notes.txt", "not a tune");
        application.Write("mult.mid", kMidiHeader);
        application.Write("beside.mid", kMidiHeader);
    }

    // The journal holds the resolved path, not the bare name from the command, so expected entries
    // are built with this.
    std::string Here(const std::string& name) const { return current / name; }

    // The order of these members matters: here takes the path of current, output takes the
    // journal, and mci takes output and the application path. Destruction runs in reverse, so mci
    // is gone before the output and journal that a closing tune still writes to.
    TempFolder current;
    TempFolder application;
    InFolder here;
    Journal journal;
    FakeAudioOutput output{journal};
    MciCommands mci{output, application.Path().string()};
};

// ---- What the parser takes and refuses ----

struct CommandCase {
    const char* Command;
    MciError Expected;
};

// GoogleTest finds this operator and uses it to print the parameter of a failing case as readable
// text.
std::ostream& operator<<(std::ostream& out, const CommandCase& c) {
    return out << '"' << c.Command << "\" -> " << sound::Describe(c.Expected);
}

class OpenCommandTest : public MciCommandsTest, public ::testing::WithParamInterface<CommandCase> {};

// A refused command must neither reach the sequencer nor leave an alias behind; an accepted one
// opens exactly one device.
TEST_P(OpenCommandTest, OpensOnlyWellFormedSequencerCommands) {
    const CommandCase& c = GetParam();
    EXPECT_EQ(mci.SendString(c.Command), c.Expected);
    if (c.Expected == MciError::None) {
        EXPECT_EQ(mci.OpenDevices(), 1U);
        EXPECT_THAT(journal.Entries(), ElementsAre("tune open " + Here("mult.mid")));
        // One accepted case opens the alias as gmusic, yet it is found here as gMusic, so the
        // lookup must ignore case.
        EXPECT_EQ(mci.State("gMusic"), DeviceState::Open);
    } else {
        EXPECT_EQ(mci.OpenDevices(), 0U);
        EXPECT_THAT(journal.Entries(), IsEmpty());
    }
}

// A tab separates words just as a space does, but a newline is refused as a bad character. Quotes
// are not stripped: they stay part of the name, and no such file exists. A repeated alias counts
// as an unknown keyword. notes.txt is found but lacks the MIDI header, so it fails in the output's
// Open, before anything is noted. A lone dot names a folder, which does not count as a file. In
// the \x7f case the escape ends at the M, which is no hex digit.
INSTANTIATE_TEST_SUITE_P(
    Commands, OpenCommandTest,
    ::testing::Values(CommandCase{"open mult.mid type sequencer alias gMusic", MciError::None},
                      CommandCase{"OPEN mult.mid TYPE Sequencer ALIAS gmusic", MciError::None},
                      CommandCase{"  open\tmult.mid   type sequencer alias gMusic  ", MciError::None},
                      CommandCase{"open mult.mid alias gMusic type sequencer", MciError::None},
                      CommandCase{"", MciError::UnknownCommand}, CommandCase{" \t ", MciError::UnknownCommand},
                      CommandCase{"opn mult.mid type sequencer alias gMusic", MciError::UnknownCommand},
                      CommandCase{"stop gMusic", MciError::UnknownCommand},
                      CommandCase{"open", MciError::MissingParameter},
                      CommandCase{"open mult.mid", MciError::MissingParameter},
                      CommandCase{"open mult.mid type sequencer", MciError::MissingParameter},
                      CommandCase{"open mult.mid alias gMusic", MciError::MissingParameter},
                      CommandCase{"open mult.mid type sequencer alias", MciError::MissingParameter},
                      CommandCase{"open mult.mid type waveaudio alias gMusic", MciError::UnknownDeviceType},
                      CommandCase{"open mult.mid type sequencer alias gMusic wait", MciError::UnknownKeyword},
                      CommandCase{"open mult.mid type sequencer alias gMusic notify", MciError::UnknownKeyword},
                      CommandCase{"open mult.mid type sequencer alias a alias b", MciError::UnknownKeyword},
                      CommandCase{"open mult.mid shareable type sequencer alias gMusic", MciError::UnknownKeyword},
                      CommandCase{"open mult.mid type sequencer alias gMusic\n", MciError::BadCharacter},
                      CommandCase{"open mult.mid type sequencer alias g\x7fMusic", MciError::BadCharacter},
                      CommandCase{"open missing.mid type sequencer alias gMusic", MciError::FileNotFound},
                      CommandCase{"open \"mult.mid\" type sequencer alias gMusic", MciError::FileNotFound},
                      CommandCase{"open notes.txt type sequencer alias gMusic", MciError::CannotLoadFile},
                      CommandCase{"open . type sequencer alias gMusic", MciError::FileNotFound}));

TEST_F(MciCommandsTest, PlayAndCloseTakeOneAliasAndNothingElse) {
    ASSERT_EQ(mci.SendString("open mult.mid type sequencer alias gMusic"), MciError::None);
    EXPECT_EQ(mci.SendString("play"), MciError::MissingParameter);
    EXPECT_EQ(mci.SendString("play gMusic from 0"), MciError::UnknownKeyword);
    EXPECT_EQ(mci.SendString("play gMusic wait"), MciError::UnknownKeyword);
    EXPECT_EQ(mci.SendString("close"), MciError::MissingParameter);
    EXPECT_EQ(mci.SendString("close gMusic now"), MciError::UnknownKeyword);
    EXPECT_EQ(mci.SendString("play other"), MciError::NotOpen);
    EXPECT_EQ(mci.SendString("close other"), MciError::NotOpen);
    // Two of the refused commands began with a valid play gMusic and one with a valid close
    // gMusic. A state that is still Open shows they were rejected whole, not carried out up to the
    // extra word.
    EXPECT_EQ(mci.State("gMusic"), DeviceState::Open);
    EXPECT_THAT(journal.Entries(), ElementsAre("tune open " + Here("mult.mid")));
}

TEST_F(MciCommandsTest, AnAnswerBufferIsLeftEmpty) {
    // Starts with text in it, so an empty string afterwards proves that SendString wrote the
    // terminator.
    char answer[8] = "junk";
    EXPECT_EQ(mci.SendString("open mult.mid type sequencer alias gMusic", answer, sizeof answer, 0), MciError::None);
    EXPECT_STREQ(answer, "");
}

// ---- The device's states ----

// One step of a story: a command, or the tune reaching its end.
struct Step {
    const char* Command;  // nullptr: the tune ends
    MciError Expected;
    // The state of gMusic, even when the command names another alias.
    DeviceState After;
};

// Steps are compared with this by pointer, not by text, which works because a null pointer equals
// no string literal.
constexpr const char* kTuneEnds = nullptr;
constexpr const char* kOpen = "open mult.mid type sequencer alias gMusic";
constexpr const char* kPlay = "play gMusic";
constexpr const char* kClose = "close gMusic";

struct Story {
    const char* Name;
    std::vector<Step> Steps;
    // Refused commands leave no entry here, and neither does a play on a tune already playing or
    // finished.
    std::vector<std::string> Heard;  // what reached the sequencer, "open" standing for the tune's open
};

std::ostream& operator<<(std::ostream& out, const Story& story) { return out << story.Name; }

class DeviceStateTest : public MciCommandsTest, public ::testing::WithParamInterface<Story> {};

// Checks the state after each step, but what was heard only once, after the last one.
TEST_P(DeviceStateTest, FollowsTheStateTable) {
    const Story& story = GetParam();
    for (std::size_t i = 0; i < story.Steps.size(); ++i) {
        const Step& step = story.Steps[i];
        // The parentheses choose the text before it is appended; building a string from the null
        // command would be undefined.
        SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + (step.Command ? step.Command : "the tune ends"));
        if (step.Command == kTuneEnds) {
            // The end comes from the output and not through a command, so the Expected value of
            // such a step is not looked at. The next State call must find out by itself that the
            // tune is over.
            output.EndTune();
        } else {
            EXPECT_EQ(mci.SendString(step.Command), step.Expected);
        }
        EXPECT_EQ(mci.State("gMusic"), step.After);
    }
    std::vector<std::string> heard;
    for (const std::string& entry : journal.Entries()) {
        // The folder is a temporary one whose path is unknown when the table is written, so the
        // full path is folded into the word open. A tune opened from elsewhere would keep its path
        // and fail the comparison.
        heard.push_back(entry == "tune open " + Here("mult.mid") ? "open" : entry);
    }
    EXPECT_THAT(heard, ElementsAreArray(story.Heard));
}

// In CloseBeforePlay the tune ends before it was started, so the fake leaves it not ended and the
// state stays Open; the close then destroys it, giving open and tune close with no start between.
// In CloseWhenClosed there is no tune to end, so that step does nothing. The lambda at the end
// makes each story's name part of its test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Stories, DeviceStateTest,
    ::testing::Values(Story{"OpenPlayEndClose",
                            {{kOpen, MciError::None, DeviceState::Open},
                             {kPlay, MciError::None, DeviceState::Playing},
                             {kTuneEnds, MciError::None, DeviceState::Finished},
                             {kClose, MciError::None, DeviceState::Closed}},
                            {"open", "tune start", "tune close"}},
                      // New Game during a drill: the open fails on the alias, the play lets the tune go on.
                      Story{"OpenAgainWhilePlaying",
                            {{kOpen, MciError::None, DeviceState::Open},
                             {kPlay, MciError::None, DeviceState::Playing},
                             {kOpen, MciError::AliasInUse, DeviceState::Playing},
                             {kPlay, MciError::None, DeviceState::Playing}},
                            {"open", "tune start"}},
                      // New Game after the tune has ended: the play starts from the end, so nothing is heard.
                      Story{"OpenAgainWhenFinished",
                            {{kOpen, MciError::None, DeviceState::Open},
                             {kPlay, MciError::None, DeviceState::Playing},
                             {kTuneEnds, MciError::None, DeviceState::Finished},
                             {kOpen, MciError::AliasInUse, DeviceState::Finished},
                             {kPlay, MciError::None, DeviceState::Finished}},
                            {"open", "tune start"}},
                      // New Game after Stop or time-up: a fresh open, from the beginning.
                      Story{"CloseThenOpenStartsOver",
                            {{kOpen, MciError::None, DeviceState::Open},
                             {kPlay, MciError::None, DeviceState::Playing},
                             {kClose, MciError::None, DeviceState::Closed},
                             {kOpen, MciError::None, DeviceState::Open},
                             {kPlay, MciError::None, DeviceState::Playing}},
                            {"open", "tune start", "tune close", "open", "tune start"}},
                      Story{"CloseWhenClosed",
                            {{kClose, MciError::NotOpen, DeviceState::Closed},
                             {kPlay, MciError::NotOpen, DeviceState::Closed},
                             {kTuneEnds, MciError::None, DeviceState::Closed}},
                            {}},
                      Story{"CloseTwice",
                            {{kOpen, MciError::None, DeviceState::Open},
                             {kPlay, MciError::None, DeviceState::Playing},
                             {kClose, MciError::None, DeviceState::Closed},
                             {kClose, MciError::NotOpen, DeviceState::Closed}},
                            {"open", "tune start", "tune close"}},
                      // An open device that was never played can be closed without a sound.
                      Story{"CloseBeforePlay",
                            {{kOpen, MciError::None, DeviceState::Open},
                             {kTuneEnds, MciError::None, DeviceState::Open},
                             {kClose, MciError::None, DeviceState::Closed}},
                            {"open", "tune close"}},
                      Story{"AliasesIgnoreCase",
                            {{kOpen, MciError::None, DeviceState::Open},
                             {"play GMUSIC", MciError::None, DeviceState::Playing},
                             {"close gmusic", MciError::None, DeviceState::Closed}},
                            {"open", "tune start", "tune close"}},
                      // One sequencer: a second alias finds it busy and stays closed.
                      Story{"SecondAliasFindsTheSequencerBusy",
                            {{kOpen, MciError::None, DeviceState::Open},
                             {"open beside.mid type sequencer alias other", MciError::DeviceBusy, DeviceState::Open},
                             {"play other", MciError::NotOpen, DeviceState::Open}},
                            {"open"}}),
    [](const auto& story) { return std::string(story.param.Name); });

TEST_F(MciCommandsTest, AFailedOpenLeavesTheAliasClosedAndThePlayFails) {
    // The fake checks this before it looks at the file, so even a good tune fails with NoSequencer
    // and nothing is noted.
    output.LoseSequencer();
    EXPECT_EQ(mci.SendString(kOpen), MciError::NoSequencer);
    EXPECT_EQ(mci.SendString(kPlay), MciError::NotOpen);
    EXPECT_EQ(mci.State("gMusic"), DeviceState::Closed);
    EXPECT_THAT(journal.Entries(), IsEmpty());
}

TEST_F(MciCommandsTest, ClosesWhatIsStillOpenWhenItGoes) {
    {
        // Shares the output with the fixture's mci, which has opened nothing; otherwise this open
        // would find the device busy.
        MciCommands shortLived(output, application.Path().string());
        ASSERT_EQ(shortLived.SendString(kOpen), MciError::None);
        ASSERT_EQ(shortLived.SendString(kPlay), MciError::None);
    }
    // The fake forgets its tune only in the tune's destructor, so this shows that the tune was
    // destroyed when shortLived went out of scope.
    EXPECT_FALSE(output.TuneOpen());
    EXPECT_EQ(journal.Entries().back(), "tune close");
}

// ---- Where a bare name is looked for ----

TEST_F(MciCommandsTest, ABareNameIsLookedForHereThenBesideTheProgram) {
    EXPECT_EQ(mci.LocateFile("mult.mid"), Here("mult.mid"));
    EXPECT_EQ(mci.LocateFile("beside.mid"), application / "beside.mid");
    // A name found in neither folder resolves to the current one, and it is the open that then
    // reports the missing file.
    EXPECT_EQ(mci.LocateFile("missing.mid"), Here("missing.mid"));

    ASSERT_EQ(mci.SendString("open beside.mid type sequencer alias gMusic"), MciError::None);
    // The slash binds tighter than the plus, so the path is joined first and then appended to the
    // text.
    EXPECT_THAT(journal.Entries(), ElementsAre("tune open " + application / "beside.mid"));
}

TEST_F(MciCommandsTest, ANameWithAFolderIsTakenAsItIs) {
    // The folder exists but is empty, while the application folder does hold a beside.mid; a
    // lookup that dropped the folder part would wrongly find that one.
    std::filesystem::create_directory(current.Path() / "sub");
    EXPECT_EQ(mci.LocateFile(application / "mult.mid"), application / "mult.mid");
    // Not found there, so not looked for beside the program either.
    EXPECT_EQ(mci.LocateFile("sub/beside.mid"), Here("sub/beside.mid"));
    EXPECT_EQ(mci.SendString("open sub/beside.mid type sequencer alias gMusic"), MciError::FileNotFound);
}

TEST_F(MciCommandsTest, WithoutAnApplicationFolderOnlyTheCurrentFolderCounts) {
    // With an empty application folder the second lookup is skipped, so beside.mid, which exists
    // only there, resolves to the current folder and cannot be opened.
    MciCommands nowhere(output, "");
    EXPECT_EQ(nowhere.LocateFile("beside.mid"), Here("beside.mid"));
    EXPECT_EQ(nowhere.SendString("open beside.mid type sequencer alias gMusic"), MciError::FileNotFound);
}

}  // namespace
}  // namespace tabulox::test
