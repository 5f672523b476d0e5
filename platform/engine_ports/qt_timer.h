#pragma once

#include "timer.h"

#include <QObject>
#include <QTimer>

#include <chrono>

namespace tabulox {

// The engine's timer on a precise QTimer. The enabled flag is kept apart from the QTimer's
// running state because a period of 0 must never fire, whereas a QTimer with interval 0 fires on
// every pass of the event loop.
//
// The ticks keep to a fixed schedule, one period apart from the moment the count started, so no
// error adds up over a drill. A QTimer waits in whole milliseconds, rounded up, and wakes later
// still when the machine is busy; so the QTimer is set to wake a little before each tick is due,
// and the last stretch is slept to the tick's moment. A timer that counts its ticks instead sets
// no QTimer at all: it reads the clock when its count is handed over.
class QtTimer final : public QObject, public Timer {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtTimer)

public:
    using Clock = std::chrono::steady_clock;
    // How much earlier than the tick the QTimer is set to wake.
    static constexpr std::chrono::milliseconds kWakeEarly{2};

    explicit QtTimer(QObject* parent = nullptr);

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    int Period() const override { return period_; }
    void SetPeriod(int milliseconds) override;
    void SetTickHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void CountTicksInstead(TickCountHandler handler) override;

private:
    void Restart();
    void WakeBeforeDue();
    void Tick();
    void HandOverCount();

    QTimer timer_;
    std::function<void()> handler_;
    TickCountHandler countHandler_;
    bool enabled_ = false;
    int period_ = 0;
    Clock::time_point due_;
};

}  // namespace tabulox
