/*
 * Stands in for a modal box: records the message, plays out the time it stays open, then returns a
 * scripted answer.
 */
#include "fake_message_box.h"

#include "journal.h"
#include "sim_clock.h"

namespace tabulox::test {

MessageAnswer FakeMessageBox::Show(const std::string& text, const std::string& title, MessageButtons buttons) {
    ShownMessage message{text, title.empty() ? kApplicationTitle : title, buttons};
    journal_.Note("Message " + message.Text + " | " + message.Title);
    shown_.push_back(message);
    if (clock_ != nullptr && openMs_ > 0) clock_->Advance(openMs_);
    if (whileOpen_) whileOpen_(message);
    // Answers are taken only now, so a box shown from whileOpen_ uses up the front answer before
    // this one does.
    if (answers_.empty()) return MessageAnswer::Ok;
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void FakeMessageBox::StayOpenFor(SimClock& clock, std::int64_t milliseconds) {
    clock_ = &clock;
    openMs_ = milliseconds;
}

}  // namespace tabulox::test
