// Whole drills as the learner lives them, on the virtual clock: every timer fires when it would.
#include "drill_run.h"

#include "drill_rig.h"
#include "number_text.h"
#include "random_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tabulox {
namespace {

using test::DrillRig;
using ::testing::ElementsAre;

std::vector<std::string> EntriesFrom(const test::Journal& journal, const std::string& first) {
    const std::vector<std::string>& all = journal.Entries();
    return {std::find(all.begin(), all.end(), first), all.end()};
}

TEST(DrillStory, ADefaultDrillGradesThirtyTwoProblemsAndNeverTheOneOnScreenAtTimeUp) {
    DrillRig rig;
    // No idle time: idle draws are made at New Game, and would take the scripted digits.
    rig.values.Digits({3, 4});
    for (int tick = 1; tick <= 31; ++tick) rig.values.Digits({tick % 5, 8});
    rig.values.Digits({9, 9, 9});  // the 32nd tick shows 12*12, which is never graded
    std::string onScreenAtTimeUp;
    std::size_t rowsAtTimeUp = 0;
    std::int64_t timeUpAt = 0;
    rig.messages.WhileOpen([&](const test::ShownMessage& m) {
        if (m.Text != "Time is up") return;
        timeUpAt = rig.clock.Now();
        onScreenAtTimeUp = rig.view.Shown().FirstFactor + "*" + rig.view.Shown().SecondFactor;
        rowsAtTimeUp = rig.report.Rows().size();
    });

    rig.run.NewGame();
    const std::int64_t start = rig.clock.Now();
    while (rig.problemTimer.Enabled()) rig.AnswerAndTick(rig.RightAnswer());

    EXPECT_EQ(timeUpAt, start + 65000);
    EXPECT_EQ(rowsAtTimeUp, 32U);
    EXPECT_EQ(onScreenAtTimeUp, "12*12");
    const std::vector<ReportRow> rows = rig.report.Rows();
    ASSERT_EQ(rows.size(), 32U);
    EXPECT_EQ(rows.front(), (ReportRow{"3*4", "12", "12", "Correct"}));
    EXPECT_EQ(rows.back(), (ReportRow{"2*8", "16", "16", "Correct"}));
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const ReportRow& r) { return r.Problem == "12*12"; }));
    EXPECT_EQ(rig.Fields().AskedCount, "32");
    EXPECT_EQ(rig.report.Score(), "100");
    EXPECT_THAT(rig.sound.Calls(), ElementsAre("PlayMusic mult.mid", "StopMusic", "PlayCheer"));
}

TEST(DrillStory, ADrillEndingBeforeItsFirstTickIsPerfectAndScoresZero) {
    DrillRig rig;
    ASSERT_EQ(rig.settings.ApplySettings("-1.5", 2), SettingsVerdict::Accepted);  // 500 ms
    rig.run.NewGame();
    rig.clock.Advance(2000);
    EXPECT_THAT(EntriesFrom(rig.journal, "StopMusic"),
                ElementsAre("StopMusic", "Message Time is up | TabuloxLite",
                            "Message Good Job you had a perfect Score! | Good Job!", "PlayCheer", "SetScore 0"));
    EXPECT_TRUE(rig.report.Rows().empty());
    EXPECT_EQ(rig.report.Score(), "0");
    EXPECT_EQ(rig.problemTimer.Fires(), 0);
}

TEST(DrillStory, AnAnswerTypedBetweenDrillsIsGradedAgainstTheNextDrillsFirstProblem) {
    DrillRig rig;
    rig.run.NewGame();
    rig.clock.Advance(65000);
    ASSERT_EQ(rig.report.Score(), "0");
    rig.run.SetAnswerText("42");
    rig.values.Digits({6, 7});
    rig.run.NewGame();
    rig.RunToProblemTick();
    EXPECT_THAT(rig.report.Rows(), ElementsAre(ReportRow{"6*7", "42", "42", "Correct"}));
    EXPECT_EQ(rig.Fields().CorrectCount, "1");
}

