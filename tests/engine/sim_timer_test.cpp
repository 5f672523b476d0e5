// The virtual clock the drill tests run on: the timer contract, and the exact timing and order of
// fires the drill tests rely on.
#include "sim_clock.h"
#include "timer_contract.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tabulox::test {

// Lets the shared timer contract run on virtual time: its waits become clock steps, so no real
// time passes.
struct SimTimerDriver {
    static constexpr int kUnitMs = 250;

    Timer& MakeTimer() { return clock.MakeTimer(); }
    void Advance(int milliseconds) { clock.Advance(milliseconds); }

    SimClock clock;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sim, TimerContract, ::testing::Types<SimTimerDriver>);

namespace {

using Fire = std::pair<std::string, std::int64_t>;

class SimClockTest : public ::testing::Test {
protected:
    // The handler copies the name, because the reference parameter is gone by the time the timer
    // fires. Timers made through here also get their place in the tie order from the order of
    // these calls.
    SimTimer& MakeLogged(const std::string& name, int period) {
        SimTimer& timer = clock_.MakeTimer();
        timer.SetTickHandler([this, name] { fires_.emplace_back(name, clock_.Now()); });
        timer.SetPeriod(period);
        timer.SetEnabled(true);
        return timer;
    }

    SimClock clock_;
    std::vector<Fire> fires_;
};

TEST_F(SimClockTest, FiresAtExactMultiplesOfThePeriod) {
    SimTimer& timer = MakeLogged("a", 2000);
    clock_.Advance(1999);
    EXPECT_TRUE(fires_.empty());
    clock_.Advance(1);
    clock_.Advance(4000);
    EXPECT_EQ(fires_, (std::vector<Fire>{{"a", 2000}, {"a", 4000}, {"a", 6000}}));
    EXPECT_EQ(timer.Fires(), 3);
    EXPECT_EQ(timer.DueAt(), 8000);
    EXPECT_EQ(clock_.Now(), 6000);

    // A new period counts from the moment it is set, not from the pending due time of 8000: 6000 +
    // 65000 = 71000.
    timer.SetPeriod(65000);
    clock_.Advance(65000);
    EXPECT_EQ(fires_.back(), Fire("a", 71000));
}

TEST_F(SimClockTest, FiresInTimeOrderAndTiesInTheOrderTheTimersWereMade) {
    MakeLogged("first", 3);
    MakeLogged("second", 2);
    MakeLogged("third", 6);
    clock_.Advance(6);
    EXPECT_EQ(fires_, (std::vector<Fire>{
                          {"second", 2}, {"first", 3}, {"second", 4}, {"first", 6}, {"second", 6}, {"third", 6}}));
}

// Both timers are due at 1000, and the one made first runs first. Its handler stops the other, so
// whether a timer is enabled must be looked at just before it fires, not once for the whole
// moment.
TEST_F(SimClockTest, ATimerStoppedByAnEarlierHandlerAtTheSameMomentDoesNotFire) {
    SimTimer& first = MakeLogged("first", 1000);
    SimTimer& second = MakeLogged("second", 1000);
    first.SetTickHandler([&] {
        fires_.emplace_back("first", clock_.Now());
        second.SetEnabled(false);
    });
    clock_.Advance(3000);
    EXPECT_EQ(fires_, (std::vector<Fire>{{"first", 1000}, {"first", 2000}, {"first", 3000}}));
}

TEST_F(SimClockTest, TimersKeepFiringWhileAHandlerLetsTheClockRun) {
    SimTimer& modal = clock_.MakeTimer();
    modal.SetTickHandler([&] {
        fires_.emplace_back("open", clock_.Now());
        // Without this the timer would come due again at 3000, inside the nested run, and open a
        // second box.
        modal.SetEnabled(false);
        clock_.Advance(2500);  // a message box left open
        fires_.emplace_back("closed", clock_.Now());
    });
    modal.SetPeriod(1500);
    modal.SetEnabled(true);
    MakeLogged("tick", 1000);

    // The outer run aims for 2000, but the handler at 1500 runs the clock on to 1500 + 2500 =
    // 4000. The outer run must then neither turn the clock back nor repeat the ticks already
    // fired.
    clock_.Advance(2000);
    EXPECT_EQ(fires_,
              (std::vector<Fire>{
                  {"tick", 1000}, {"open", 1500}, {"tick", 2000}, {"tick", 3000}, {"tick", 4000}, {"closed", 4000}}));
    EXPECT_EQ(clock_.Now(), 4000);  // the box kept the clock running past where the outer run stopped
    clock_.Advance(1000);
    EXPECT_EQ(fires_.back(), Fire("tick", 5000));
}

// RunUntil takes an absolute time, unlike Advance. Reaching 25 fires at 10 and 20; asking for 5
// afterwards must not move the clock back or add a fire.
TEST_F(SimClockTest, RunUntilAMomentPassedDoesNothing) {
    MakeLogged("a", 10);
    clock_.RunUntil(25);
    clock_.RunUntil(5);
    EXPECT_EQ(clock_.Now(), 25);
    EXPECT_EQ(fires_.size(), 2U);
}

}  // namespace
}  // namespace tabulox::test
