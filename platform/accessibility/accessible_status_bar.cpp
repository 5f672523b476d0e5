/*
 * Presents progress bars as children of one accessible status bar without reparenting the widgets.
 * Gathering lists a bar and stores a back pointer on it, from which its accessible parent is
 * found; an event filter then keeps this widget stretched over the bars.
 */
#include "accessible_status_bar.h"

#include "accessibility.h"
#include "accessibility_marks.h"

#include <QEvent>
#include <QVariant>

#include <utility>

namespace tabulox {

AccessibleStatusBar::AccessibleStatusBar(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    setObjectName(QStringLiteral("statusBar"));
    setFocusPolicy(Qt::NoFocus);
    // It overlaps the bars, so mouse events must pass through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

AccessibleStatusBar::~AccessibleStatusBar() {
    // Bars may outlive this object, and their property would then hold a dangling pointer.
    for (QProgressBar* bar : std::as_const(gathered_))
        if (bar) bar->setProperty(kGatheredProperty, QVariant());
}

void AccessibleStatusBar::Gather(QProgressBar* bar) {
    gathered_.append(bar);
    bar->setProperty(kGatheredProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    bar->installEventFilter(this);
    RemakeAccessibleInterface(bar);
    FollowGathered();
}

bool AccessibleStatusBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: FollowGathered(); break;
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// Lies over the gathered bars, so that the screen places of the status bar and its children agree.
void AccessibleStatusBar::FollowGathered() {
    QRect area;
    // Geometries are comparable only between siblings; x spans 0-99 and 200-299 unite to 0-299.
    for (QProgressBar* bar : std::as_const(gathered_))
        if (bar && bar->parentWidget() == parentWidget() && !bar->isHidden()) area |= bar->geometry();
    // With no bar shown, the previous geometry stays.
    if (area.isValid()) setGeometry(area);
}

void AccessibleStatusBar::paintEvent(QPaintEvent* /*event*/) {}

}  // namespace tabulox
