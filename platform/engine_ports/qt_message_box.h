#pragma once

#include "message_box.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tabulox {

// Modal messages on QMessageBox, without an icon, under the application's title unless another
// is given. Timers and other events go on while a box is open. Text and title show in the
// learner's language: callers mark them with QT_TRANSLATE_NOOP("tabulox::MessageBox", ...). A box
// stands over the window that was active when it opened, and that window is active again when it
// closes.
class QtMessageBox final : public MessageBox {
public:
    MessageAnswer Show(const std::string& text, const std::string& title = {},
                       MessageButtons buttons = MessageButtons::Ok) override;

private:
    // The window the last box handed the focus back to, until the desktop has given the focus to
    // a window: a box that follows at once (the print's failure after its question) finds no
    // active window yet, and belongs to that one as well.
    QPointer<QWidget> returnTo_;
    QObject focusWatch_;
    bool watching_ = false;
};

}  // namespace tabulox
