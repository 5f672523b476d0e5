#pragma once

namespace tabulox {

class DrillSettings;
class MessageBox;

// Opens the speed and length dialog, creating it afresh from the stored settings when it is not
// open, and refilling it from them when it is.
class LengthOpener {
public:
    LengthOpener(DrillSettings& settings, MessageBox& messages);
    ~LengthOpener();

    // The main window's "&Set Speed" command.
    void Open();

private:
    DrillSettings& settings_;
    MessageBox& messages_;
};

}  // namespace tabulox
