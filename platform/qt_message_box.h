#pragma once

#include "message_box.h"

namespace tabulox {

// Modal messages on QMessageBox, without an icon, under the application's title unless another
// is given. Timers and other events go on while a box is open. Text and title show in the
// learner's language: callers mark them with QT_TRANSLATE_NOOP("tabulox::MessageBox", ...).
class QtMessageBox final : public MessageBox {
public:
    MessageAnswer Show(const std::string& text, const std::string& title = {},
                       MessageButtons buttons = MessageButtons::Ok) override;
};

}  // namespace tabulox
