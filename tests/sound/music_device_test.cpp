/*
 * Checks how a music device finds, opens, plays and closes a tune, using real files in temporary
 * folders and a fake audio output in place of a sequencer. The device under test drives that
 * output, which writes what reaches it into a shared journal. Tests therefore compare three
 * things: the error returned, the device's state and the journal's entries in order. Two
 * table-driven suites cover the names Open accepts and the sequences of calls, and the single
 * tests after them cover a shared or lost sequencer, destruction and the file lookup.
 */
#include "music_device.h"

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

using sound::DeviceState;
using sound::MusicDevice;
using sound::MusicError;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// These four bytes are the whole content of each tune file here, which is enough for Open to
// accept it. notes.txt lacks them and gets CannotLoadFile.
constexpr const char* kMidiHeader = "MThd";

// The program's current folder holds tunes and a text file; the application folder other tunes.
class MusicDeviceTest : public ::testing::Test {
protected:
    // mult.mid is put in both folders so that a test can tell which one wins the lookup, while
    // beside.mid is only in the application folder and shows the fallback.
    MusicDeviceTest() : here(current.Path()) {
        current.Write("mult.mid", kMidiHeader);
        current.Write("my tune.mid", kMidiHeader);
        current.Write("notes.txt", "not a tune");
        application.Write("mult.mid", kMidiHeader);
        application.Write("beside.mid", kMidiHeader);
    }

    // Gives the full path in the current folder, the form in which LocateFile and the journal are
    // expected to name a file found there.
    std::string Here(const std::string& name) const { return current / name; }

    // The order of these members matters, since they are built from top to bottom and destroyed in
    // reverse. here needs the path of current, output needs journal, and music needs both output
    // and application; music also goes first, while the output it may still have to close exists.
    TempFolder current;
    TempFolder application;
    InFolder here;
    Journal journal;
    FakeAudioOutput output{journal};
    MusicDevice music{output, application.Path().string()};
};

// ---- What Open takes ----

struct OpenCase {
    const char* Name;
    MusicError Expected;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the message
// would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const OpenCase& c) {
    return out << '"' << c.Name << "\" -> " << sound::Describe(c.Expected);
}

// Takes only the parameter interface, because TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class OpenTest : public MusicDeviceTest, public ::testing::WithParamInterface<OpenCase> {};

// A refused open must neither reach the sequencer nor leave the device open; an accepted one
// opens exactly the file named, as it is named.
TEST_P(OpenTest, OpensOnlyATuneThatIsThere) {
    const OpenCase& c = GetParam();
    EXPECT_EQ(music.Open(c.Name), c.Expected);
    if (c.Expected == MusicError::None) {
        EXPECT_THAT(journal.Entries(), ElementsAre("tune open " + Here(c.Name)));
        EXPECT_EQ(music.State(), DeviceState::Open);
    } else {
        EXPECT_THAT(journal.Entries(), IsEmpty());
        EXPECT_EQ(music.State(), DeviceState::Closed);
    }
}

// The quoted name fails because the quotes count as part of the name, and no file is called that.
// "." exists but is a folder, and is reported as not found rather than as unloadable.
INSTANTIATE_TEST_SUITE_P(Names, OpenTest,
                         ::testing::Values(OpenCase{"mult.mid", MusicError::None},
                                           OpenCase{"my tune.mid", MusicError::None},
                                           OpenCase{"missing.mid", MusicError::FileNotFound},
                                           OpenCase{"\"mult.mid\"", MusicError::FileNotFound},
                                           OpenCase{"notes.txt", MusicError::CannotLoadFile},
                                           OpenCase{".", MusicError::FileNotFound},
                                           OpenCase{"", MusicError::FileNotFound}));

// ---- The device's states ----

enum class Call { Open, Play, Close, TuneEnds };

// One step of a story: a call, or the tune reaching its end.
struct Step {
    Call What;
    // Must be None for TuneEnds, which returns no error to compare.
    MusicError Expected;
    DeviceState After;
};

struct Story {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    std::vector<Step> Steps;
    std::vector<std::string> Heard;  // what reached the sequencer, "open" standing for the tune's open
};

std::ostream& operator<<(std::ostream& out, const Story& story) { return out << story.Name; }

