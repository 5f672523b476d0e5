#pragma once

#include <string>

namespace tabulox {

// OkSavePdf: OK, and beside it a button that saves the report as a PDF file instead of printing it.
enum class MessageButtons { Ok, OkCancel, OkSavePdf };
enum class MessageAnswer { Ok, Cancel, SavePdf };

// A modal message. It returns when the learner dismisses it; timers keep firing meanwhile.
class MessageBox {
public:
    // Shown under the application's title when no title is given.
    static constexpr const char* kApplicationTitle = "TabuloxLite";

    virtual ~MessageBox() = default;

    virtual MessageAnswer Show(const std::string& text, const std::string& title = {},
                               MessageButtons buttons = MessageButtons::Ok) = 0;
};

}  // namespace tabulox
