#include "window_system.h"

#include "platform_log.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace tabulox {

namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
// X11 first; native Wayland when the X server announced in DISPLAY cannot be reached.
constexpr const char* kX11ThenWayland = "xcb;wayland";

bool WaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window's property of that type, empty when it has none.
QList<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    QList<std::uint32_t> values;
    if (!reply || reply->format != 32) return values;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) values.append(data[i]);
    return values;
}

// Remembers which window was active when each of ours was shown, and activates it again when that
// window closes while it has the keyboard.
class OpenerWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide) return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow()) return false;
        const Qt::WindowType kind = window->windowType();
        if (kind != Qt::Window && kind != Qt::Dialog) return false;  // menus, tips, the start-up window
        QWidget* active = QApplication::activeWindow();
        if (type == QEvent::Show) {
            if (active && active != window) {
                if (!openers_.contains(window))
                    connect(window, &QObject::destroyed, this, [this, window] { openers_.remove(window); });
                openers_.insert(window, active);
            }
            return false;
        }
        // A hide the window system reports (minimising) is no closing.
        if (event->spontaneous()) return false;
        const QPointer<QWidget> opener = openers_.value(window);
        if (opener && opener->isVisible() && !opener->isMinimized() && (active == window || active == nullptr)) {
            qCInfo(lcPlatform) << "closing" << window->objectName() << "activates" << opener->objectName();
            opener->activateWindow();
        }
        return false;
    }

private:
    QHash<const QObject*, QPointer<QWidget>> openers_;
};

}  // namespace

bool PreferX11OnWayland() {
    if (!qEnvironmentVariableIsEmpty(kPlatformVariable)) return false;  // the user's own choice
    if (!WaylandSession() || qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    return qputenv(kPlatformVariable, kX11ThenWayland);
}

void ForgetWindowSystemChoice(bool chosen) {
    qCInfo(lcPlatform) << "window system:" << QGuiApplication::platformName() << (chosen ? "(chosen)" : "");
    if (chosen) qunsetenv(kPlatformVariable);
}

QMargins FrameBeforeShowing(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    // Only a window manager that says it answers is asked: no answer would cost the wait below.
    if (!Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(request)) return {};

    const auto id = static_cast<xcb_window_t>(window.winId());  // made now, not yet mapped
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The answer is a property on the window; the toolkit reads the events, so it is polled.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const QList<std::uint32_t> frame = Property(connection, id, extents, XCB_ATOM_CARDINAL);
        if (frame.size() == 4) {
            // left, right, top, bottom
            return QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]), static_cast<int>(frame[1]),
                            static_cast<int>(frame[3]));
        }
        QThread::msleep(2);
    }
    qCWarning(lcPlatform) << "the window manager did not tell the frame of" << window.objectName();
    return {};
}

void ReturnToOpenerOnClose() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    qApp->installEventFilter(new OpenerWatch(qApp));
}

}  // namespace tabulox
