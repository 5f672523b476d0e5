#include "announcer.h"

#include "accessibility.h"

namespace tabulox {

Announcer::Announcer(QWidget* parent) : QLabel(parent) {
    InstallAccessibility();
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    // Out of view until the first announcement: a screen reader would speak an empty one.
    hide();
}

Announcer::~Announcer() = default;

void Announcer::Announce(const QString& text) {
    // A screen reader speaks a notification when it comes into view; a change of its text alone
    // goes unspoken.
    hide();
    setText(text);
    show();
}

void Announcer::paintEvent(QPaintEvent* /*event*/) {}

}  // namespace tabulox
