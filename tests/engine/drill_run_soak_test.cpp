// Thousands of drills with the learner doing anything at any moment, settings changes included,
// checking after every operation what must always hold. The random choices come from a fixed
// seed, so a failure repeats exactly.
#include "drill_run.h"

#include "drill_rig.h"
#include "number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tabulox {
namespace {

using test::DrillRig;

// Drives one DrillRig through a long random sequence of typing, waiting, settings changes, stops
// and new drills. Run picks an operation with Act, then checks the fields with CheckShown and that
// the view agrees with the run. Two hooks reach the moments inside an operation: CheckShown also
// runs on each publish, and WhileABoxIsOpen plays the learner while a message waits. All choices
// come from one generator, so adding or reordering a draw changes the whole run after it.
class DrillSoak {
public:
    // Both hooks capture this, so the object must stay where it was built for as long as the rig
    // can call them.
    explicit DrillSoak(unsigned seed) : random_(seed) {
        rig_.view.OnShow([this](const DrillFields& shown) { CheckShown(shown, "a publish"); });
        rig_.messages.WhileOpen([this](const test::ShownMessage&) { WhileABoxIsOpen(); });
    }

    void Run(int drills) {
        // A failed ASSERT inside Act or CheckShown leaves only that function, so the loop has to
        // look for fatal failures itself. A new drill that cuts another short counts as started
        // too.
        while (drillsStarted_ < drills && !::testing::Test::HasFatalFailure()) {
            Act();
            CheckShown(rig_.Fields(), last_);
            ASSERT_TRUE(SameOnScreen(rig_.view.Shown(), rig_.Fields())) << "after " << last_;
        }
    }

