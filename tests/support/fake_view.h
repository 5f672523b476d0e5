#pragma once

#include "drill_fields_print.h"
#include "drill_run.h"
#include "drill_view.h"

#include <functional>

namespace tabulox::test {

class Journal;

// The main window as the drill sees it: keeps the fields last shown and counts focus requests.
class FakeView final : public DrillView {
public:
    explicit FakeView(Journal& journal) : journal_(journal) {}

    void ShowFields(const DrillFields& fields) override;
    void FocusAnswer() override;

    const DrillFields& Shown() const { return shown_; }
    int Shows() const { return shows_; }
    int FocusRequests() const { return focusRequests_; }
    // Runs at every ShowFields, with the fields shown: the place to check what must hold on screen.
    void OnShow(std::function<void(const DrillFields&)> check) { onShow_ = std::move(check); }

private:
    Journal& journal_;
    DrillFields shown_;
    int shows_ = 0;
    int focusRequests_ = 0;
    std::function<void(const DrillFields&)> onShow_;
};

}  // namespace tabulox::test
