/*
 * Checks how a typed drill length and a slider position become timer periods, stored texts and a
 * progress maximum. ApplySpeed drives the problem timer alone, while ApplySettings judges the
 * length, sets the drill timer and stores length and position, so the speed in force and the
 * stored position can differ. Both timers come from one simulated clock, which the tests move by
 * hand to see whether a running timer restarted or kept counting.
 */
#include "drill_settings.h"

#include "number_text.h"
#include "sim_clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tabulox {
namespace {

using test::SimClock;
using test::SimTimer;

class DrillSettingsTest : public ::testing::Test {
protected:
    // Members are initialised in the order declared: the clock must exist before it can make
    // timers, and both references must be bound before the settings take them.
    SimClock clock_;
    SimTimer& problemTimer_ = clock_.MakeTimer();
    SimTimer& drillTimer_ = clock_.MakeTimer();
    DrillSettings settings_{problemTimer_, drillTimer_};
};

TEST_F(DrillSettingsTest, StartsWithItsInitialValuesNotTheOnesTheFormulasWouldGive) {
    EXPECT_EQ(settings_.DrillLength(), "60");
    EXPECT_EQ(settings_.ProblemInterval(), "2");
    EXPECT_EQ(settings_.StoredPosition(), 2);
    EXPECT_EQ(problemTimer_.Period(), 2000);  // not 2 x 1100
    EXPECT_EQ(drillTimer_.Period(), 65000);   // not 60 x 1000 + 2000
    EXPECT_EQ(settings_.ProgressMaximum(), 31.0);
}

TEST_F(DrillSettingsTest, ApplySpeedSetsOnlyTheProblemPeriodAt1100MsAPosition) {
    for (const auto& [position, period] : {std::pair{2, 2200}, std::pair{7, 7700}, std::pair{10, 11000}}) {
        settings_.ApplySpeed(position);
        EXPECT_EQ(problemTimer_.Period(), period);
    }
    EXPECT_EQ(settings_.ProblemInterval(), "2");
    EXPECT_EQ(settings_.StoredPosition(), 2);
    EXPECT_EQ(drillTimer_.Period(), 65000);
}

// Setting an unchanged period must still restart the count. Enabled at 0 with 2200 ms and set
// again at 2000, the timer fires at 4200; an ignored call would let it fire at 2200.
TEST_F(DrillSettingsTest, ApplySpeedAtTheSamePositionStillRestartsARunningProblemTimer) {
    settings_.ApplySpeed(2);
    problemTimer_.SetEnabled(true);
    clock_.Advance(2000);
    settings_.ApplySpeed(2);
    clock_.Advance(2199);
    EXPECT_EQ(problemTimer_.Fires(), 0);
    clock_.Advance(1);
    EXPECT_EQ(problemTimer_.Fires(), 1);
}

struct LengthCase {
    const char* text;
    SettingsVerdict verdict;
    int drillPeriod = 0;            // when accepted
    const char* storedLength = "";  // when accepted
    double progressMaximum = 0.0;   // when accepted, with position 2
};

// The quotes make leading and trailing spaces visible when GoogleTest prints a case.
std::ostream& operator<<(std::ostream& os, const LengthCase& c) { return os << '"' << c.text << '"'; }

class ApplySettingsTest : public DrillSettingsTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ApplySettingsTest, AcceptsLengthsFromMinus2To60AndRefusesTheRestChangingNothing) {
    const LengthCase& c = GetParam();
    // Start from settings apart from the initial ones, so a refusal that resets something shows.
    ASSERT_EQ(settings_.ApplySettings("45", 9), SettingsVerdict::Accepted);
    // Speed 4 differs from both the stored 9 and the 2 passed below, so a call that took the
    // problem period from either position would show: 9900 or 2200 instead of 4400.
    settings_.ApplySpeed(4);

