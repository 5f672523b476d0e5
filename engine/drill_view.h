#pragma once

namespace tabulox {

struct DrillFields;

// What the drill asks of the window that shows it.
class DrillView {
public:
    virtual ~DrillView() = default;

    // The fields changed: show them. Called before every message box an operation opens and at
    // the end of every operation.
    virtual void ShowFields(const DrillFields& fields) = 0;
    // Put the keyboard focus into the answer box.
    virtual void FocusAnswer() = 0;
};

}  // namespace tabulox