    int Checks() const { return checks_; }
    std::size_t MessagesShown() const { return rig_.messages.Shown().size(); }
    int LongestReport() const { return longestReport_; }

private:
    // Gives 0 to below - 1; below must be at least 1, or the distribution's range would be empty.
    int Chance(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    void Act() {
        // Half the rolls let time pass. With no drill running, any roll from 80 up starts one, so
        // a stopped rig is soon busy again; during a drill only 80 to 83 do, and 84 to 99 type.
        const int roll = Chance(100);
        if (roll < 50) {
            TypeAnswer();
            const int period = rig_.problemTimer.Period();
            // From no time at all to exactly three intervals, 0 to 6000 ms at a period of 2000, so
            // several ticks may fall in one operation. The + 1 also keeps the range valid for a
            // period of 0.
            rig_.clock.Advance(Chance(3 * period + 1));
            last_ = "time passing";
        } else if (roll < 62) {
            rig_.settings.ApplySpeed(Position());
            last_ = "ApplySpeed";
        } else if (roll < 74) {
            ApplyRandomSettings();
            last_ = "ApplySettings";
        } else if (roll < 76) {
            rig_.report.RefuseRows(Chance(2) == 0);
            last_ = "a report refusing rows or not";
        } else if (roll < 80) {
            rig_.run.StopDrill();
            last_ = "StopDrill";
        } else if (roll < 84 || !rig_.drillTimer.Enabled()) {
            rig_.journal.Clear();
            rig_.run.NewGame();
            ++drillsStarted_;
            last_ = "NewGame";
        } else {
            TypeAnswer();
            last_ = "typing";
        }
    }

    void TypeAnswer() {
        switch (Chance(4)) {
            case 0: rig_.run.SetAnswerText(rig_.RightAnswer()); break;
            case 1: rig_.run.SetAnswerText(""); break;
            // 0 to 144, up to the product 12*12, so a guess is now and then right.
            case 2: rig_.run.SetAnswerText(std::to_string(Chance(145))); break;
            default: rig_.run.SetAnswerText(" 7x"); break;
        }
    }

    void ApplyRandomSettings() {
        const std::string length = LengthText();  // drawn in a fixed order, whatever the compiler
        rig_.settings.ApplySettings(length, Position());
    }

    int Position() { return DrillSettings::kMinPosition + Chance(DrillSettings::kMaxPosition - 1); }

    std::string LengthText() {
        static const std::vector<std::string> kTexts{"60", "30",   "0", "-2",  "-1.5", "12.5", "0.0625", "0.1875",
                                                     "61", "60.5", "",  "abc", "-3",   "5",    "1",      "59.999"};
        if (Chance(2) == 0) return kTexts[static_cast<std::size_t>(Chance(static_cast<int>(kTexts.size())))];
        // Hundredths from -3.00 to 61.99: a draw of 1234 gives 12.34 - 3 = 9.34.
        return NumberToText(Chance(6500) / 100.0 - 3.0);
    }

    // The learner may change the settings while a message is open, and leave it open a while.
    void WhileABoxIsOpen() {
        EXPECT_FALSE(rig_.problemTimer.Enabled());
        EXPECT_FALSE(rig_.drillTimer.Enabled());
        const int askedBefore = rig_.problemTimer.Fires();
        if (Chance(3) == 0) ApplyRandomSettings();
        if (Chance(3) == 0) rig_.settings.ApplySpeed(Position());
        // The clock moves on inside the message's callback, so a timer left running would fire
        // here and show in the count below.
        rig_.clock.Advance(Chance(20000));
        EXPECT_EQ(rig_.problemTimer.Fires(), askedBefore) << "a tick ran while a message was open";
    }

    // The answer box is left out: the learner types into it, so the window has it first.
    static bool SameOnScreen(DrillFields a, const DrillFields& b) {
        a.AnswerText = b.AnswerText;
        return a == b;
    }

    void CheckShown(const DrillFields& f, const std::string& after) {
        ++checks_;
        SCOPED_TRACE("after " + after + " at " + std::to_string(rig_.clock.Now()) + " ms");
        ASSERT_GE(f.ProgressValue, 0.0F);
        ASSERT_LE(f.ProgressValue, f.ProgressMax);

        const std::optional<double> correct = TextToNumber(f.CorrectCount);
        const std::optional<double> asked = TextToNumber(f.AskedCount);
        const std::optional<double> incorrect = TextToNumber(f.IncorrectCount);
        ASSERT_TRUE(correct && asked && incorrect);
        ASSERT_EQ(*correct + *incorrect, *asked);
        if (*asked > 0) {
            // Multiplying before the integer division keeps the percentage exact: 29 of 50 is 2900
            // / 50 = 58.
            const auto exact = static_cast<long long>(*correct) * 100 / static_cast<long long>(*asked);
            ASSERT_EQ(f.PercentCorrect, std::to_string(exact));
        }

        const std::vector<ReportRow> rows = rig_.report.Rows();
        // This holds at each publish too, so a tick must have offered its row to the report, taken
        // or refused, by the time the new count is shown.
        ASSERT_EQ(static_cast<double>(rows.size()) + rig_.report.RefusedRows(), *asked);
        int correctRows = 0;
        for (const ReportRow& row : rows) {
            const bool right = row.YourAnswer == row.CorrectAnswer;
            ASSERT_EQ(row.Verdict, right ? "Correct" : "Incorrect") << row.Problem;
            ASSERT_FALSE(row.YourAnswer.empty());
            correctRows += right ? 1 : 0;
        }
        // A refused row takes its verdict with it, so the correct rows can be matched with the
        // count only when none was refused.
        if (rig_.report.RefusedRows() == 0) {
            ASSERT_EQ(correctRows, *correct);
        }
        longestReport_ = std::max(longestReport_, static_cast<int>(rows.size()));
    }

    std::mt19937 random_;
    DrillRig rig_;
    std::string last_ = "the start";
    int drillsStarted_ = 0;
    int checks_ = 0;
    int longestReport_ = 0;
};

TEST(DrillSoak, DrillsWithSettingsChangedAtRandomMomentsKeepEveryInvariant) {
    DrillSoak soak(20240611U);
    soak.Run(3000);
    // The soak really ran: many checks, drills that ended by time, some long enough to fill a report.
    EXPECT_GT(soak.Checks(), 30000);
    EXPECT_GT(soak.MessagesShown(), 500U);
    EXPECT_GT(soak.LongestReport(), 20);
}

}  // namespace
}  // namespace tabulox
