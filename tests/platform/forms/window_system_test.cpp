// The window system the program asks for: X11 first on a Wayland desktop that runs an X server,
// the user's own choice untouched, and nothing left behind for the programs it starts.
#include "window_system.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>

namespace {

using tabulox::ForgetWindowSystemChoice;
using tabulox::PreferX11OnWayland;

struct Desktop {
    const char* Name;
    std::optional<std::string> Platform;  // QT_QPA_PLATFORM as the user left it
    std::optional<std::string> WaylandDisplay;
    std::optional<std::string> SessionType;
    std::optional<std::string> XDisplay;
    bool Chosen;
    std::optional<std::string> Asked;  // QT_QPA_PLATFORM when the toolkit starts
};

class WindowSystemTest : public testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        for (const char* name : kVariables) saved_[Index(name)] = Get(name);
    }
    void TearDown() override {
        for (const char* name : kVariables) Set(name, saved_[Index(name)]);
    }

    static std::optional<std::string> Get(const char* name) {
        if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
        return qEnvironmentVariable(name).toStdString();
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            qputenv(name, QByteArray::fromStdString(*value));
        else
            qunsetenv(name);
    }

private:
    static constexpr const char* kVariables[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"};
    static int Index(const char* name) {
        for (int i = 0; i < 4; ++i)
            if (std::string(kVariables[i]) == name) return i;
        return 0;
    }
    std::optional<std::string> saved_[4];
};

TEST_P(WindowSystemTest, AsksForX11OnlyOnAWaylandDesktopWithAnXServer) {
    const Desktop& desktop = GetParam();
    Set("QT_QPA_PLATFORM", desktop.Platform);
    Set("WAYLAND_DISPLAY", desktop.WaylandDisplay);
    Set("XDG_SESSION_TYPE", desktop.SessionType);
    Set("DISPLAY", desktop.XDisplay);

    const bool chosen = PreferX11OnWayland();
    EXPECT_EQ(chosen, desktop.Chosen);
    EXPECT_EQ(Get("QT_QPA_PLATFORM"), desktop.Asked);

    // Once the toolkit has started, programs started later see what the user left (an empty
    // value and none mean the same).
    ForgetWindowSystemChoice(chosen);
    EXPECT_EQ(Get("QT_QPA_PLATFORM").value_or(""), desktop.Platform.value_or(""));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowSystemTest,
    testing::Values(Desktop{"WaylandWithXWayland", std::nullopt, "wayland-0", "wayland", ":1", true, "xcb;wayland"},
                    Desktop{"WaylandSocketOnly", std::nullopt, "wayland-0", std::nullopt, ":1", true, "xcb;wayland"},
                    Desktop{"WaylandSessionTypeOnly", std::nullopt, std::nullopt, "wayland", ":1", true, "xcb;wayland"},
                    Desktop{"WaylandWithoutXServer", std::nullopt, "wayland-0", "wayland", std::nullopt, false,
                            std::nullopt},
                    Desktop{"EmptyPlatformCountsAsUnset", "", "wayland-0", "wayland", ":1", true, "xcb;wayland"},
                    Desktop{"UserChoseWayland", "wayland", "wayland-0", "wayland", ":1", false, "wayland"},
                    Desktop{"UserChoseOffscreen", "offscreen", "wayland-0", "wayland", ":1", false, "offscreen"},
                    Desktop{"X11Desktop", std::nullopt, std::nullopt, "x11", ":0", false, std::nullopt}),
    [](const testing::TestParamInfo<Desktop>& desktop) { return std::string(desktop.param.Name); });

}  // namespace
