#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace tabulox {

// Stops the text cursor's blinking after a stretch without input, as the desktops do, and starts
// it again at the next key, click or touch anywhere in the program. A window left alone then
// redraws nothing, and a cursor that keeps still is easier on many eyes.
class CursorBlinkTimeout final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CursorBlinkTimeout)

public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{10'000};

    // Watches the whole application's input; the blinking period is the one the desktop gives.
    explicit CursorBlinkTimeout(std::chrono::milliseconds timeout = kDefaultTimeout, QObject* parent = nullptr);
    // Leaves the cursor blinking as the desktop set it.
    ~CursorBlinkTimeout() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StopBlinking();

    QTimer quiet_;
    int flashTime_;
    bool stopped_ = false;
};

}  // namespace tabulox