class DeviceStateTest : public MusicDeviceTest, public ::testing::WithParamInterface<Story> {};

TEST_P(DeviceStateTest, FollowsTheStateTable) {
    const Story& story = GetParam();
    for (std::size_t i = 0; i < story.Steps.size(); ++i) {
        const Step& step = story.Steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // Reset for each step, so that TuneEnds compares None and not the error of the step
        // before.
        MusicError error = MusicError::None;
        switch (step.What) {
            case Call::Open: error = music.Open("mult.mid"); break;
            case Call::Play: error = music.Play(); break;
            case Call::Close: error = music.Close(); break;
            // Goes to the output and not to the device, so the state check below shows that the
            // device notices an end it did not cause.
            case Call::TuneEnds: output.EndTune(); break;
        }
        EXPECT_EQ(error, step.Expected);
        EXPECT_EQ(music.State(), step.After);
    }
    std::vector<std::string> heard;
    for (const std::string& entry : journal.Entries()) {
        // The temporary folder's path is not known when the stories are written, so the entry
        // holding it is shortened to the "open" they use.
        heard.push_back(entry == "tune open " + Here("mult.mid") ? "open" : entry);
    }
    EXPECT_THAT(heard, ElementsAreArray(story.Heard));
}

// Calls that are refused or change nothing must leave no entry: OpenAgainWhilePlaying makes four
// calls but expects only "open" and "tune start". The tune's end matters only while playing; in
// CloseWhenClosed the device stays Closed, and in CloseBeforePlay it stays Open.
INSTANTIATE_TEST_SUITE_P(
    Stories, DeviceStateTest,
    ::testing::Values(Story{"OpenPlayEndClose",
                            {{Call::Open, MusicError::None, DeviceState::Open},
                             {Call::Play, MusicError::None, DeviceState::Playing},
                             {Call::TuneEnds, MusicError::None, DeviceState::Finished},
                             {Call::Close, MusicError::None, DeviceState::Closed}},
                            {"open", "tune start", "tune close"}},
                      // New Game during a drill: the open fails, the play lets the tune go on.
                      Story{"OpenAgainWhilePlaying",
                            {{Call::Open, MusicError::None, DeviceState::Open},
                             {Call::Play, MusicError::None, DeviceState::Playing},
                             {Call::Open, MusicError::AlreadyOpen, DeviceState::Playing},
                             {Call::Play, MusicError::None, DeviceState::Playing}},
                            {"open", "tune start"}},
                      // New Game after the tune has ended: the play starts from the end, so nothing is heard.
                      Story{"OpenAgainWhenFinished",
                            {{Call::Open, MusicError::None, DeviceState::Open},
                             {Call::Play, MusicError::None, DeviceState::Playing},
                             {Call::TuneEnds, MusicError::None, DeviceState::Finished},
                             {Call::Open, MusicError::AlreadyOpen, DeviceState::Finished},
                             {Call::Play, MusicError::None, DeviceState::Finished}},
                            {"open", "tune start"}},
                      // New Game after Stop or time-up: a fresh open, from the beginning.
                      Story{"CloseThenOpenStartsOver",
                            {{Call::Open, MusicError::None, DeviceState::Open},
                             {Call::Play, MusicError::None, DeviceState::Playing},
                             {Call::Close, MusicError::None, DeviceState::Closed},
                             {Call::Open, MusicError::None, DeviceState::Open},
                             {Call::Play, MusicError::None, DeviceState::Playing}},
                            {"open", "tune start", "tune close", "open", "tune start"}},
                      Story{"CloseWhenClosed",
                            {{Call::Close, MusicError::NotOpen, DeviceState::Closed},
                             {Call::Play, MusicError::NotOpen, DeviceState::Closed},
                             {Call::TuneEnds, MusicError::None, DeviceState::Closed}},
                            {}},
                      Story{"CloseTwice",
                            {{Call::Open, MusicError::None, DeviceState::Open},
                             {Call::Play, MusicError::None, DeviceState::Playing},
                             {Call::Close, MusicError::None, DeviceState::Closed},
                             {Call::Close, MusicError::NotOpen, DeviceState::Closed}},
                            {"open", "tune start", "tune close"}},
                      // An open device that was never played can be closed without a sound.
                      Story{"CloseBeforePlay",
                            {{Call::Open, MusicError::None, DeviceState::Open},
                             {Call::TuneEnds, MusicError::None, DeviceState::Open},
                             {Call::Close, MusicError::None, DeviceState::Closed}},
                            {"open", "tune close"}}),
    [](const auto& story) { return std::string(story.param.Name); });

