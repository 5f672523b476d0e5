// What assistive technology (a screen reader, a magnifier) learns of the windows beyond what the
// toolkit tells it by itself.
//
// The toolkit derives each control's role from its class and its name from its text. A few
// controls need more: a window that is a dialog, a progress bar or a slider that counts in other
// units than it shows, controls that only hold state and must stay out of sight, a line that
// speaks whatever is written into it and the status bar that holds it. These functions mark the
// controls; one accessibility factory, installed at the first mark, gives the marked ones their
// interfaces. Text boxes get one that answers every question of the accessibility bus itself.
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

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

// A status bar as assistive technology sees it; on the screen it draws nothing and takes no clicks.
// A screen reader speaks an announcer inside it without naming a role, and leaves the progress of a
// bar gathered into it unspoken until the learner asks (Orca's defaults).
class AccessibleStatusBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccessibleStatusBar)

public:
    explicit AccessibleStatusBar(QWidget* parent);
    ~AccessibleStatusBar() override;

    // Assistive technology finds `bar` inside this status bar, while on the screen the bar stays
    // where it is; this status bar lies over it, as large. The bar shares this one's parent.
    void Gather(QProgressBar* bar);
    const QList<QPointer<QProgressBar>>& Gathered() const { return gathered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FollowGathered();

    QList<QPointer<QProgressBar>> gathered_;
};

// A line that a screen reader speaks each time something is announced through it, while the
// keyboard focus and the typing stay where they are. It is a notification to assistive technology
// and draws nothing on the screen, so it may sit anywhere, as small as one pixel.
class Announcer final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Announcer)

public:
    explicit Announcer(QWidget* parent);
    ~Announcer() override;

    // Speaks `text`, also when it is the same as the last one.
    void Announce(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tabulox
