// Virtual time for the engine's timers: a whole drill runs in microseconds and to the millisecond.
#pragma once

#include "timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tabulox::test {

class SimClock;

// A toolkit timer on the virtual clock.
class SimTimer final : public Timer {
public:
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    int Period() const override { return period_; }
    void SetPeriod(int milliseconds) override;
    void SetTickHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void CountTicksInstead(TickCountHandler handler) override;

    // When its next tick is due, or nothing while it is disabled or its period is 0.
    std::optional<std::int64_t> DueAt() const;
    // The ticks so far, fired or counted and handed over.
    int Fires() const { return fires_; }

private:
    friend class SimClock;
    explicit SimTimer(SimClock& clock) : clock_(clock) {}
    bool Armed() const { return enabled_ && period_ > 0; }
    bool Firing() const { return Armed() && !countHandler_; }
    void HandOverCount();

    SimClock& clock_;
    std::function<void()> handler_;
    TickCountHandler countHandler_;
    bool enabled_ = false;
    int period_ = 0;
    std::int64_t dueAt_ = 0;
    int fires_ = 0;
};

// Milliseconds since the clock was made. Time passes only through Advance and RunUntil, which fire
// every timer that falls due, in time order; timers due at the same moment fire in the order they
// were made. A tick handler may let the clock run itself, as a message box left open does: the
// timers keep firing meanwhile, and the outer run carries on from wherever that left the clock.
class SimClock {
public:
    SimClock() = default;
    SimClock(const SimClock&) = delete;
    SimClock& operator=(const SimClock&) = delete;

    // The timer is disabled, with period 0, and lives as long as the clock.
    SimTimer& MakeTimer();

    std::int64_t Now() const { return now_; }
    void Advance(std::int64_t milliseconds) { RunUntil(now_ + milliseconds); }
    // Fires everything due up to and including the given moment; a moment already passed does nothing.
    void RunUntil(std::int64_t moment);

private:
    SimTimer* NextDue(std::int64_t moment) const;

    std::vector<std::unique_ptr<SimTimer>> timers_;
    std::int64_t now_ = 0;
};

}  // namespace tabulox::test
