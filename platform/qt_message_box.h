#pragma once

#include "message_box.h"

#include <QPointer>
#include <QWidget>

namespace tabulox {

// Modal messages on QMessageBox, without an icon, under the application's title unless another
// is given. Timers and other events go on while a box is open.
class QtMessageBox final : public MessageBox {
public:
    MessageAnswer Show(const std::string& text, const std::string& title = {},
                       MessageButtons buttons = MessageButtons::Ok) override;

private:
    // The window the last box gave the keyboard back to.
    QPointer<QWidget> lastOpener_;
};

}  // namespace tabulox
