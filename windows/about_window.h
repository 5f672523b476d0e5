#pragma once

namespace tabulox {

class MessageBox;

// Shows the About window, creating it when it does not exist.
class AboutOpener {
public:
    explicit AboutOpener(MessageBox& messages);
    ~AboutOpener();

    // The main window's "&About" command.
    void Open();

private:
    MessageBox& messages_;
};

}  // namespace tabulox
