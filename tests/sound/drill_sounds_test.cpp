#include "drill_sounds.h"

#include "drill_rig.h"
#include "fake_audio_output.h"
#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tabulox::test {
namespace {

using sound::DeviceState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The raw pointer is taken before ownership moves on, so a test can still steer the fake once
// DrillSounds holds it. It owns nothing and must not be used after sounds is gone.
std::unique_ptr<sound::AudioOutput> Keep(std::unique_ptr<FakeAudioOutput> made, FakeAudioOutput*& kept) {
    kept = made.get();
    return made;
}

// The drill engine as the main window wires it, on the virtual clock, with the real DrillSounds
// over a fake audio output. The sound files lie beside the "program"; the current folder is empty.
class DrillSoundsTest : public ::testing::Test, protected DrillParts {
protected:
    // The members are built before this body runs, so sounds exists before its files do: the tests
    // rely on files being looked up at the call, not at construction.
    DrillSoundsTest() : here(current.Path()) {
        application.Add(SoundsFolder() / "mult.mid", "mult.mid");
        application.Add(SoundsFolder() / "yea.wav", "yea.wav");
    }

    std::string Beside(const std::string& name) const { return application / name; }
    DeviceState Music() const { return sounds.Music().State(); }

    // What the sound and the learner went through: the sounds, the messages and the score.
    std::vector<std::string> Story() const {
        std::vector<std::string> story;
        for (const std::string& entry : journal.Entries()) {
            // An entry counts only if it starts with one of these words. None is the start of
            // another, so no entry is added twice. "default sound" is listed so that a substitute
            // for a missing cheer would show up.
            for (const char* kind : {"tune", "cheer", "default sound", "Message", "SetScore"}) {
                if (entry.rfind(kind, 0) == 0) story.push_back(entry);
            }
        }
        return story;
    }

    // Runs the drill to its end, answering every problem right, or leaving the box empty.
    void RunToTimeUp(bool answerRight = true) {
        while (drillTimer.Enabled()) {
            // The answer has to be in the box before the clock moves, as the problem's tick is
            // what takes it.
            run.SetAnswerText(answerRight ? run.Fields().ProductText : "");
            const std::int64_t tick = problemTimer.DueAt().value();
            // Stops at whichever timer is due first, so the clock never passes the end of the
            // drill: with a problem due at 64'000 and the drill at 62'000, it stops at 62'000.
            clock.RunUntil(std::min(tick, drillTimer.DueAt().value()));
        }
    }

