// The engine's timer on the real toolkit: the shared timer contract, run on real time, and the
// batching a timer may be allowed when nothing on screen depends on its ticks' moments.
#include "qt_timer.h"
#include "timer_contract.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

#include <memory>
#include <vector>

namespace tabulox::test {
namespace {

// Real time through the real event loop, in units large enough for a loaded machine's jitter.
class QtTimerDriver {
public:
    static constexpr int kUnitMs = 50;

    QtTimerDriver() {
        static int argc = 1;
        static char name[] = "qt_timer_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }

    Timer& MakeTimer() { return MakeQtTimer(); }
    QtTimer& MakeQtTimer() { return *timers_.emplace_back(std::make_unique<QtTimer>()); }

    void Advance(int milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    std::vector<std::unique_ptr<QtTimer>> timers_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, TimerContract, ::testing::Types<QtTimerDriver>);

// A QTimer with interval 0 would fire at every pass of the event loop; this one never fires,
// however busy the loop is.
TEST(QtTimer, PeriodZeroNeverFiresOnABusyEventLoop) {
    QtTimerDriver driver;
    Timer& timer = driver.MakeTimer();
    int fires = 0;
    timer.SetTickHandler([&] { ++fires; });
    timer.SetPeriod(0);
    timer.SetEnabled(true);
    for (int pass = 0; pass < 1000; ++pass) QCoreApplication::processEvents();
    driver.Advance(50);
    EXPECT_EQ(fires, 0);
}

// A batching timer: its ticks come a batch at a time, and none is lost.
class BatchingQtTimer : public ::testing::Test {
protected:
    BatchingQtTimer() : timer_(driver_.MakeQtTimer()) {
        timer_.SetTickHandler([this] { fires_.push_back(QtTimer::Clock::now()); });
    }
    int Fires() const { return static_cast<int>(fires_.size()); }
    // Groups of ticks that ran together, more than 50 ms apart from the next group.
    int Batches() const {
        int batches = 0;
        for (std::size_t i = 0; i < fires_.size(); ++i)
            if (i == 0 || fires_[i] - fires_[i - 1] > std::chrono::milliseconds(50)) ++batches;
        return batches;
    }

    QtTimerDriver driver_;
    QtTimer& timer_;
    std::vector<QtTimer::Clock::time_point> fires_;
};

TEST_F(BatchingQtTimer, WakesOncePerBatchAndRunsEveryTickDue) {
    timer_.AllowBatching(300);
    timer_.SetPeriod(10);
    timer_.SetEnabled(true);
    driver_.Advance(750);
    EXPECT_LE(Batches(), 3);
    EXPECT_GE(Fires(), 50);  // two batches, at about 300 and 600 ms
    EXPECT_LE(Fires(), 75);
}

TEST_F(BatchingQtTimer, StoppingRunsTheTicksDueSoFar) {
    timer_.AllowBatching(1000);
    timer_.SetPeriod(40);
    timer_.SetEnabled(true);
    driver_.Advance(220);
    EXPECT_EQ(Fires(), 0);
    timer_.SetEnabled(false);
    EXPECT_EQ(Fires(), 5);
    driver_.Advance(300);
    EXPECT_EQ(Fires(), 5);
}

TEST_F(BatchingQtTimer, ANewPeriodRunsTheTicksDueSoFarThenCountsAfresh) {
    timer_.AllowBatching(1000);
    timer_.SetPeriod(40);
    timer_.SetEnabled(true);
    driver_.Advance(220);
    timer_.SetPeriod(100);
    EXPECT_EQ(Fires(), 5);
    driver_.Advance(150);
    timer_.SetEnabled(false);
    EXPECT_EQ(Fires(), 6);
}

TEST_F(BatchingQtTimer, AHandlerThatStopsItsTimerEndsTheBatch) {
    timer_.SetTickHandler([this] {
        fires_.push_back(QtTimer::Clock::now());
        if (Fires() == 3) timer_.SetEnabled(false);
    });
    timer_.AllowBatching(250);
    timer_.SetPeriod(20);
    timer_.SetEnabled(true);
    driver_.Advance(400);
    EXPECT_EQ(Fires(), 3);
    EXPECT_FALSE(timer_.Enabled());
}

TEST_F(BatchingQtTimer, PeriodZeroNeverFires) {
    timer_.AllowBatching(100);
    timer_.SetPeriod(0);
    timer_.SetEnabled(true);
    driver_.Advance(250);
    timer_.SetEnabled(false);
    EXPECT_EQ(Fires(), 0);
}

}  // namespace
}  // namespace tabulox::test
