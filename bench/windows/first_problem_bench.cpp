// F2 to the first problem on screen, in the real main window with the real sounds: the time from
// New Game (the Start menu command, which F2 triggers) until the window has been drawn with the
// first problem. The goal is one frame, 16 ms, at the 95th percentile, the first New Game of a run
// included: each "first" sample is a fresh sound layer, which loads the audio module at the first
// sound as the program does, and a fresh main window.
//
// On X11 the bench also measures the very first F2 of a program run, in a process of its own
// each time: the key goes to the window through the X server, as a learner's does, so the time
// includes what the toolkit does at a process's first key press and first drawing of the factors'
// digits. The key is sent 300 ms after the main window is drawn.
//
//   first_problem_bench [--runs N]
//
// Run it on the platform to be measured (xcb under a virtual X display, or offscreen). SDL's
// audio goes to its dummy driver unless SDL_AUDIODRIVER says otherwise.
#include "drill_sounds.h"
#include "fonts.h"
#include "main_window.h"
#include "program_audio.h"
#include "qt_message_box.h"
#include "report_sink.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class NoReport final : public tabulox::ReportSink {
public:
    void ClearColumns() override {}
    void AppendRow(const tabulox::ReportRow& /*row*/) override {}
    void SetScore(const std::string& /*score*/) override {}
};

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// New Game as F2 gives it, and the window drawn with its result.
double NewGameToScreenMs(tabulox::Tabulox2K& window, const char* command) {
    QAction* action = window.findChild<QAction*>(QString::fromLatin1(command));
    const auto start = Clock::now();
    action->trigger();
    window.repaint();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Notes the first paint of a widget while it is visible.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    bool Painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint && widget_->isVisible()) painted_ = true;
        return false;
    }

private:
    QWidget* widget_;
    bool painted_ = false;
};

// F2 pressed and released on the window through the X server, until the first factor has been
// drawn and the window flushed; a negative value when the platform is not X11 or nothing came.
double KeyToScreenMs(tabulox::Tabulox2K& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return -1.0;
    Display* display = x11->display();
    PaintWatch watch(window.findChild<QLabel*>(QStringLiteral("Label1")));
    XKeyEvent key{};
    key.display = display;
    key.window = static_cast<Window>(window.winId());
    key.root = DefaultRootWindow(display);
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, XK_F2);
    const auto start = Clock::now();
    for (const int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XSendEvent(display, key.window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
    }
    XFlush(display);
    const auto until = start + std::chrono::seconds(2);
    while (!watch.Painted() && Clock::now() < until) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!watch.Painted()) return -1.0;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void WaitUntilShownAndActive(QWidget& window) {
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (!(window.windowHandle() && window.windowHandle()->isExposed() && window.isActiveWindow()) &&
           Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

// One program run's first F2 and, after a Stop, a later one, in this process; prints the
// milliseconds of both.
int FirstKeyOfARun(tabulox::QtMessageBox& messages) {
    NoReport report;
    tabulox::DrillSounds sounds(TABULOX_DATA_DIR, tabulox::bench::ProgramAudio());
    tabulox::Tabulox2K window(report, sounds, messages);
    window.show();
    window.activateWindow();
    WaitUntilShownAndActive(window);
    Wait(300);
    const double first = KeyToScreenMs(window);
    Wait(200);
    window.findChild<QAction*>(QStringLiteral("Stop"))->trigger();
    Wait(300);
    const double later = KeyToScreenMs(window);
    if (first < 0 || later < 0) return 1;
    std::printf("%.3f %.3f\n", first, later);
    return 0;
}

struct KeySamples {
    std::vector<double> First;
    std::vector<double> Later;
};

// The first and a later F2 of `runs` program runs, each in a new process of this program; none
// unless the runs will be on X11.
KeySamples KeysOfRuns(int runs) {
    KeySamples samples;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!std::getenv("DISPLAY") || (platform && *platform && std::strncmp(platform, "xcb", 3) != 0)) return samples;
    const char* self = "/proc/self/exe";
    for (int run = 0; run < runs; ++run) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) break;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        char* argv[] = {const_cast<char*>(self), const_cast<char*>("--first-key-of-a-run"), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        std::string out;
        char buffer[256];
        for (ssize_t n; spawned == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        close(pipeFds[0]);
        if (spawned != 0) break;
        int status = 0;
        waitpid(pid, &status, 0);
        double first = 0.0;
        double later = 0.0;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::sscanf(out.c_str(), "%lf %lf", &first, &later) == 2) {
            samples.First.push_back(first);
            samples.Later.push_back(later);
        }
    }
    return samples;
}

double Percentile(std::vector<double> v, double fraction) {
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

void Print(const char* label, const std::vector<double>& samples) {
    std::printf("%-44s %8.2f %8.2f %8.2f %6zu\n", label, Percentile(samples, 0.5), Percentile(samples, 0.95),
                *std::max_element(samples.begin(), samples.end()), samples.size());
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 30;
    bool firstKeyOfARun = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--first-key-of-a-run")) firstKeyOfARun = true;
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The runs of their own start before this process has drawn anything.
    const KeySamples keys = firstKeyOfARun ? KeySamples{} : KeysOfRuns(runs);
    QApplication app(argc, argv);
    tabulox::InstallFontSubstitutes();
    NoReport report;
    tabulox::QtMessageBox messages;
    if (firstKeyOfARun) return FirstKeyOfARun(messages);

    // firstAfterMs: how long after the main window shows the learner presses F2 (0: at once).
    auto firstNewGames = [&](int firstAfterMs) {
        std::vector<double> samples;
        for (int run = 0; run < runs; ++run) {
            tabulox::DrillSounds sounds(TABULOX_DATA_DIR, tabulox::bench::ProgramAudio());
            tabulox::Tabulox2K window(report, sounds, messages);
            window.show();
            window.activateWindow();
            // "At once": as soon as the window is on screen and drawn.
            const auto until = Clock::now() + std::chrono::seconds(2);
            while (!(window.windowHandle() && window.windowHandle()->isExposed()) && Clock::now() < until)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::processEvents();
            if (firstAfterMs > 0) Wait(firstAfterMs);
            samples.push_back(NewGameToScreenMs(window, "Start"));
            Wait(100);
            NewGameToScreenMs(window, "Stop");
        }
        return samples;
    };
    const std::vector<double> atOnce = firstNewGames(0);
    const std::vector<double> after300 = firstNewGames(300);

    std::vector<double> later;
    {
        tabulox::DrillSounds sounds(TABULOX_DATA_DIR, tabulox::bench::ProgramAudio());
        tabulox::Tabulox2K window(report, sounds, messages);
        window.show();
        window.activateWindow();
        Wait(500);
        for (int run = 0; run <= runs; ++run) {
            const double ms = NewGameToScreenMs(window, "Start");
            if (run > 0) later.push_back(ms);
            Wait(200);
            NewGameToScreenMs(window, "Stop");
            Wait(300);
        }
    }

    std::printf("New Game to the first problem drawn, platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("%-44s %8s %8s %8s %6s\n", "", "median", "p95", "max ms", "runs");
    Print("first New Game, at once after the window shows", atOnce);
    Print("first New Game, 300 ms after the window shows", after300);
    Print("later New Games, 300 ms after Stop", later);
    if (!keys.First.empty()) {
        Print("first F2 of a program run, key through X", keys.First);
        Print("a later F2 of the run, key through X", keys.Later);
    }
    return 0;
}