    TempFolder current;
    TempFolder application;
    InFolder here;
    // Must stay above sounds: Keep() fills it while sounds is being built, and declared later its
    // nullptr would overwrite that.
    FakeAudioOutput* output = nullptr;
    DrillSounds sounds{application.Path().string(), Keep(std::make_unique<FakeAudioOutput>(journal), output)};
    // Holds a pointer to sounds, so it is declared last and destroyed first.
    RiggedRun run{*this, {.sound = &sounds}};
};

const std::string kTimeIsUp = "Message Time is up | TabuloxLite";
const std::string kGoodJob = "Message Good Job you had a perfect Score! | Good Job!";

TEST_F(DrillSoundsTest, NewGameStartsTheTuneFromBesideTheProgram) {
    run.NewGame();
    EXPECT_THAT(Story(), ElementsAre("tune open " + Beside("mult.mid"), "tune start"));
    EXPECT_EQ(Music(), DeviceState::Playing);
}

TEST_F(DrillSoundsTest, PreloadHandsOverTheTuneNewGameWillOpenAndOpensNothing) {
    sounds.Preload();
    EXPECT_THAT(Story(), ElementsAre("tune preload " + Beside("mult.mid")));
    EXPECT_EQ(Music(), DeviceState::Closed);

    journal.Clear();
    // With a tune in both folders the current one wins, and Preload and New Game must agree on it,
    // or the wrong file would be made ready.
    current.Add(SoundsFolder() / "mult.mid", "mult.mid");
    sounds.Preload();
    run.NewGame();
    EXPECT_THAT(Story(),
                ElementsAre("tune preload " + current / "mult.mid", "tune open " + current / "mult.mid", "tune start"));
}

TEST_F(DrillSoundsTest, NewGameDuringADrillLetsTheTuneGoOn) {
    run.NewGame();
    clock.Advance(5000);
    run.NewGame();
    clock.Advance(5000);
    run.NewGame();
    EXPECT_THAT(Story(), ElementsAre("tune open " + Beside("mult.mid"), "tune start"));
    EXPECT_EQ(Music(), DeviceState::Playing);
}

TEST_F(DrillSoundsTest, NewGameAfterTheTuneHasEndedStaysSilent) {
    run.NewGame();
    // An ended tune keeps its alias open, so the second New Game neither opens nor starts
    // anything.
    output->EndTune();
    run.NewGame();
    EXPECT_THAT(Story(), ElementsAre("tune open " + Beside("mult.mid"), "tune start"));
    EXPECT_EQ(Music(), DeviceState::Finished);
}

TEST_F(DrillSoundsTest, ATuneShorterThanTheDrillStaysOpenAndSilentUntilTimeUp) {
    run.NewGame();
    clock.Advance(30'000);
    output->EndTune();
    clock.Advance(20'000);
    EXPECT_EQ(Music(), DeviceState::Finished);
    EXPECT_TRUE(output->TuneOpen());

    RunToTimeUp(false);
    EXPECT_THAT(Story(),
                ElementsAre("tune open " + Beside("mult.mid"), "tune start", "tune close", kTimeIsUp, "SetScore 0"));
    EXPECT_EQ(Music(), DeviceState::Closed);
}

TEST_F(DrillSoundsTest, StopBeforeAnyDrillAndStopTwiceDoNothing) {
    run.StopDrill();
    EXPECT_THAT(Story(), IsEmpty());

    run.NewGame();
    run.StopDrill();
    run.StopDrill();
    EXPECT_THAT(Story(), ElementsAre("tune open " + Beside("mult.mid"), "tune start", "tune close"));
    EXPECT_EQ(Music(), DeviceState::Closed);
}

TEST_F(DrillSoundsTest, NewGameAfterStopOrTimeUpStartsTheTuneAgainFromItsBeginning) {
    run.NewGame();
    output->EndTune();
    // Unlike a mere end of the tune, Stop closes the alias, and that is what lets the next New
    // Game open and start it afresh.
    run.StopDrill();
    run.NewGame();
    RunToTimeUp(false);
    run.NewGame();
    const std::string open = "tune open " + Beside("mult.mid");
    EXPECT_THAT(Story(), ElementsAre(open, "tune start", "tune close", open, "tune start", "tune close", kTimeIsUp,
                                     "SetScore 0", open, "tune start"));
    EXPECT_EQ(Music(), DeviceState::Playing);
}

TEST_F(DrillSoundsTest, APerfectDrillIsCheeredOnceGoodJobIsDismissed) {
    std::vector<std::string> storyWhileGoodJobOpen;
    // Takes a copy of the story while the message is still up; the cheer and the score must be
    // absent from it and present in the final one.
    messages.WhileOpen([&](const ShownMessage& message) {
        if (message.Title == "Good Job!") storyWhileGoodJobOpen = Story();
    });
    run.NewGame();
    RunToTimeUp();

    const std::string open = "tune open " + Beside("mult.mid");
    EXPECT_THAT(storyWhileGoodJobOpen, ElementsAre(open, "tune start", "tune close", kTimeIsUp, kGoodJob));
    EXPECT_THAT(Story(), ElementsAre(open, "tune start", "tune close", kTimeIsUp, kGoodJob,
                                     "cheer " + Beside("yea.wav"), "SetScore 100"));
}

TEST_F(DrillSoundsTest, ADrillWithAWrongAnswerIsNotCheered) {
    run.NewGame();
    run.SetAnswerText("wrong");
    // Only the first problem is answered wrong; RunToTimeUp() gets the rest right. Matching just
    // the leading 9 accepts 90 to 99, whatever the number of problems in the drill.
    clock.RunUntil(problemTimer.DueAt().value());
    RunToTimeUp();
    EXPECT_THAT(Story(), ElementsAre("tune open " + Beside("mult.mid"), "tune start", "tune close", kTimeIsUp,
                                     ::testing::StartsWith("SetScore 9")));
}

TEST_F(DrillSoundsTest, WithoutTheTuneTheDrillRunsInSilence) {
    std::filesystem::remove(Beside("mult.mid"));
    run.NewGame();
    EXPECT_EQ(Music(), DeviceState::Closed);
    // A running timer and a shown factor prove that the drill itself began although the tune could
    // not be opened.
    EXPECT_TRUE(problemTimer.Enabled());
    EXPECT_FALSE(run.Fields().FirstFactor.empty());
    RunToTimeUp();
    EXPECT_THAT(Story(), ElementsAre(kTimeIsUp, kGoodJob, "cheer " + Beside("yea.wav"), "SetScore 100"));
}

TEST_F(DrillSoundsTest, WithoutAnySequencerTheDrillRunsInSilence) {
    output->LoseSequencer();
    run.NewGame();
    run.NewGame();
    run.StopDrill();
    EXPECT_THAT(Story(), IsEmpty());
    EXPECT_EQ(run.Fields().CorrectCount, "0");
}

// The cheer is looked for beside the program and nowhere else: one in the current folder is not
// played, and nothing takes its place.
TEST_F(DrillSoundsTest, TheCheerIsNotLookedForInTheCurrentFolder) {
    std::filesystem::remove(Beside("yea.wav"));
    current.Add(SoundsFolder() / "yea.wav", "yea.wav");
    run.NewGame();
    RunToTimeUp();
    EXPECT_THAT(Story(), ElementsAre("tune open " + Beside("mult.mid"), "tune start", "tune close", kTimeIsUp, kGoodJob,
                                     "SetScore 100"));
}

}  // namespace
}  // namespace tabulox::test
