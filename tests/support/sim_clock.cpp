/*
 * Runs timers on virtual time: the clock jumps to each due moment in turn and fires the handler
 * there. A counting timer is passed over, and works out its ticks only when it is disabled, given
 * a period or given a new count handler.
 */
#include "sim_clock.h"

#include <algorithm>
#include <stdexcept>

namespace tabulox::test {

void SimTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (!enabled) HandOverCount();
    enabled_ = enabled;
    if (enabled_) dueAt_ = clock_.Now() + period_;
}

void SimTimer::SetPeriod(int milliseconds) {
    if (milliseconds < 0 || milliseconds > kMaxPeriodMs) throw std::out_of_range("timer period out of range");
    HandOverCount();
    period_ = milliseconds;
    dueAt_ = clock_.Now() + period_;
}

void SimTimer::CountTicksInstead(TickCountHandler handler) {
    HandOverCount();
    countHandler_ = std::move(handler);
    dueAt_ = clock_.Now() + period_;
}

void SimTimer::HandOverCount() {
    if (!countHandler_ || !Armed() || dueAt_ > clock_.Now()) return;
    // Due at 4 with period 4 and the clock at 9, this gives (9 - 4) / 4 + 1 = 2 ticks, and 12 is
    // due next.
    const std::int64_t ticks = (clock_.Now() - dueAt_) / period_ + 1;
    dueAt_ += ticks * period_;
    fires_ += static_cast<int>(ticks);
    countHandler_(ticks);
}

std::optional<std::int64_t> SimTimer::DueAt() const {
    if (!Armed()) return std::nullopt;
    return dueAt_;
}

SimTimer& SimClock::MakeTimer() {
    timers_.push_back(std::unique_ptr<SimTimer>(new SimTimer(*this)));
    return *timers_.back();
}

void SimClock::RunUntil(std::int64_t moment) {
    while (SimTimer* timer = NextDue(moment)) {
        now_ = timer->dueAt_;
        // Moved on before the handler runs, so a handler that restarts the timer or runs the clock
        // is not overwritten afterwards.
        timer->dueAt_ += timer->period_;
        ++timer->fires_;
        if (timer->handler_) timer->handler_();
    }
    now_ = std::max(now_, moment);
}

SimTimer* SimClock::NextDue(std::int64_t moment) const {
    SimTimer* next = nullptr;
    for (const auto& timer : timers_) {
        if (!timer->Firing() || timer->dueAt_ > moment) continue;
        // Timers are kept in the order they were made, so the first one found wins a tie.
        if (next == nullptr || timer->dueAt_ < next->dueAt_) next = timer.get();
    }
    return next;
}

}  // namespace tabulox::test
