// Fair timing: real drills in the real main window on the real Qt timers. Records the moment of
// every problem tick and reports each interval's error against the set period and the drift of
// the ticks from their ideal schedule over the drill, quiet and with the other cores busy.
//
//   drill_timing_bench [--seconds N] [--period MS] [--quiet-only]
#include "main_window.h"
#include "message_box.h"
#include "qt_timer.h"
#include "report_sink.h"
#include "sound_cues.h"
#include "time_of_day.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The report is where each problem tick leaves its row: the moment it arrives is the tick's.
class TickRecorder final : public tabulox::ReportSink {
public:
    void ClearColumns() override {}
    void AppendRow(const tabulox::ReportRow& /*row*/) override { ticks.push_back(Clock::now()); }
    void SetScore(const std::string& /*score*/) override {}

    std::vector<Clock::time_point> ticks;
};

class Silence final : public tabulox::SoundCues {
public:
    void PlayMusic(const std::string& /*fileName*/) override {}
    void StopMusic() override {}
    void PlayCheer() override {}
};

// Time is up: the drill is over, the event loop may stop.
class EndOfDrill final : public tabulox::MessageBox {
public:
    tabulox::MessageAnswer Show(const std::string& /*text*/, const std::string& /*title*/,
                                tabulox::MessageButtons /*buttons*/) override {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return tabulox::MessageAnswer::Ok;
    }
};

class Midnight final : public tabulox::TimeOfDay {
public:
    double FractionOfDay() override { return 0.0; }
};

// Keeps every other core spinning while it lives.
class BusyCores {
public:
    explicit BusyCores(unsigned count) {
        for (unsigned i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                volatile double x = 1.0;
                while (!stop_.load(std::memory_order_relaxed)) x = x * 1.0000001 + 0.0000001;
            });
    }
    ~BusyCores() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    unsigned Count() const { return static_cast<unsigned>(threads_.size()); }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = p / 100.0 * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(rank));
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - static_cast<double>(low));
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void RunDrill(const char* label, int seconds, int periodMs, unsigned busy) {
    TickRecorder ticks;
    Silence silence;
    EndOfDrill end;
    Midnight midnight;
    tabulox::Tabulox2K window(ticks, silence, end, &midnight);
    window.show();
    const std::string length = std::to_string(seconds);
    if (window.Settings().ApplySettings(length, 2) != tabulox::SettingsVerdict::Accepted) std::exit(2);
    // The drill timer runs the full length plus its two seconds; the problem timer at the chosen
    // period (the program starts at 2000 ms; the slider sets 2200 to 11000 ms).
    window.findChild<tabulox::QtTimer*>(QStringLiteral("Timer1"))->SetPeriod(periodMs);

    const BusyCores load(busy);
    Clock::time_point start;
    QTimer::singleShot(500, &window, [&] {
        start = Clock::now();
        window.Run().NewGame();
    });
    QApplication::exec();

    std::vector<double> errors;
    std::vector<double> offsets;
    Clock::time_point previous = start;
    for (std::size_t k = 0; k < ticks.ticks.size(); ++k) {
        errors.push_back(std::abs(Ms(ticks.ticks[k] - previous) - periodMs));
        offsets.push_back(Ms(ticks.ticks[k] - start) - static_cast<double>(k + 1) * periodMs);
        previous = ticks.ticks[k];
    }
    if (std::getenv("TABULOX_BENCH_TICKS"))
        for (double o : offsets) std::printf("  %.3f\n", o);
    const double drift = offsets.empty() ? 0.0 : offsets.back();
    double worstOffset = 0.0;
    for (double o : offsets) worstOffset = std::max(worstOffset, std::abs(o));
    std::printf("%-22s %5u %6zu %8.3f %8.3f %8.3f %8.3f %9.3f %9.3f\n", label, load.Count(), ticks.ticks.size(),
                Percentile(errors, 50), Percentile(errors, 99), *std::max_element(errors.begin(), errors.end()),
                Ms(ticks.ticks.back() - start) / 1000.0, drift, worstOffset);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    int seconds = 60;
    int periodMs = 2000;
    bool quietOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--period") && i + 1 < argc)
            periodMs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--quiet-only"))
            quietOnly = true;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());

    std::printf("Problem ticks of a %d s drill at %d ms, platform %s, %u cores\n", seconds, periodMs,
                qPrintable(QGuiApplication::platformName()), cores);
    std::printf("%-22s %5s %6s %8s %8s %8s %8s %9s %9s\n", "run", "busy", "ticks", "err p50", "err p99", "err max",
                "span s", "drift ms", "|off| max");
    std::printf("%-22s %5s %6s %8s %8s %8s %8s %9s %9s\n", "", "cores", "", "ms", "ms", "ms", "", "", "ms");
    RunDrill("quiet", seconds, periodMs, 0);
    if (!quietOnly) {
        RunDrill("other cores busy", seconds, periodMs, cores - 1);
        RunDrill("every core busy", seconds, periodMs, cores);
    }
    return 0;
}
