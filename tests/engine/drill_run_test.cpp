// DrillRun's operations one at a time, on the virtual clock, with scripted problems.
#include "drill_run.h"

#include "drill_rig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tabulox {
namespace {

using test::DrillRig;
using ::testing::ElementsAre;

// Exercises DrillRun through a rig that has already been prepared, with the idle timer set and two
// random values drawn. A test queues digits, calls an operation or moves the virtual clock so that
// timers fire, then compares whole sets of fields, the journal's order of outside calls and the
// report's rows. Digits are used up in the order they are drawn, so they must be queued before the
// call or tick that needs them. Hooks on the sound and the messages look at the state in the
// middle of an operation, where the order of its steps can be seen.
class DrillRunTest : public ::testing::Test {
protected:
    // Starts a drill whose first problem is the given digits.
    void NewGameWith(int first, int second) {
        // New Game shows the digits as they are, 6 and 7 as 6*7. A tick treats its first digit
        // differently: there 4 shows as 8 and 1 as 2.
        rig_.values.Digits({first, second});
        rig_.run.NewGame();
    }
    // The next problem a tick draws: a second digit of 8 is taken at once.
    void NextProblemIs(int firstDigit) { rig_.values.Digits({firstDigit, 8}); }

    // googletest builds a new fixture for each test, so no running timer, leftover digit or report
    // row reaches the next one.
    DrillRig rig_;
};

// Before Prepare only the idle timer runs, at its first period of 2 ms, and no random value has
// been drawn. The later draw counts all build on that zero.
TEST(DrillRunBeforePrepare, StartsWithTheInitialFieldsAndTimers) {
    DrillRig rig(DrillRig::Start::BeforePrepare);
    EXPECT_EQ(rig.Fields(), (DrillFields{.FirstFactor = "",
                                         .SecondFactor = "",
                                         .FactorsVisible = true,
                                         .ProductText = "",
                                         .AnswerText = "",
                                         .CorrectCount = "0",
                                         .AskedCount = "0",
                                         .IncorrectCount = "0",
                                         .PercentCorrect = "",  // empty, not "0", until the first drill
                                         .ProgressValue = 0.0F,
                                         .ProgressMax = 29.0F,
                                         .CorrectPicture = false,
                                         .IncorrectPicture = false}));

    EXPECT_FALSE(rig.problemTimer.Enabled());
    EXPECT_EQ(rig.problemTimer.Period(), 2000);
    EXPECT_FALSE(rig.drillTimer.Enabled());
    EXPECT_EQ(rig.drillTimer.Period(), 65000);
    EXPECT_TRUE(rig.idleTimer.Enabled());
    EXPECT_EQ(rig.idleTimer.Period(), 2);
    EXPECT_EQ(rig.values.Drawn(), 0);
}

// Prepare takes two readings of the time and two random values, one of each per quotient. With
// both readings 0.5 the period is 50 divided by the product of the two values, kept as whole
// milliseconds.
TEST(DrillRunPrepare, HidesTheFactorsAndSetsTheIdlePeriodFromTheTimeOfDay) {
    DrillRig rig(DrillRig::Start::BeforePrepare, 0.5);
    rig.run.Prepare();
    EXPECT_FALSE(rig.Fields().FactorsVisible);
    // The view is checked as well as the run's own fields, to prove that the change was published.
    EXPECT_FALSE(rig.view.Shown().FactorsVisible);
    // 0.5 / u1 * 0.5 / u2 * 200 with the source's first two values, 86.25...
    EXPECT_EQ(rig.idleTimer.Period(), 86);
    EXPECT_TRUE(rig.idleTimer.Enabled());
    EXPECT_EQ(rig.timeOfDay.Readings(), 2);
    EXPECT_EQ(rig.values.Drawn(), 2);
    EXPECT_EQ(rig.idleTimer.Fires(), 0);  // the 2 ms period never came due
}

// The idle timer only counts its ticks while waiting; New Game makes up their draws when it stops
// the timer. The sequence of random values, and so the problems, comes out as if each tick had
// drawn at its moment.
TEST_F(DrillRunTest, IdleTicksDrawTwoValuesEachWhenNewGameStopsTheirTimer) {
    ASSERT_EQ(rig_.idleTimer.Period(), 86);
    rig_.clock.Advance(86 * 10);
    EXPECT_EQ(rig_.values.Drawn(), 2);  // counted, not drawn: nothing woke for them

    rig_.run.NewGame();
    // 2 from Prepare, 20 for the ten ticks and 2 for the first problem make 24. The idle draws
    // must come before the problem's, or the drill would open with other digits.
    EXPECT_EQ(rig_.values.Drawn(), 2 + 2 * 10 + 2);  // ten idle draws, then the first problem
    const int drawn = rig_.values.Drawn();
    EXPECT_FALSE(rig_.idleTimer.Enabled());
    // Stopping a drill does not bring the idle timer back: ten seconds later neither its ticks nor
    // the drawn values have grown.
    rig_.run.StopDrill();
    rig_.clock.Advance(10000);
    EXPECT_EQ(rig_.idleTimer.Fires(), 10);
    EXPECT_EQ(rig_.values.Drawn(), drawn);
}

// Each idle tick draws a pair into the factors, so three ticks pass through 1 2 and 3 4 and leave
// 5 6. The factors are published but stay hidden.
TEST_F(DrillRunTest, IdleTicksLeaveTheLastDigitsInTheHiddenFactors) {
    rig_.values.Digits({1, 2, 3, 4, 5, 6});
    rig_.run.IdleTicks(3);
    EXPECT_EQ(rig_.values.Drawn(), 2 + 6);
    EXPECT_EQ(rig_.view.Shown().FirstFactor, "5");
    EXPECT_EQ(rig_.view.Shown().SecondFactor, "6");
    EXPECT_FALSE(rig_.view.Shown().FactorsVisible);
    // Zero ticks is a valid count, the one New Game has when it comes before the first tick is
    // due; it draws nothing.
    rig_.run.IdleTicks(0);
    EXPECT_EQ(rig_.values.Drawn(), 2 + 6);
}

// With no drill begun, StopDrill must leave the idle timer and the hidden factors alone. If it
// ended the idle ticks, the number of draws before the first problem would change, and the
// problems with it.
TEST_F(DrillRunTest, StopDrillBeforeTheFirstDrillLeavesTheIdleDrawsRunning) {
    rig_.run.StopDrill();
    EXPECT_TRUE(rig_.idleTimer.Enabled());
    EXPECT_FALSE(rig_.Fields().FactorsVisible);
    rig_.clock.Advance(860);
    rig_.run.NewGame();
    // 860 ms at a period of 86 is ten ticks: the Stop neither ended nor restarted the count.
    EXPECT_EQ(rig_.idleTimer.Fires(), 10);
}

TEST_F(DrillRunTest, NewGameStartsADrillInItsOrder) {
    // The hook runs inside the sound call, so it sees the fields and timers as they are while
    // PlayMusic is being made.
    rig_.sound.OnCall([&](const std::string&) {
        // Music comes first: nothing else of the new drill has happened yet.
        EXPECT_TRUE(rig_.idleTimer.Enabled());
        EXPECT_EQ(rig_.Fields().PercentCorrect, "");
    });
    rig_.run.SetAnswerText("12");
    NewGameWith(6, 7);

    // The old report is cleared before the answer box gets the focus, and New Game makes no other
    // outside call: no message and no score.
    EXPECT_THAT(rig_.journal.Entries(), ElementsAre("PlayMusic mult.mid", "ClearColumns", "FocusAnswer"));
    EXPECT_FALSE(rig_.idleTimer.Enabled());
    EXPECT_EQ(rig_.view.Shown(), (DrillFields{.FirstFactor = "6",
                                              .SecondFactor = "7",
                                              .FactorsVisible = true,
                                              .ProductText = "42",
                                              .AnswerText = "12",  // not cleared: it will be graded against 6*7
                                              .CorrectCount = "0",
                                              .AskedCount = "0",
                                              .IncorrectCount = "0",
                                              .PercentCorrect = "0",
                                              .ProgressValue = 0.0F,
                                              .ProgressMax = 29.0F,  // the settings' maximum comes with a tick
                                              .CorrectPicture = false,
                                              .IncorrectPicture = false}));
    // Both timers count in full from the moment of New Game, however long the rig was idle before.
    EXPECT_EQ(rig_.problemTimer.DueAt(), rig_.clock.Now() + 2000);
    EXPECT_EQ(rig_.drillTimer.DueAt(), rig_.clock.Now() + 65000);
    EXPECT_EQ(rig_.view.FocusRequests(), 1);
}

// A restart resets the counts, the percentage and the report, and both timers begin again. The
// typed answer, the score, the progress bar and the verdict picture are carried over, and the test
// gives each a recognisable value first.
TEST_F(DrillRunTest, NewGameDuringADrillStartsAgainWithFullTimeAndLeavesTheBarAndPictures) {
    NewGameWith(6, 7);
    for (int i = 0; i < 3; ++i) rig_.AnswerAndTick("x");
    // The next tick would now come in 500 ms and time up in 57500, after three intervals and 1500
    // ms of the first drill. The due times checked below show that neither remainder survives.
    rig_.clock.Advance(1500);  // halfway into an interval
    rig_.run.SetAnswerText("5");
    rig_.report.SetScore("77");
    rig_.journal.Clear();

    NewGameWith(2, 3);
    EXPECT_EQ(rig_.Fields(), (DrillFields{.FirstFactor = "2",
                                          .SecondFactor = "3",
                                          .FactorsVisible = true,
                                          .ProductText = "6",
                                          .AnswerText = "5",
                                          .CorrectCount = "0",
                                          .AskedCount = "0",
                                          .IncorrectCount = "0",
                                          .PercentCorrect = "0",
                                          .ProgressValue = 3.0F,
                                          .ProgressMax = 31.0F,
                                          .CorrectPicture = false,
                                          .IncorrectPicture = true}));
    // An empty column means no rows are left: the three wrong answers went with the old drill.
    EXPECT_EQ(rig_.report.Column(1), "");
    EXPECT_EQ(rig_.report.Score(), "77");
    EXPECT_THAT(rig_.journal.Entries(), ElementsAre("PlayMusic mult.mid", "ClearColumns", "FocusAnswer"));

    // Both counts start again from this moment.
    const std::int64_t start = rig_.clock.Now();
    EXPECT_EQ(rig_.problemTimer.DueAt(), start + 2000);
    EXPECT_EQ(rig_.drillTimer.DueAt(), start + 65000);
    // One millisecond short of the limit: 32 ticks have come, the last at 64000, and no message.
    // The next millisecond must bring exactly one.
    rig_.clock.Advance(64999);
    EXPECT_TRUE(rig_.messages.Shown().empty());
    EXPECT_EQ(rig_.Fields().AskedCount, "32");
    rig_.clock.Advance(1);
    ASSERT_EQ(rig_.messages.Shown().size(), 1U);
    EXPECT_EQ(rig_.messages.Shown()[0].Text, "Time is up");
}

// After 6*7 answered right in a default drill, with 8*8 drawn next.
const DrillFields kRightThenEightTimesEight{.FirstFactor = "8",
                                            .SecondFactor = "8",
                                            .FactorsVisible = true,
                                            .ProductText = "64",
                                            .AnswerText = "",
                                            .CorrectCount = "1",
                                            .AskedCount = "1",
                                            .IncorrectCount = "0",
                                            .PercentCorrect = "100",
                                            .ProgressValue = 1.0F,
                                            .ProgressMax = 31.0F,
                                            .CorrectPicture = true,
                                            .IncorrectPicture = false};

// A tick works in a fixed order: it grades the typed answer against the problem on screen, adds
// the row, empties the answer box and only then shows the next problem. Drawing first would grade
// the answer against a problem the learner had not seen.
TEST_F(DrillRunTest, ATickGradesTheProblemOnScreenThenShowsTheNext) {
    NewGameWith(6, 7);
    rig_.run.SetAnswerText("42");
    NextProblemIs(4);  // 8*8
    rig_.RunToProblemTick();

    EXPECT_THAT(rig_.report.Rows(), ElementsAre(ReportRow{"6*7", "42", "42", "Correct"}));
    EXPECT_EQ(rig_.view.Shown(), kRightThenEightTimesEight);

    NextProblemIs(1);         // 2*8
    rig_.RunToProblemTick();  // nothing typed
    // An empty answer is graded and reported as 999, which no product reaches, so it counts as
    // wrong and its cell in the report is not blank.
    EXPECT_EQ(rig_.report.Rows().back(), (ReportRow{"8*8", "64", "999", "Incorrect"}));
    EXPECT_EQ(rig_.view.Shown(), (DrillFields{.FirstFactor = "2",
                                              .SecondFactor = "8",
                                              .FactorsVisible = true,
                                              .ProductText = "16",
                                              .AnswerText = "",
                                              .CorrectCount = "1",
                                              .AskedCount = "2",
                                              .IncorrectCount = "1",
                                              .PercentCorrect = "50",
                                              .ProgressValue = 2.0F,
                                              .ProgressMax = 31.0F,
                                              .CorrectPicture = false,
                                              .IncorrectPicture = true}));
    // Each entry of a column ends with a line break, the last one too.
    EXPECT_EQ(rig_.report.Column(3), "42\r\n999\r\n");
}

struct AnswerCase {
    const char* answer;
    const char* verdict;
};

// googletest prints a failing parameter with this operator, so a failure names the answer in
// quotes, where a leading or trailing space can be seen.
std::ostream& operator<<(std::ostream& os, const AnswerCase& c) { return os << '"' << c.answer << '"'; }

class GradingTest : public DrillRunTest, public ::testing::WithParamInterface<AnswerCase> {};

// The answer is compared as text with the product, character for character, once its digits are
// ASCII: the report keeps it as typed.
TEST_P(GradingTest, OnlyTheProductsOwnTextIsCorrect) {
    // A one-digit product leaves room for the near misses: 07, +7 and 7.0 all have the value 7 but
    // not its text.
    NewGameWith(1, 7);
    rig_.AnswerAndTick(GetParam().answer);
    // The report is expected to hold the answer exactly as typed, other scripts' digits included.
    // Only the empty answer is replaced, by 999.
    const std::string graded = *GetParam().answer == '\0' ? "999" : GetParam().answer;
    EXPECT_EQ(rig_.report.Rows().at(0), (ReportRow{"1*7", "7", graded, GetParam().verdict}));
    EXPECT_EQ(rig_.Fields().CorrectCount, std::string(GetParam().verdict) == "Correct" ? "1" : "0");
    EXPECT_EQ(rig_.Fields().IncorrectCount, std::string(GetParam().verdict) == "Correct" ? "0" : "1");
}

// The escapes are digits of other scripts: U+0667 and U+06F7 are sevens and pass, U+0668 is an
// eight. U+0660 U+0667 reads as 07 and fails just as the ASCII 07 does, so changing the digits
// removes no leading zero.
INSTANTIATE_TEST_SUITE_P(Answers, GradingTest,
                         ::testing::Values(AnswerCase{"7", "Correct"}, AnswerCase{"07", "Incorrect"},
                                           AnswerCase{" 7", "Incorrect"}, AnswerCase{"7 ", "Incorrect"},
                                           AnswerCase{"+7", "Incorrect"}, AnswerCase{"7.0", "Incorrect"},
                                           AnswerCase{"x", "Incorrect"}, AnswerCase{"", "Incorrect"},
                                           AnswerCase{"999", "Incorrect"}, AnswerCase{"\u0667", "Correct"},
                                           AnswerCase{"\u06F7", "Correct"}, AnswerCase{"\u0660\u0667", "Incorrect"},
                                           AnswerCase{"\u0667 ", "Incorrect"}, AnswerCase{"\u0668", "Incorrect"}));

// A product of 0 must not be taken for a missing one: the text 0 matches it and counts as correct.
TEST_F(DrillRunTest, AZeroProductIsGradedLikeAnyOther) {
    NewGameWith(0, 9);
    rig_.AnswerAndTick("0");
    EXPECT_EQ(rig_.report.Rows().at(0), (ReportRow{"0*9", "0", "0", "Correct"}));
}

// A failing step of a tick is skipped on its own: the steps after it still run.
TEST_F(DrillRunTest, AReportThatRefusesTheRowStillLeavesTheTickToCount) {
    NewGameWith(6, 7);
    rig_.report.RefuseRows(true);
    rig_.run.SetAnswerText("42");
    NextProblemIs(4);
    rig_.RunToProblemTick();

    // The journal holds the attempt, so the row was offered and refused, not left out. The fields
    // must then equal those after an accepted row.
    EXPECT_THAT(rig_.journal.Entries(), ::testing::Contains("AppendRow 6*7"));
    EXPECT_TRUE(rig_.report.Rows().empty());
    EXPECT_EQ(rig_.view.Shown(), kRightThenEightTimesEight);

    rig_.report.RefuseRows(false);
    rig_.RunToProblemTick();
    // Two problems have been graded but the report has one row: the refused row is not offered
    // again later.
    EXPECT_EQ(rig_.report.Rows().size(), 1U);
}

// The maximum is 60 / 2 + 1 = 31, while 32 ticks fit into the 65 seconds, the last at 64000. The
// bar therefore fills one tick early, and that last tick must still grade and add its row.
TEST_F(DrillRunTest, TheBarStopsAtItsMaximumWhileTheTicksGoOnGrading) {
    rig_.run.NewGame();
    for (int tick = 1; tick <= 31; ++tick) rig_.RunToProblemTick();
    EXPECT_EQ(rig_.Fields().ProgressValue, 31.0F);
    rig_.RunToProblemTick();
    EXPECT_EQ(rig_.Fields().ProgressValue, 31.0F);
    EXPECT_EQ(rig_.Fields().AskedCount, "32");
    EXPECT_EQ(rig_.report.Rows().size(), 32U);
}

// Position 0 is accepted but can't be divided by, so the tick keeps the maximum of 31 it had. The
// bar and the counts still move on by one.
TEST_F(DrillRunTest, TheMaximumKeepsItsValueWhenTheIntervalReadsAsZero) {
    rig_.run.NewGame();
    rig_.RunToProblemTick();
    ASSERT_EQ(rig_.settings.ApplySettings("60", 0), SettingsVerdict::Accepted);
    rig_.RunToProblemTick();
    EXPECT_EQ(rig_.Fields().ProgressMax, 31.0F);
    EXPECT_EQ(rig_.Fields().ProgressValue, 2.0F);
    EXPECT_EQ(rig_.Fields().AskedCount, "2");
}

// A new maximum takes effect at the next tick. Going from 31 to 10 / 2 + 1 = 6 with the bar at 10
// has to pull the bar down to 6, or it would stand beyond its end.
TEST_F(DrillRunTest, AMaximumShrunkBelowTheValueTakesTheValueDownWithIt) {
    rig_.run.NewGame();
    for (int tick = 0; tick < 10; ++tick) rig_.RunToProblemTick();
    ASSERT_EQ(rig_.Fields().ProgressValue, 10.0F);
    ASSERT_EQ(rig_.settings.ApplySettings("10", 2), SettingsVerdict::Accepted);  // maximum 6
    rig_.RunToProblemTick();
    EXPECT_EQ(rig_.Fields().ProgressMax, 6.0F);
    EXPECT_EQ(rig_.Fields().ProgressValue, 6.0F);

    // The increment is measured against the maximum the tick finds, before it takes the new one.
    ASSERT_EQ(rig_.settings.ApplySettings("60", 2), SettingsVerdict::Accepted);
    // The bar stands at 6 of 6, so this tick adds nothing and then raises the maximum to 31. The
    // following tick finds room and goes to 7.
    rig_.RunToProblemTick();
    EXPECT_EQ(rig_.Fields().ProgressMax, 31.0F);
    EXPECT_EQ(rig_.Fields().ProgressValue, 6.0F);
    rig_.RunToProblemTick();
    EXPECT_EQ(rig_.Fields().ProgressValue, 7.0F);
}

struct PercentCase {
    int correct;
    int asked;
    const char* percent;
};

// Failures are reported as, say, 29 of 50 instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const PercentCase& c) { return os << c.correct << " of " << c.asked; }

class PercentTest : public DrillRunTest, public ::testing::WithParamInterface<PercentCase> {};

// Whole percent, exactly: a floating-point division first would give 57 for 29 of 50.
TEST_P(PercentTest, IsTheExactWholePercentOfCorrectAnswers) {
    const PercentCase& c = GetParam();
    // A hundred ticks of 2000 ms take 200 seconds, far past the default limit of 65, so the time
    // limit has to be switched off before the drill starts.
    ASSERT_EQ(rig_.settings.ApplySettings("-2", 2), SettingsVerdict::Accepted);  // a drill without end
    rig_.run.NewGame();
    // The right answers come first and the wrong ones after; the percentage depends only on their
    // numbers, not on their order.
    for (int i = 0; i < c.asked; ++i) rig_.AnswerAndTick(i < c.correct ? rig_.RightAnswer() : "x");
    EXPECT_EQ(rig_.Fields().AskedCount, std::to_string(c.asked));
    EXPECT_EQ(rig_.Fields().IncorrectCount, std::to_string(c.asked - c.correct));
    EXPECT_EQ(rig_.Fields().PercentCorrect, c.percent);
}

// The fraction is dropped, not rounded: 2 of 3 is 66 and 1 of 3 is 33. The cases 29 of 50, 29 of
// 100 and 57 of 100 are ones where dividing first in double and then cutting off would lose a
// whole percent.
INSTANTIATE_TEST_SUITE_P(Counts, PercentTest,
                         ::testing::Values(PercentCase{29, 50, "58"}, PercentCase{29, 100, "29"},
                                           PercentCase{2, 3, "66"}, PercentCase{0, 1, "0"}, PercentCase{0, 7, "0"},
                                           PercentCase{1, 1, "100"}, PercentCase{7, 7, "100"},
                                           PercentCase{57, 100, "57"}, PercentCase{1, 3, "33"}));

// A length of 3 seconds gives a drill of 3 + 2 = 5 seconds and a maximum of 3 / 2 + 1 = 2.5. Ticks
// come at 2000 and 4000, so the last second passes with an answer typed to a problem that is never
// graded.
TEST_F(DrillRunTest, TimeUpEndsTheDrillWithTheBarFullWhileTheMessageIsOpen) {
    ASSERT_EQ(rig_.settings.ApplySettings("3", 2), SettingsVerdict::Accepted);  // 5000 ms, maximum 2.5
    NewGameWith(6, 7);
    NextProblemIs(4);  // 8*8
    rig_.AnswerAndTick("42");
    NextProblemIs(1);  // 2*8
    rig_.AnswerAndTick("1");
    rig_.run.SetAnswerText("5");
    rig_.journal.Clear();
    std::vector<DrillFields> onScreen;
    rig_.messages.WhileOpen([&](const test::ShownMessage&) { onScreen.push_back(rig_.view.Shown()); });
    rig_.sound.OnCall([&](const std::string&) {
        // At this call the problem timer is still on and the bar not yet filled, so stopping the
        // music has to stay the first step of time up.
        EXPECT_TRUE(rig_.problemTimer.Enabled());  // the music stops first
        EXPECT_EQ(rig_.Fields().ProgressValue, 2.0F);
    });
    rig_.clock.Advance(1000);

    // The score is set only after the message is dismissed. One right of two is no perfect drill,
    // so no second message or cheer follows.
    EXPECT_THAT(rig_.journal.Entries(), ElementsAre("StopMusic", "Message Time is up | TabuloxLite", "SetScore 50"));
    ASSERT_EQ(onScreen.size(), 1U);
    // The bar jumps from 2 to the full 2.5 for the message, although no tick came at the end; it
    // goes back to 0 once the message is closed.
    EXPECT_EQ(onScreen[0].ProgressValue, 2.5F);
    EXPECT_EQ(onScreen[0].ProgressMax, 2.5F);
    EXPECT_FALSE(rig_.problemTimer.Enabled());
    EXPECT_FALSE(rig_.drillTimer.Enabled());

    // Closing the message empties the factors, the answer and the bar. The counts, the percentage
    // and the maximum stay for the learner to read.
    EXPECT_EQ(rig_.view.Shown(), (DrillFields{.FirstFactor = "",
                                              .SecondFactor = "",
                                              .FactorsVisible = true,
                                              .ProductText = "16",  // of 2*8, never graded
                                              .AnswerText = "",
                                              .CorrectCount = "1",
                                              .AskedCount = "2",
                                              .IncorrectCount = "1",
                                              .PercentCorrect = "50",
                                              .ProgressValue = 0.0F,
                                              .ProgressMax = 2.5F,
                                              .CorrectPicture = false,
                                              .IncorrectPicture = true}));  // the last verdict stays in view
    EXPECT_EQ(rig_.report.Rows().size(), 2U);
    EXPECT_EQ(rig_.report.Score(), "50");
}

TEST_F(DrillRunTest, TimeUpAfterAPerfectDrillCheersOnceTheMessageIsDismissed) {
    ASSERT_EQ(rig_.settings.ApplySettings("3", 2), SettingsVerdict::Accepted);
    rig_.run.NewGame();
    rig_.AnswerAndTick(rig_.RightAnswer());
    rig_.AnswerAndTick(rig_.RightAnswer());
    rig_.run.SetAnswerText("3");  // typed, never graded: the time is up first
    rig_.journal.Clear();
    rig_.clock.Advance(1000);
    // The praise waits for the time-up message to be closed, the cheer for the praise, and the
    // score comes last, so the report still shows the earlier score while the messages are open.
    EXPECT_THAT(rig_.journal.Entries(),
                ElementsAre("StopMusic", "Message Time is up | TabuloxLite",
                            "Message Good Job you had a perfect Score! | Good Job!", "PlayCheer", "SetScore 100"));
    EXPECT_EQ(rig_.report.Rows().size(), 2U);
    // Unlike the picture for a wrong last answer, the one for a right answer is gone after time
    // up.
    EXPECT_FALSE(rig_.Fields().CorrectPicture);
}

TEST_F(DrillRunTest, TimeUpKeepsTheBarWithinItsMaximumWhenTheSettingsChangedAfterTheLastTick) {
    ASSERT_EQ(rig_.settings.ApplySettings("30", 10), SettingsVerdict::Accepted);  // maximum 4
    rig_.settings.ApplySpeed(10);                                                 // a tick every 11000 ms
    rig_.run.NewGame();
    rig_.RunToProblemTick();
    rig_.RunToProblemTick();
    ASSERT_EQ(rig_.Fields().ProgressMax, 4.0F);
    rig_.clock.Advance(1000);
    ASSERT_EQ(rig_.settings.ApplySettings("7", 2), SettingsVerdict::Accepted);  // ends in 9000 ms, fill 4.5
    std::vector<float> barWhileOpen;
    rig_.messages.WhileOpen(
        [&](const test::ShownMessage&) { barWhileOpen.push_back(rig_.view.Shown().ProgressValue); });
    rig_.clock.Advance(9000);
    EXPECT_THAT(barWhileOpen, ElementsAre(4.0F));
    EXPECT_EQ(rig_.Fields().ProgressValue, 0.0F);
}

TEST_F(DrillRunTest, NoTickRunsWhileTheTimeUpMessagesAreOpen) {
    ASSERT_EQ(rig_.settings.ApplySettings("3", 2), SettingsVerdict::Accepted);
    rig_.run.NewGame();
    // The message keeps the virtual clock running for a minute, long enough for 30 problem ticks
    // and 12 more runs of the 5-second drill timer. Both timers must be off before it opens, or
    // they would grade problems and end the drill again behind it.
    rig_.messages.StayOpenFor(rig_.clock, 60000);
    rig_.clock.Advance(5000);
    EXPECT_EQ(rig_.messages.Shown().size(), 1U);
    EXPECT_EQ(rig_.clock.Now(), 5000 + 60000);
    EXPECT_EQ(rig_.Fields().AskedCount, "2");
    EXPECT_EQ(rig_.problemTimer.Fires(), 2);
    EXPECT_EQ(rig_.drillTimer.Fires(), 1);
}

// Stopping clears the screen much as time up does, but makes one outside call only, StopMusic: no
// message, no cheer and no score.
TEST_F(DrillRunTest, StopDrillEndsTheDrillQuietlyAndKeepsTheCountsAndReport) {
    NewGameWith(6, 7);
    NextProblemIs(4);  // 8*8
    rig_.AnswerAndTick("42");
    NextProblemIs(1);  // 2*8
    rig_.AnswerAndTick("1");
    rig_.report.SetScore("80");
    rig_.run.SetAnswerText("9");
    rig_.journal.Clear();
    // As at time up, the music stops while the drill timer is still enabled.
    rig_.sound.OnCall([&](const std::string&) { EXPECT_TRUE(rig_.drillTimer.Enabled()); });
    rig_.run.StopDrill();

    EXPECT_THAT(rig_.journal.Entries(), ElementsAre("StopMusic"));
    EXPECT_FALSE(rig_.problemTimer.Enabled());
    EXPECT_FALSE(rig_.drillTimer.Enabled());
    EXPECT_FALSE(rig_.idleTimer.Enabled());
    // The bar is emptied but keeps its maximum, the counts stay, and both pictures are off. After
    // time up a wrong verdict's picture would remain.
    const DrillFields stopped{.FirstFactor = "",
                              .SecondFactor = "",
                              .FactorsVisible = true,
                              .ProductText = "16",  // of 2*8, never graded
                              .AnswerText = "",
                              .CorrectCount = "1",
                              .AskedCount = "2",
                              .IncorrectCount = "1",
                              .PercentCorrect = "50",
                              .ProgressValue = 0.0F,
                              .ProgressMax = 31.0F,
                              .CorrectPicture = false,
                              .IncorrectPicture = false};
    EXPECT_EQ(rig_.view.Shown(), stopped);
    EXPECT_EQ(rig_.report.Rows().size(), 2U);
    // The score of 80 set beforehand survives, though this drill stood at 50 percent: only time up
    // writes a score.
    EXPECT_EQ(rig_.report.Score(), "80");

    // This goes well past the 65-second limit, so a drill timer left running would have shown its
    // message and changed the fields.
    rig_.clock.Advance(100000);
    EXPECT_TRUE(rig_.messages.Shown().empty());
    EXPECT_EQ(rig_.view.Shown(), stopped);

    // The thumbs-up goes too.
    rig_.sound.OnCall({});
    // The sound hook had to go first: New Game plays its music before it starts the drill timer,
    // and the hook expects that timer to be on.
    rig_.run.NewGame();
    rig_.AnswerAndTick(rig_.RightAnswer());
    ASSERT_TRUE(rig_.Fields().CorrectPicture);
    rig_.run.StopDrill();
    EXPECT_FALSE(rig_.view.Shown().CorrectPicture);
}

}  // namespace
}  // namespace tabulox