    EXPECT_EQ(settings_.ApplySettings(c.text, 2), c.verdict);
    EXPECT_EQ(problemTimer_.Period(), 4400);  // OK never touches the speed the slider set
    if (c.verdict == SettingsVerdict::Accepted) {
        EXPECT_EQ(drillTimer_.Period(), c.drillPeriod);
        EXPECT_EQ(settings_.DrillLength(), c.storedLength);
        EXPECT_EQ(settings_.ProblemInterval(), "2");
        // The maximum follows the stored text, not the typed one: 12.5 is kept as "12." and gives
        // 12 / 2 + 1 = 7, not 7.25.
        EXPECT_EQ(settings_.ProgressMaximum(), c.progressMaximum);
    } else {
        EXPECT_EQ(drillTimer_.Period(), 47000);
        EXPECT_EQ(settings_.DrillLength(), "45");
        EXPECT_EQ(settings_.ProblemInterval(), "9");
        EXPECT_EQ(settings_.StoredPosition(), 9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ApplySettingsTest,
    ::testing::Values(LengthCase{"60", SettingsVerdict::Accepted, 62000, "60", 31.0},
                      LengthCase{"30", SettingsVerdict::Accepted, 32000, "30", 16.0},
                      LengthCase{"0", SettingsVerdict::Accepted, 2000, "0", 1.0},
                      LengthCase{"12.5", SettingsVerdict::Accepted, 14500, "12.", 7.0},
                      LengthCase{"0.0625", SettingsVerdict::Accepted, 2062, "0.0", 1.0},   // 2062.5 goes down
                      LengthCase{"0.1875", SettingsVerdict::Accepted, 2188, "0.1", 1.05},  // 2187.5 goes up
                      LengthCase{"60.0", SettingsVerdict::Accepted, 62000, "60.", 31.0},
                      LengthCase{"-2", SettingsVerdict::Accepted, 0, "-2", 0.0},
                      LengthCase{"-1.5", SettingsVerdict::Accepted, 500, "-1.", 0.5},
                      LengthCase{"61", SettingsVerdict::TooLong}, LengthCase{"60.5", SettingsVerdict::TooLong},
                      LengthCase{"60.0001", SettingsVerdict::TooLong}, LengthCase{"1000", SettingsVerdict::TooLong},
                      LengthCase{"", SettingsVerdict::NotANumber}, LengthCase{"abc", SettingsVerdict::NotANumber},
                      LengthCase{"3 0", SettingsVerdict::NotANumber}, LengthCase{"3e1", SettingsVerdict::NotANumber},
                      LengthCase{"-", SettingsVerdict::NotANumber}, LengthCase{"-2.5", SettingsVerdict::BelowMinimum},
                      LengthCase{"-2.0001", SettingsVerdict::BelowMinimum},
                      LengthCase{"-100", SettingsVerdict::BelowMinimum},
                      // Spaces around the number are no part of it, nor of what is stored.
                      LengthCase{" 30", SettingsVerdict::Accepted, 32000, "30", 16.0},
                      LengthCase{"5 ", SettingsVerdict::Accepted, 7000, "5", 3.5},
                      LengthCase{"  5", SettingsVerdict::Accepted, 7000, "5", 3.5},
                      LengthCase{"  12.5\t", SettingsVerdict::Accepted, 14500, "12.", 7.0},
                      LengthCase{" 61 ", SettingsVerdict::TooLong}, LengthCase{"   ", SettingsVerdict::NotANumber},
                      LengthCase{" -2.5 ", SettingsVerdict::BelowMinimum}));

TEST_F(DrillSettingsTest, ApplySettingsStoresThePositionAndLeavesTheProblemPeriod) {
    ASSERT_EQ(settings_.ApplySettings("60", 7), SettingsVerdict::Accepted);
    EXPECT_EQ(settings_.ProblemInterval(), "7");
    EXPECT_EQ(settings_.StoredPosition(), 7);
    EXPECT_EQ(problemTimer_.Period(), 2000);
    EXPECT_DOUBLE_EQ(*settings_.ProgressMaximum(), 60.0 / 7.0 + 1.0);

    ASSERT_EQ(settings_.ApplySettings("60", 10), SettingsVerdict::Accepted);
    EXPECT_EQ(settings_.ProgressMaximum(), 7.0);
}

// Changed at 10000 ms, the drill timer is due at 10000 + 32000 = 42000; by then the problem timer
// has fired 42000 / 2000 = 21 times.
TEST_F(DrillSettingsTest, ARunningDrillTimerCountsItsNewPeriodFromTheOk) {
    drillTimer_.SetEnabled(true);
    problemTimer_.SetEnabled(true);
    clock_.Advance(10000);
    ASSERT_EQ(settings_.ApplySettings("30", 5), SettingsVerdict::Accepted);
    clock_.Advance(31999);
    EXPECT_EQ(drillTimer_.Fires(), 0);
    clock_.Advance(1);
    EXPECT_EQ(drillTimer_.Fires(), 1);
    EXPECT_EQ(problemTimer_.Fires(), 21);  // every 2000 ms from the start, OK or not
}

// The first 10000 ms must still count: with 55000 more the clock reaches the initial period of
// 65000 exactly, whereas a restart at the refusals would put the fire at 75000.
TEST_F(DrillSettingsTest, ARefusedOkLeavesARunningDrillTimerCounting) {
    drillTimer_.SetEnabled(true);
    clock_.Advance(10000);
    ASSERT_EQ(settings_.ApplySettings("61", 5), SettingsVerdict::TooLong);
    ASSERT_EQ(settings_.ApplySettings("", 5), SettingsVerdict::NotANumber);
    ASSERT_EQ(settings_.ApplySettings("-3", 5), SettingsVerdict::BelowMinimum);
    clock_.Advance(55000);
    EXPECT_EQ(drillTimer_.Fires(), 1);
    EXPECT_EQ(clock_.Now(), 65000);
}

// Position 0 is accepted, but length / interval + 1 would then divide by zero, so the maximum is
// an empty optional rather than infinity.
TEST_F(DrillSettingsTest, ProgressMaximumIsMissingWhenTheIntervalReadsAsZero) {
    ASSERT_EQ(settings_.ApplySettings("60", 0), SettingsVerdict::Accepted);
    EXPECT_EQ(settings_.ProgressMaximum(), std::nullopt);
}

}  // namespace
}  // namespace tabulox
