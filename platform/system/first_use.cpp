/*
 * Sets off work Qt puts off until first use, by doing the real thing once where it does not show.
 * PrepareKeyboardInput passes a row of checks, looks up the key code of left Shift and sends the
 * window a press and a release over Qt's own X connection. Those events come back through the
 * event loop, so their effect follows after the function returns. PrepareGlyphs draws at once,
 * into an image that is then thrown away.
 */
#include "first_use.h"

#include <QAccessible>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace tabulox {

namespace {

constexpr xcb_keysym_t kShiftLeft = 0xffe1;

// Qt's own compose input method serves the keyboard unless QT_IM_MODULE names another.
bool ComposeInputMethod() {
    const QString asked = qEnvironmentVariable("QT_IM_MODULE");
    return asked.isEmpty() || asked == QLatin1String("compose");
}

// The key code the keyboard map gives the keysym, 0 for none.
xcb_keycode_t KeyCodeOf(xcb_connection_t* connection, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr),
        &std::free);
    if (!map || map->keysyms_per_keycode == 0) return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(map.get());
    // The reply is one flat list with keysyms_per_keycode entries for each code, starting at
    // min_keycode. With a minimum of 8 and 7 entries per code, a match at index 294 gives 8 + 294
    // / 7 = 50.
    for (int i = 0; i < length; ++i)
        if (keysyms[i] == keysym) return static_cast<xcb_keycode_t>(setup->min_keycode + i / map->keysyms_per_keycode);
    return 0;
}

void SendKey(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root, std::uint8_t type,
             xcb_keycode_t code) {
    xcb_key_press_event_t key{};
    key.response_type = type;
    key.detail = code;
    key.time = XCB_CURRENT_TIME;
    key.root = root;
    key.event = window;
    key.child = XCB_NONE;
    key.same_screen = 1;
    // With an empty event mask the X server delivers the event to the client that created the
    // window, whatever events that client selected.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&key));
}

}  // namespace

bool PrepareKeyboardInput(const QWindow& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !ComposeInputMethod()) return false;
    // A screen reader hears the keys the program gets, and would say a Shift nobody pressed.
    if (QAccessible::isActive()) return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window.isActive()) return false;
    const xcb_keycode_t shift = KeyCodeOf(connection, kShiftLeft);
    if (shift == 0) return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    SendKey(connection, id, root, XCB_KEY_PRESS, shift);
    SendKey(connection, id, root, XCB_KEY_RELEASE, shift);
    // xcb only queues requests; without the flush both events could sit in its buffer until
    // something else is sent.
    xcb_flush(connection);
    return true;
}

void PrepareGlyphs(const QFont& font, const QString& text) {
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(0, 0, text);
}

}  // namespace tabulox
