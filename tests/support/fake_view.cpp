/*
 * Keeps the fields and counts before the hook runs; focus requests reach the journal.
 */
#include "fake_view.h"

#include "journal.h"

namespace tabulox::test {

void FakeView::ShowFields(const DrillFields& fields) {
    shown_ = fields;
    ++shows_;
    if (onShow_) onShow_(fields);
}

void FakeView::FocusAnswer() {
    journal_.Note("FocusAnswer");
    ++focusRequests_;
}

}  // namespace tabulox::test
