#pragma once

#include "timer.h"

#include <QObject>
#include <QTimer>

namespace tabulox {

// The engine's timer on a precise QTimer. The enabled flag is kept apart from the QTimer's
// running state because a period of 0 must never fire, whereas a QTimer with interval 0 fires on
// every pass of the event loop.
class QtTimer final : public QObject, public Timer {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QtTimer)

public:
    explicit QtTimer(QObject* parent = nullptr);

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;
    int Period() const override { return period_; }
    void SetPeriod(int milliseconds) override;
    void SetTickHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

private:
    void Restart();

    QTimer timer_;
    std::function<void()> handler_;
    bool enabled_ = false;
    int period_ = 0;
};

}  // namespace tabulox
