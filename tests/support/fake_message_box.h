#pragma once

#include "message_box.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tabulox::test {

class Journal;
class SimClock;

struct ShownMessage {
    std::string Text;
    std::string Title;  // as shown: the application's title when none was given
    MessageButtons Buttons = MessageButtons::Ok;
};

// Records every message it was asked to show and answers by script. While "open" it can let the
// virtual clock run, as timers keep firing behind a real modal box, and run a test's action.
class FakeMessageBox final : public MessageBox {
public:
    explicit FakeMessageBox(Journal& journal) : journal_(journal) {}

    MessageAnswer Show(const std::string& text, const std::string& title = {},
                       MessageButtons buttons = MessageButtons::Ok) override;

    const std::vector<ShownMessage>& Shown() const { return shown_; }
    // The answers to the next boxes, in turn; OK once they run out.
    void Answer(std::vector<MessageAnswer> answers) { answers_.assign(answers.begin(), answers.end()); }
    // Every box stays open this long on the clock (0: closes at once).
    void StayOpenFor(SimClock& clock, std::int64_t milliseconds);
    // Runs while a box is open, after the clock has run.
    void WhileOpen(std::function<void(const ShownMessage&)> action) { whileOpen_ = std::move(action); }

private:
    Journal& journal_;
    std::vector<ShownMessage> shown_;
    std::deque<MessageAnswer> answers_;
    SimClock* clock_ = nullptr;
    std::int64_t openMs_ = 0;
    std::function<void(const ShownMessage&)> whileOpen_;
};

}  // namespace tabulox::test
