// The engine's timer on the real toolkit: the shared timer contract, run on real time.
#include "qt_timer.h"
#include "timer_contract.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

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

    Timer& MakeTimer() { return *timers_.emplace_back(std::make_unique<QtTimer>()); }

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

}  // namespace
}  // namespace tabulox::test
