// F2 to the first problem on screen, in the real main window with the real sounds: the time from
// New Game (the Start menu command, which F2 triggers) until the window has been drawn with the
// first problem. The goal is one frame, 16 ms, at the 95th percentile, the first New Game of a run
// included: each "first" sample is a fresh sound layer, preloaded as the program does once the
// start-up window is drawn, and a fresh main window.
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
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atoi(argv[++i]);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    tabulox::InstallFontSubstitutes();
    NoReport report;
    tabulox::QtMessageBox messages;

    // firstAfterMs: how long after the main window shows the learner presses F2 (0: at once).
    auto firstNewGames = [&](int firstAfterMs) {
        std::vector<double> samples;
        for (int run = 0; run < runs; ++run) {
            tabulox::DrillSounds sounds(TABULOX_APP_DIR, tabulox::bench::ProgramAudio());
            sounds.Preload();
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
        tabulox::DrillSounds sounds(TABULOX_APP_DIR, tabulox::bench::ProgramAudio());
        sounds.Preload();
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
    return 0;
}
