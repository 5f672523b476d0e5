#include "qt_timer.h"

#include <algorithm>
#include <cstdint>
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
    if (!enabled) HandOverCount();
    enabled_ = enabled;
    Restart();
}

void QtTimer::SetPeriod(int milliseconds) {
    if (milliseconds < 0 || milliseconds > kMaxPeriodMs) throw std::out_of_range("timer period out of range");
    HandOverCount();
    period_ = milliseconds;
    if (enabled_) Restart();
}

void QtTimer::CountTicksInstead(TickCountHandler handler) {
    HandOverCount();
    countHandler_ = std::move(handler);
    Restart();
}

void QtTimer::Restart() {
    timer_.stop();
    if (!enabled_ || period_ <= 0) return;
    due_ = Clock::now() + std::chrono::milliseconds(period_);
    if (!countHandler_) WakeBeforeDue();
}

void QtTimer::WakeBeforeDue() {
    using std::chrono::milliseconds;
    const auto wait = std::chrono::floor<milliseconds>(due_ - Clock::now() - kWakeEarly);
    timer_.start(static_cast<int>(std::max(wait, milliseconds(0)).count()));
}

void QtTimer::Tick() {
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

void QtTimer::HandOverCount() {
    if (!countHandler_ || !enabled_ || period_ <= 0) return;
    const Clock::time_point now = Clock::now();
    if (due_ > now) return;
    const std::chrono::milliseconds period(period_);
    const std::int64_t ticks = (now - due_) / period + 1;
    due_ += ticks * period;
    countHandler_(ticks);
}

}  // namespace tabulox