TEST(DrillStory, TheScoreKeepsThePreviousDrillsPercentageUntilTheNextTimeUp) {
    DrillRig rig;
    rig.run.NewGame();
    rig.AnswerAndTick(rig.RightAnswer());
    rig.AnswerAndTick("x");
    rig.clock.Advance(65000);
    ASSERT_EQ(rig.report.Score(), "3");  // 1 of 32

    rig.run.NewGame();
    EXPECT_EQ(rig.report.Score(), "3");
    rig.RunToProblemTick();
    rig.run.StopDrill();
    EXPECT_EQ(rig.report.Score(), "3");
    rig.run.NewGame();
    rig.clock.Advance(65000);
    EXPECT_EQ(rig.report.Score(), "0");
}

TEST(DrillStory, TheMusicStartsAndStopsWithEveryDrill) {
    DrillRig rig;
    rig.run.NewGame();
    rig.clock.Advance(10000);
    rig.run.StopDrill();
    rig.run.StopDrill();
    rig.run.NewGame();
    rig.run.NewGame();
    rig.clock.Advance(65000);
    EXPECT_THAT(rig.sound.Calls(), ElementsAre("PlayMusic mult.mid", "StopMusic", "StopMusic", "PlayMusic mult.mid",
                                               "PlayMusic mult.mid", "StopMusic"));
}

TEST(DrillStory, AtMidnightThereAreNoIdleDrawsBeforeTheFirstDrill) {
    DrillRig rig(DrillRig::Start::Prepared, 0.0);
    EXPECT_EQ(rig.idleTimer.Period(), 0);
    rig.clock.Advance(3'600'000);
    EXPECT_EQ(rig.idleTimer.Fires(), 0);
    EXPECT_EQ(rig.values.Drawn(), 2);

    rig.run.NewGame();
    RandomSource source;
    for (int i = 0; i < 2; ++i) source.NextValue();
    const std::string first = NumberToText(std::floor(10.0 * source.NextValue()));
    const std::string second = NumberToText(std::floor(10.0 * source.NextValue()));
    EXPECT_EQ(rig.Fields().FirstFactor, first);
    EXPECT_EQ(rig.Fields().SecondFactor, second);
}

// Runs a drill after the given time idle, answering nothing, and gives the report.
std::string ProblemsAfterIdling(std::int64_t idleMs) {
    DrillRig rig(DrillRig::Start::Prepared, 0.5);
    rig.clock.Advance(idleMs);
    rig.run.NewGame();
    rig.clock.Advance(65000);
    return rig.report.Column(1);
}

TEST(DrillStory, TheProblemsDependOnlyOnHowManyIdleDrawsCameBefore) {
    // The idle period at this time of day is 86 ms.
    EXPECT_EQ(ProblemsAfterIdling(1000), ProblemsAfterIdling(1000));
    EXPECT_EQ(ProblemsAfterIdling(1000), ProblemsAfterIdling(1031));  // the same 11 idle ticks
    EXPECT_NE(ProblemsAfterIdling(1000), ProblemsAfterIdling(1100));  // one tick more
}

// The idle timer counts its ticks and New Game draws them; a timer firing each tick at its moment
// must give the same drill, whenever New Game comes: the same values drawn, the same first problem
// and the same problems after it.
struct IdleCase {
    const char* Name;
    double TimeOfDay;     // 0.5: a tick every 86 ms; 0: midnight, never a tick
    std::int64_t StopAt;  // a Stop before the first drill at this moment, or -1
    std::int64_t NewGameAt;
    int IdleTicks;  // the ticks due by New Game
};

struct DrillAfterIdle {
    int DrawnAtNewGame = 0;
    int IdleFires = 0;
    std::string FirstProblem;
    std::string Problems;
    int DrawnAtSecondNewGame = 0;

    friend bool operator==(const DrillAfterIdle&, const DrillAfterIdle&) = default;
};

