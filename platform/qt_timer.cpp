#include "qt_timer.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace tabulox {

QtTimer::QtTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QtTimer::Tick);
}

void QtTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (!enabled) RunDueTicks();
    enabled_ = enabled;
    Restart();
}

void QtTimer::SetPeriod(int milliseconds) {
    if (milliseconds < 0 || milliseconds > kMaxPeriodMs) throw std::out_of_range("timer period out of range");
    RunDueTicks();
    period_ = milliseconds;
    if (enabled_) Restart();
}

void QtTimer::AllowBatching(int milliseconds) {
    RunDueTicks();
    batchMs_ = std::max(milliseconds, 0);
    if (enabled_) Restart();
}

void QtTimer::Restart() {
    ++generation_;
    timer_.stop();
    if (!enabled_ || period_ <= 0) return;
    due_ = Clock::now() + std::chrono::milliseconds(period_);
    WakeBeforeDue();
}

void QtTimer::WakeBeforeDue() {
    using std::chrono::milliseconds;
    if (batchMs_ > 0) {
        timer_.start(
            std::max(batchMs_, static_cast<int>(std::chrono::ceil<milliseconds>(due_ - Clock::now()).count())));
        return;
    }
    const auto wait = std::chrono::floor<milliseconds>(due_ - Clock::now() - kWakeEarly);
    timer_.start(static_cast<int>(std::max(wait, milliseconds(0)).count()));
}

void QtTimer::Tick() {
    if (batchMs_ > 0) {
        RunDueTicks();
        if (enabled_ && period_ > 0) WakeBeforeDue();
        return;
    }
    std::this_thread::sleep_until(due_);
    // The next tick is due a period after this one was; a tick missed while the program was
    // blocked is not made up for, the count starts afresh.
    const Clock::time_point now = Clock::now();
    due_ += std::chrono::milliseconds(period_);
    if (due_ <= now) due_ = now + std::chrono::milliseconds(period_);
    // Set before the handler runs: it may stop or restart this timer, or open a modal box while
    // the ticks go on.
    WakeBeforeDue();
    if (handler_) handler_();
}

void QtTimer::RunDueTicks() {
    // Only a batching timer holds ticks back; a handler that stops or restarts its own timer in
    // the middle of a batch ends the batch there.
    if (batchMs_ <= 0 || inBatch_ || !enabled_ || period_ <= 0) return;
    struct BatchScope {
        bool& inBatch;
        explicit BatchScope(bool& flag) : inBatch(flag) { inBatch = true; }
        ~BatchScope() { inBatch = false; }
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;
    } scope(inBatch_);
    const unsigned generation = generation_;
    const Clock::time_point now = Clock::now();
    while (due_ <= now && generation == generation_) {
        due_ += std::chrono::milliseconds(period_);
        if (handler_) handler_();
    }
}

}  // namespace tabulox