// One sequencer: a second device finds it busy and stays closed, and the first plays on.
TEST_F(MusicDeviceTest, ASecondDeviceFindsTheSequencerBusy) {
    MusicDevice other(output, application.Path().string());
    ASSERT_EQ(music.Open("mult.mid"), MusicError::None);
    // beside.mid can be found and loaded, so the refusal can only come from the sequencer being
    // taken.
    EXPECT_EQ(other.Open("beside.mid"), MusicError::DeviceBusy);
    EXPECT_EQ(other.Play(), MusicError::NotOpen);
    EXPECT_EQ(other.State(), DeviceState::Closed);
    EXPECT_EQ(music.Play(), MusicError::None);
    EXPECT_EQ(music.State(), DeviceState::Playing);
    EXPECT_THAT(journal.Entries(), ElementsAre("tune open " + Here("mult.mid"), "tune start"));
}

TEST_F(MusicDeviceTest, AFailedOpenLeavesTheDeviceClosedAndThePlayFails) {
    // The file itself is good, so the error below comes from the output and not from the lookup.
    output.LoseSequencer();
    EXPECT_EQ(music.Open("mult.mid"), MusicError::NoSequencer);
    EXPECT_EQ(music.Play(), MusicError::NotOpen);
    EXPECT_EQ(music.State(), DeviceState::Closed);
    EXPECT_THAT(journal.Entries(), IsEmpty());
}

TEST_F(MusicDeviceTest, ClosesWhatIsStillOpenWhenItGoes) {
    {
        // The inner block ends this device's life without a Close, so the "tune close" checked
        // afterwards must come from its destruction.
        MusicDevice shortLived(output, application.Path().string());
        ASSERT_EQ(shortLived.Open("mult.mid"), MusicError::None);
        ASSERT_EQ(shortLived.Play(), MusicError::None);
    }
    EXPECT_FALSE(output.TuneOpen());
    EXPECT_EQ(journal.Entries().back(), "tune close");
}

// ---- Where a bare name is looked for ----

TEST_F(MusicDeviceTest, ABareNameIsLookedForHereThenBesideTheProgram) {
    EXPECT_EQ(music.LocateFile("mult.mid"), Here("mult.mid"));
    EXPECT_EQ(music.LocateFile("beside.mid"), application / "beside.mid");
    // A name found in neither folder resolves to the current one, so there is still a path for
    // Open to report as not found.
    EXPECT_EQ(music.LocateFile("missing.mid"), Here("missing.mid"));

    ASSERT_EQ(music.Open("beside.mid"), MusicError::None);
    // The slash binds tighter than the plus, so the path is joined before the prefix is added.
    EXPECT_THAT(journal.Entries(), ElementsAre("tune open " + application / "beside.mid"));
}

TEST_F(MusicDeviceTest, ANameWithAFolderIsTakenAsItIs) {
    // The folder is made so that only the file in it is missing.
    std::filesystem::create_directory(current.Path() / "sub");
    EXPECT_EQ(music.LocateFile(application / "mult.mid"), application / "mult.mid");
    // Not found there, so not looked for beside the program either.
    EXPECT_EQ(music.LocateFile("sub/beside.mid"), Here("sub/beside.mid"));
    EXPECT_EQ(music.Open("sub/beside.mid"), MusicError::FileNotFound);
}

TEST_F(MusicDeviceTest, WithoutAnApplicationFolderOnlyTheCurrentFolderCounts) {
    // beside.mid does exist in the application folder, but this device is not told of that folder
    // and so must not find it.
    MusicDevice nowhere(output, "");
    EXPECT_EQ(nowhere.LocateFile("beside.mid"), Here("beside.mid"));
    EXPECT_EQ(nowhere.Open("beside.mid"), MusicError::FileNotFound);
}

}  // namespace
}  // namespace tabulox::test
