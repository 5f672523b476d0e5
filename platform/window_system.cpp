#include "window_system.h"

#include "platform_log.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

namespace tabulox {

namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";
// X11 first; native Wayland when the X server announced in DISPLAY cannot be reached.
constexpr const char* kX11ThenWayland = "xcb;wayland";

bool WaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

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

}  // namespace tabulox
