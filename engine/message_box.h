#pragma once

#include <string>

namespace tabulox {

enum class MessageButtons { Ok, OkCancel };
enum class MessageAnswer { Ok, Cancel };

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
