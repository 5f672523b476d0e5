// What assistive technology (a screen reader, a magnifier) learns of the windows beyond what the
// toolkit tells it by itself.
//
// The toolkit derives each control's role from its class and its name from its text. A few
// controls need more: a window that is a dialog, a progress bar or a slider that counts in other
// units than it shows, controls that only hold state and must stay out of sight, a line that
// speaks whatever is written into it (announcer.h) and the status bar that holds it
// (accessible_status_bar.h). These functions mark the controls; one accessibility factory,
// installed at the first mark, gives the marked ones their interfaces. Text boxes get one that
// answers every question of the accessibility bus itself.
#pragma once

#include <QAccessible>

class QProgressBar;
class QSlider;
class QWidget;

namespace tabulox {

// Installs the interfaces below. A control's interface is made when assistive technology first asks
// for it, so this comes before the first control; every function here calls it too.
void InstallAccessibility();

// Gives a window or a plain control the role it plays, such as QAccessible::Dialog.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// Keeps a control away from assistive technology, or gives it back: while hidden it is not among
// its parent's accessible children, and a label's text changes raise no accessibility events.
void SetHiddenFromAssistiveTechnology(QWidget* control, bool hidden);
bool IsHiddenFromAssistiveTechnology(const QWidget* control);

// A progress bar whose value and maximum are held multiplied by `scale`: assistive technology is
// told them divided by it again.
void SetAccessibleValueScale(QProgressBar* bar, int scale);

// A slider whose positions stand for a quantity, `perPosition` apart (1.1 seconds a position, say):
// assistive technology is told the quantity, to a tenth, and may set it.
void SetAccessibleValuePerPosition(QSlider* slider, double perPosition);

// Has a screen reader tell `note` with the next message box that opens, after the box's own text
// and its button, as one more sentence of the same message. Forgotten when no box opens before the
// program next waits for input.
void TellWithNextMessage(const QString& note);

}  // namespace tabulox
