// What every implementation of the engine's Timer must do, written once and run against each
// toolkit through a small driver. Include this header in one test file per executable and
// instantiate it there:
//
//     INSTANTIATE_TYPED_TEST_SUITE_P(Sim, TimerContract, ::testing::Types<SimTimerDriver>);
//
// A driver makes timers and lets time pass. The checks are laid out in units of kUnitMs with every
// expected fire at least one unit away from the moment it is checked, so a driver on real time can
// choose a unit large enough for its timers' jitter.
#pragma once

#include "timer.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tabulox::test {

template <typename D>
concept TimerDriver = std::default_initializable<D> && requires(D driver, int milliseconds) {
    { driver.MakeTimer() } -> std::same_as<Timer&>;  // a new timer, alive as long as the driver
    driver.Advance(milliseconds);                    // lets that much time pass, timers firing
    { D::kUnitMs } -> std::convertible_to<int>;
};

template <TimerDriver Driver>
class TimerContract : public ::testing::Test {
protected:
    static constexpr int kPeriodUnits = 4;
    static constexpr int kPeriod = kPeriodUnits * Driver::kUnitMs;

    TimerContract() : timer_(driver_.MakeTimer()) {
        timer_.SetTickHandler([this] { ++fires_; });
    }

    void PassUnits(int units) { driver_.Advance(units * Driver::kUnitMs); }
    void Start(int period) {
        timer_.SetPeriod(period);
        timer_.SetEnabled(true);
    }

    Driver driver_;
    Timer& timer_;
    int fires_ = 0;
};

TYPED_TEST_SUITE_P(TimerContract);

TYPED_TEST_P(TimerContract, FiresOncePerPeriodWhileEnabled) {
    this->Start(this->kPeriod);
    EXPECT_TRUE(this->timer_.Enabled());
    EXPECT_EQ(this->timer_.Period(), this->kPeriod);
    this->PassUnits(3);
    EXPECT_EQ(this->fires_, 0);
    this->PassUnits(2);
    EXPECT_EQ(this->fires_, 1);
    this->PassUnits(4);
    EXPECT_EQ(this->fires_, 2);
    this->PassUnits(4);
    EXPECT_EQ(this->fires_, 3);
}

TYPED_TEST_P(TimerContract, NeverFiresWhileDisabled) {
    this->timer_.SetPeriod(this->kPeriod);
    this->timer_.SetEnabled(false);
    this->PassUnits(3 * this->kPeriodUnits);
    EXPECT_EQ(this->fires_, 0);
    EXPECT_FALSE(this->timer_.Enabled());

    // Disabling a running timer stops it before its next fire.
    this->Start(this->kPeriod);
    this->PassUnits(3);
    this->timer_.SetEnabled(false);
    this->PassUnits(3 * this->kPeriodUnits);
    EXPECT_EQ(this->fires_, 0);
}

TYPED_TEST_P(TimerContract, PeriodZeroNeverFires) {
    this->Start(0);
    this->PassUnits(3 * this->kPeriodUnits);
    EXPECT_EQ(this->fires_, 0);
    EXPECT_TRUE(this->timer_.Enabled());

    // A running timer set to 0 stops too; set back, it counts from that moment.
    this->timer_.SetPeriod(this->kPeriod);
    this->PassUnits(3);
    this->timer_.SetPeriod(0);
    this->PassUnits(3 * this->kPeriodUnits);
    EXPECT_EQ(this->fires_, 0);
    this->timer_.SetPeriod(this->kPeriod);
    this->PassUnits(3);
    EXPECT_EQ(this->fires_, 0);
    this->PassUnits(2);
    EXPECT_EQ(this->fires_, 1);
}

TYPED_TEST_P(TimerContract, SettingThePeriodRestartsTheCount) {
    this->Start(this->kPeriod);
    this->PassUnits(3);
    this->timer_.SetPeriod(this->kPeriod);  // the same value restarts it too
    this->PassUnits(3);                     // past the fire the first count was heading for
    EXPECT_EQ(this->fires_, 0);
    this->PassUnits(2);
    EXPECT_EQ(this->fires_, 1);

    this->PassUnits(2);
    this->timer_.SetPeriod(2 * this->kPeriod);  // a new value counts in full from now
    this->PassUnits(2 * this->kPeriodUnits - 1);
    EXPECT_EQ(this->fires_, 1);
    this->PassUnits(2);
    EXPECT_EQ(this->fires_, 2);
}

TYPED_TEST_P(TimerContract, SettingThePeriodOfADisabledTimerDoesNotStartIt) {
    this->timer_.SetEnabled(false);
    this->timer_.SetPeriod(this->kPeriod);
    this->PassUnits(2 * this->kPeriodUnits);
    EXPECT_EQ(this->fires_, 0);
    EXPECT_FALSE(this->timer_.Enabled());
    EXPECT_EQ(this->timer_.Period(), this->kPeriod);
}

