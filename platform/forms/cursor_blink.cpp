/*
 * An event filter on the whole application restarts a single-shot timer at each key press, click,
 * wheel turn, touch or input-method event. When the timer runs out the flash time goes to 0, and
 * the next such event puts back the period read at construction.
 */
#include "cursor_blink.h"

#include <QApplication>
#include <QEvent>

namespace tabulox {

CursorBlinkTimeout::CursorBlinkTimeout(std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), flashTime_(QApplication::cursorFlashTime()) {
    quiet_.setSingleShot(true);
    quiet_.setTimerType(Qt::CoarseTimer);
    quiet_.setInterval(timeout);
    connect(&quiet_, &QTimer::timeout, this, &CursorBlinkTimeout::StopBlinking);
    qApp->installEventFilter(this);
    quiet_.start();
}

CursorBlinkTimeout::~CursorBlinkTimeout() {
    if (stopped_) QApplication::setCursorFlashTime(flashTime_);
}

bool CursorBlinkTimeout::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::InputMethod:
            if (stopped_) {
                stopped_ = false;
                // Needed once per stop: later events find stopped_ false and just restart the
                // timer.
                QApplication::setCursorFlashTime(flashTime_);
            }
            quiet_.start();
            break;
        default: break;
    }
    // The base filter returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

void CursorBlinkTimeout::StopBlinking() {
    stopped_ = true;
    QApplication::setCursorFlashTime(0);
}

}  // namespace tabulox
