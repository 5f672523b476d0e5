// The engine's timer on the real toolkit: the shared timer contract, run on real time, and what
// the event loop sees of it.
#include "qt_timer.h"
#include "timer_contract.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdint>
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

// Times the event loop woke from waiting while the given time passed.
int WakeUpsDuring(QtTimerDriver& driver, int milliseconds) {
    int wakeUps = 0;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    const QMetaObject::Connection counting =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
    driver.Advance(milliseconds);
    QObject::disconnect(counting);
    return wakeUps;
}

// A counting timer does not wake the program, however short its period, and loses no tick.
TEST(QtTimer, CountingSleepsThroughItsTicksAndHandsOverEveryOne) {
    QtTimerDriver driver;
    QtTimer& timer = driver.MakeQtTimer();
    std::int64_t counted = 0;
    timer.CountTicksInstead([&](std::int64_t ticks) { counted += ticks; });
    const int asleep = WakeUpsDuring(driver, 1100);  // the waiting itself wakes the loop at its end

    timer.SetPeriod(2);
    timer.SetEnabled(true);
    const auto start = QtTimer::Clock::now();
    EXPECT_LE(WakeUpsDuring(driver, 1100), asleep);
    timer.SetEnabled(false);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(QtTimer::Clock::now() - start);
    EXPECT_GE(counted, 550);
    EXPECT_LE(counted, elapsed.count() / 2 + 1);
}

}  // namespace
}  // namespace tabulox::test