DrillAfterIdle RunAfterIdle(const IdleCase& c, bool firing) {
    DrillRig rig(DrillRig::Start::Prepared, c.TimeOfDay);
    if (firing) rig.idleTimer.CountTicksInstead({});  // each tick runs IdleTick at its moment
    if (c.StopAt >= 0) {
        rig.clock.RunUntil(c.StopAt);
        rig.run.StopDrill();
    }
    rig.clock.RunUntil(c.NewGameAt);
    rig.run.NewGame();
    DrillAfterIdle drill;
    drill.DrawnAtNewGame = rig.values.Drawn();
    drill.FirstProblem = rig.Fields().FirstFactor + "*" + rig.Fields().SecondFactor;
    rig.clock.Advance(10000);
    drill.Problems = rig.report.Column(1);
    drill.IdleFires = rig.idleTimer.Fires();
    const int before = rig.values.Drawn();
    rig.run.NewGame();
    drill.DrawnAtSecondNewGame = rig.values.Drawn() - before;
    return drill;
}

TEST(DrillStory, IdleTicksCountedAndDrawnAtNewGameGiveTheDrillOfATickingTimer) {
    const IdleCase cases[] = {
        {"New Game at once", 0.5, -1, 0, 0},
        {"a moment before the first tick", 0.5, -1, 85, 0},
        {"exactly at the first tick", 0.5, -1, 86, 1},
        {"just after the first tick", 0.5, -1, 87, 1},
        {"exactly at the tenth tick", 0.5, -1, 860, 10},
        {"an hour", 0.5, -1, 3'600'000, 41860},
        {"midnight: a period of 0 never ticks", 0.0, -1, 3'600'000, 0},
        {"a Stop between ticks", 0.5, 100, 200, 2},
        {"a Stop exactly at a tick, New Game at another", 0.5, 258, 602, 7},
        {"a Stop and New Game at the same tick", 0.5, 172, 172, 2},
        {"a Stop at once", 0.5, 0, 87, 1},
    };
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const DrillAfterIdle counted = RunAfterIdle(c, false);
        const DrillAfterIdle fired = RunAfterIdle(c, true);
        EXPECT_EQ(fired.IdleFires, c.IdleTicks);
        EXPECT_EQ(counted.IdleFires, c.IdleTicks);
        // The idle period, two values per idle tick, the first problem.
        EXPECT_EQ(counted.DrawnAtNewGame, 2 + 2 * c.IdleTicks + 2);
        EXPECT_EQ(counted.FirstProblem, fired.FirstProblem);
        EXPECT_EQ(counted.Problems, fired.Problems);
        EXPECT_EQ(counted.DrawnAtSecondNewGame, 2);  // the idle draws ended with the first drill
        EXPECT_TRUE(counted == fired);
    }
}

TEST(DrillStory, ASettingsChangeDuringADrillCountsFromTheOkAndTheNextTick) {
    DrillRig rig;
    rig.run.NewGame();
    rig.clock.Advance(10000);                                                   // 5 ticks
    ASSERT_EQ(rig.settings.ApplySettings("20", 5), SettingsVerdict::Accepted);  // 22000 ms from now, maximum 5
    rig.settings.ApplySpeed(5);                                                 // a tick every 5500 ms from now
    EXPECT_EQ(rig.Fields().ProgressMax, 31.0F);
    rig.clock.Advance(5500);
    EXPECT_EQ(rig.Fields().ProgressMax, 5.0F);
    EXPECT_EQ(rig.Fields().ProgressValue, 5.0F);
    rig.clock.Advance(22000 - 5500);
    EXPECT_EQ(rig.Fields().AskedCount, "9");  // 5, then at 5500, 11000, 16500, 22000 after the OK
    EXPECT_EQ(rig.messages.Shown().size(), 1U);
    EXPECT_FALSE(rig.drillTimer.Enabled());
}

}  // namespace
}  // namespace tabulox
