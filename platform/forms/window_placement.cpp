#include "window_placement.h"

#include "window_system.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tabulox {

namespace {

// Below this a window fitted to a small screen would no longer be legible.
constexpr double kSmallestFit = 0.5;

}  // namespace

DesignScale ScaleToFit(QSize pixels, bool frameless, const QScreen* screen) {
    const double zoom = DesignZoom();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen || pixels.isEmpty()) return DesignScale(zoom);
    QRect room = screen->availableGeometry();
    if (!frameless) room = room.marginsRemoved(kFrameAllowance);
    // Everything of the window scales with it, the menu bar's text too; a pixel is kept in hand
    // for the rounding of each box.
    const double fit = std::min({1.0, (room.width() - 1.0) / pixels.width(), (room.height() - 1.0) / pixels.height()});
    return DesignScale(zoom * std::max(fit, kSmallestFit));
}

int MenuBarHeight(const QFont& font) {
    QMenuBar bar;
    bar.setFont(font);
    bar.addMenu(QStringLiteral("File"));
    return bar.sizeHint().height();
}

void KeepOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const bool frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
    const QRect frame = window->geometry().marginsAdded(frameless ? QMargins() : kFrameAllowance);
    QPoint shift;
    // The bottom and right edges first: a window larger than the room keeps its top-left corner on it.
    if (frame.right() > room.right()) shift.rx() = room.right() - frame.right();
    if (frame.bottom() > room.bottom()) shift.ry() = room.bottom() - frame.bottom();
    if (frame.left() + shift.x() < room.left()) shift.rx() = room.left() - frame.left();
    if (frame.top() + shift.y() < room.top()) shift.ry() = room.top() - frame.top();
    if (!shift.isNull()) window->setGeometry(window->geometry().translated(shift));
}

void SetClientSize(QWidget* window, QSize twips, const DesignScale& scale) { window->resize(scale.Pixels(twips)); }

void PlaceClientArea(QWidget* window, QPoint twips, const DesignScale& scale) {
    // move() places the frame, which the window manager adds only once the window is shown;
    // setGeometry() places the client area itself.
    window->setGeometry(QRect(scale.Pixels(twips), window->size()));
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    if (window->isVisible()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
        return;
    }
    // A window not shown yet has no frame for the toolkit: the window manager says which it will
    // get, and the client area goes where that frame, centred, leaves it.
    const QMargins margins = FrameBeforeShowing(*window);
    QRect frame = window->geometry().marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    window->setGeometry(frame.marginsRemoved(margins));
}

void ShowInFront(QWidget& window) {
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace tabulox
