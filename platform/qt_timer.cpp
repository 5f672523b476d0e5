#include "qt_timer.h"

#include <stdexcept>

namespace tabulox {

QtTimer::QtTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (handler_) handler_();
    });
}

void QtTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Restart();
}

void QtTimer::SetPeriod(int milliseconds) {
    if (milliseconds < 0 || milliseconds > kMaxPeriodMs) throw std::out_of_range("timer period out of range");
    period_ = milliseconds;
    if (enabled_) Restart();
}

void QtTimer::Restart() {
    timer_.stop();
    if (enabled_ && period_ > 0) timer_.start(period_);
}

}  // namespace tabulox