TYPED_TEST_P(TimerContract, EnablingStartsAFullPeriod) {
    this->Start(this->kPeriod);
    this->PassUnits(3);
    this->timer_.SetEnabled(false);
    this->PassUnits(2);
    this->timer_.SetEnabled(true);
    this->PassUnits(3);
    EXPECT_EQ(this->fires_, 0);
    this->PassUnits(2);
    EXPECT_EQ(this->fires_, 1);
}

TYPED_TEST_P(TimerContract, EnablingAnEnabledTimerChangesNothing) {
    this->Start(this->kPeriod);
    this->PassUnits(3);
    this->timer_.SetEnabled(true);
    this->PassUnits(2);
    EXPECT_EQ(this->fires_, 1);
}

TYPED_TEST_P(TimerContract, RefusesAPeriodOutOfRangeAndChangesNothing) {
    this->Start(this->kPeriod);
    this->PassUnits(3);
    EXPECT_THROW(this->timer_.SetPeriod(-1), std::out_of_range);
    EXPECT_THROW(this->timer_.SetPeriod(Timer::kMaxPeriodMs + 1), std::out_of_range);
    EXPECT_EQ(this->timer_.Period(), this->kPeriod);
    EXPECT_TRUE(this->timer_.Enabled());
    // The count was not restarted either: it fires when it would have.
    this->PassUnits(2);
    EXPECT_EQ(this->fires_, 1);
}

TYPED_TEST_P(TimerContract, TakesTheDrillsLongestPeriod) {
    this->Start(65000);
    EXPECT_EQ(this->timer_.Period(), 65000);
    this->PassUnits(2 * this->kPeriodUnits);
    EXPECT_EQ(this->fires_, 0);
    this->timer_.SetPeriod(Timer::kMaxPeriodMs);
    EXPECT_EQ(this->timer_.Period(), Timer::kMaxPeriodMs);
}

TYPED_TEST_P(TimerContract, AHandlerMayStopItsOwnTimer) {
    this->timer_.SetTickHandler([this] {
        ++this->fires_;
        this->timer_.SetEnabled(false);
    });
    this->Start(this->kPeriod);
    this->PassUnits(3 * this->kPeriodUnits);
    EXPECT_EQ(this->fires_, 1);
    EXPECT_FALSE(this->timer_.Enabled());
}

// Counting: no tick fires, and each end of the count hands over the ticks due since the last one.
TYPED_TEST_P(TimerContract, CountsTheTicksItWouldHaveFiredAndHandsThemOver) {
    std::vector<std::int64_t> counts;
    this->Start(this->kPeriod);
    this->timer_.CountTicksInstead([&](std::int64_t ticks) { counts.push_back(ticks); });
    this->PassUnits(9);  // ticks due at 4 and 8
    EXPECT_EQ(this->fires_, 0);
    EXPECT_TRUE(counts.empty());
    this->timer_.SetEnabled(false);
    EXPECT_EQ(counts, std::vector<std::int64_t>{2});

    // Disabled, it counts nothing; enabled again, a full period first.
    this->PassUnits(9);
    this->timer_.SetEnabled(true);
    this->PassUnits(5);
    this->timer_.SetPeriod(this->kPeriod);  // hands over the one tick and restarts the count
    this->PassUnits(3);
    this->timer_.SetEnabled(false);  // none due since: no call
    EXPECT_EQ(counts, (std::vector<std::int64_t>{2, 1}));

    this->Start(0);
    this->PassUnits(3 * this->kPeriodUnits);
    this->timer_.SetEnabled(false);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{2, 1}));
    EXPECT_EQ(this->fires_, 0);
}

TYPED_TEST_P(TimerContract, GoingBackToFiringHandsOverTheCountAndRestartsIt) {
    std::vector<std::int64_t> counts;
    this->Start(this->kPeriod);
    this->timer_.CountTicksInstead([&](std::int64_t ticks) { counts.push_back(ticks); });
    this->PassUnits(13);
    this->timer_.CountTicksInstead({});
    EXPECT_EQ(counts, std::vector<std::int64_t>{3});
    this->PassUnits(3);
    EXPECT_EQ(this->fires_, 0);
    this->PassUnits(2);
    EXPECT_EQ(this->fires_, 1);
    this->timer_.SetEnabled(false);
    EXPECT_EQ(counts, std::vector<std::int64_t>{3});
}

REGISTER_TYPED_TEST_SUITE_P(TimerContract, FiresOncePerPeriodWhileEnabled, NeverFiresWhileDisabled,
                            PeriodZeroNeverFires, SettingThePeriodRestartsTheCount,
                            SettingThePeriodOfADisabledTimerDoesNotStartIt, EnablingStartsAFullPeriod,
                            EnablingAnEnabledTimerChangesNothing, RefusesAPeriodOutOfRangeAndChangesNothing,
                            TakesTheDrillsLongestPeriod, AHandlerMayStopItsOwnTimer,
                            CountsTheTicksItWouldHaveFiredAndHandsThemOver,
                            GoingBackToFiringHandsOverTheCountAndRestartsIt);

}  // namespace tabulox::test
