#pragma once

#include "message_box.h"

namespace tabulox {

// Modal messages on QMessageBox, without an icon, under the application's title unless another
// is given. Timers and other events go on while a box is open.
class QtMessageBox final : public MessageBox {
public:
    MessageAnswer Show(const std::string& text, const std::string& title = {},
                       MessageButtons buttons = MessageButtons::Ok) override;
};

}  // namespace tabulox
