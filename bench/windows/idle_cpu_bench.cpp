// CPU used by the main window as it sits: before the first drill, while the idle timer counts its
// ticks at the period the time of day gives them (New Game draws them), and during a drill with its
// music playing. Measured as the whole process's CPU time over a stretch of wall time, on the
// platform it runs on (xcb under a virtual X display gives the figure of a real desktop).
//
//   idle_cpu_bench [--seconds N] [--hours H,H,...] [--settle MS] [--no-music] [--no-sound]
//
// Each window is left alone for --settle milliseconds before its CPU is counted (12000: the text
// cursor has stopped blinking by then, as it does for a learner who leaves the program alone).
//
// --no-sound leaves the sound layer out altogether (no audio device opened), to tell its share
// from the window's.
#include "cursor_blink.h"
#include "drill_sounds.h"
#include "fonts.h"
#include "main_window.h"
#include "program_audio.h"
#include "qt_message_box.h"
#include "qt_timer.h"
#include "report_sink.h"
#include "time_of_day.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

class NoReport final : public tabulox::ReportSink {
public:
    void ClearColumns() override {}
    void AppendRow(const tabulox::ReportRow& /*row*/) override {}
    void SetScore(const std::string& /*score*/) override {}
};

class Silence final : public tabulox::SoundCues {
public:
    void PlayMusic(const std::string& /*fileName*/) override {}
    void StopMusic() override {}
    void PlayCheer() override {}
};

class FixedTime final : public tabulox::TimeOfDay {
public:
    explicit FixedTime(double fraction) : fraction_(fraction) {}
    double FractionOfDay() override { return fraction_; }

private:
    double fraction_;
};

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Percent of one core used while the event loop runs for `seconds`.
double Measure(int seconds) {
    const double before = CpuSeconds();
    Wait(seconds * 1000);
    return (CpuSeconds() - before) / seconds * 100.0;
}

}  // namespace

int main(int argc, char* argv[]) {
    int seconds = 30;
    bool music = true;
    bool sound = true;
    int settleMs = 12000;
    std::vector<int> hours = {3, 9, 12, 18, 23};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
            seconds = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--hours") && i + 1 < argc) {
            hours.clear();
            for (char* h = std::strtok(argv[++i], ","); h; h = std::strtok(nullptr, ",")) hours.push_back(std::atoi(h));
        } else if (!std::strcmp(argv[i], "--no-music")) {
            music = false;
        } else if (!std::strcmp(argv[i], "--settle") && i + 1 < argc) {
            settleMs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--no-sound")) {
            sound = false;
            music = false;
        }
    }
    QApplication app(argc, argv);
    tabulox::InstallFontSubstitutes();
    const tabulox::CursorBlinkTimeout blinkTimeout;  // as the program has it
    NoReport report;
    tabulox::QtMessageBox messages;
    std::unique_ptr<tabulox::SoundCues> cues;
    if (sound) {
        auto drillSounds = std::make_unique<tabulox::DrillSounds>(TABULOX_DATA_DIR, tabulox::bench::ProgramAudio());
        drillSounds->Preload();
        cues = std::move(drillSounds);
    } else {
        cues = std::make_unique<Silence>();
    }
    tabulox::SoundCues& sounds = *cues;

    std::printf("CPU of one core, %d s each, platform %s, %s\n", seconds, qPrintable(QGuiApplication::platformName()),
                sound ? "with the sound layer" : "without the sound layer");
    std::printf("%-32s %10s %10s\n", "state", "idle ms", "CPU %");
    for (int hour : hours) {
        FixedTime clock(hour / 24.0);
        tabulox::Tabulox2K window(report, sounds, messages, &clock);
        window.show();
        window.activateWindow();
        // Shown and left alone until the text cursor has stopped blinking.
        Wait(settleMs);
        const int period = window.findChild<tabulox::QtTimer*>(QStringLiteral("Timer3"))->Period();
        char state[64];
        std::snprintf(state, sizeof state, "before the first drill, %02d:00", hour);
        std::printf("%-32s %10d %10.4f\n", state, period, Measure(seconds));
        std::fflush(stdout);
    }
    if (music) {
        FixedTime clock(0.5);
        tabulox::Tabulox2K window(report, sounds, messages, &clock);
        window.show();
        window.activateWindow();
        Wait(1000);
        window.Run().NewGame();
        Wait(500);
        // Shorter than the drill, so no message box opens meanwhile.
        std::printf("%-32s %10s %10.4f\n", "during a drill, with music", "-", Measure(std::min(seconds, 55)));
        window.Run().StopDrill();
    }
    return 0;
}
