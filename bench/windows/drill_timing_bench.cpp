// Fair timing: real drills in the real main window on the real Qt timers. Records the moment of
// every problem tick and reports each interval's error against the set period and the drift of
// the ticks from their ideal schedule over the drill, quiet and with the other cores busy.
//
// Beside each drill a plain thread sleeps to the same period with clock_nanosleep, half a period
// out of step: the floor of what any program gets from this machine's scheduler at that moment
// (its "floor" columns), so a busy machine shows as such.
//
//   drill_timing_bench [--seconds N] [--period MS] [--drills N] [--quiet-only]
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

#include <time.h>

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

// Sleeps to a fixed schedule on its own thread and notes how late each wake-up was, in ms.
class SchedulerFloor {
public:
    explicit SchedulerFloor(int periodMs) {
        thread_ = std::thread([this, periodMs] {
            timespec next{};
            clock_gettime(CLOCK_MONOTONIC, &next);
            AddMs(next, periodMs / 2);
            while (!stop_.load()) {
                clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                if (stop_.load()) break;
                late_.push_back(static_cast<double>(now.tv_sec - next.tv_sec) * 1e3 +
                                static_cast<double>(now.tv_nsec - next.tv_nsec) / 1e6);
                AddMs(next, periodMs);
            }
        });
    }
    ~SchedulerFloor() { Stop(); }
    // Stops the thread; wakes it by no signal, so it ends at its next due moment.
    std::vector<double> Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return late_;
    }

private:
    static void AddMs(timespec& t, int ms) {
        t.tv_nsec += static_cast<long>(ms % 1000) * 1'000'000L;
        t.tv_sec += ms / 1000 + t.tv_nsec / 1'000'000'000L;
        t.tv_nsec %= 1'000'000'000L;
    }

    std::atomic<bool> stop_{false};
    std::vector<double> late_;
    std::thread thread_;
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

struct DrillTicks {
    Clock::time_point Start;
    std::vector<Clock::time_point> Ticks;
};

DrillTicks RunOneDrill(int seconds, int periodMs) {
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
    Clock::time_point start;
    QTimer::singleShot(500, &window, [&] {
        start = Clock::now();
        window.Run().NewGame();
    });
    QApplication::exec();
    return {start, ticks.ticks};
}

void RunDrills(const char* label, int seconds, int periodMs, int drills, unsigned busy) {
    const BusyCores load(busy);
    SchedulerFloor floor(periodMs);
    std::vector<double> errors;
    double worstDrift = 0.0;
    double worstOffset = 0.0;
    std::size_t ticks = 0;
    for (int d = 0; d < drills; ++d) {
        const DrillTicks drill = RunOneDrill(seconds, periodMs);
        Clock::time_point previous = drill.Start;
        for (std::size_t k = 0; k < drill.Ticks.size(); ++k) {
            errors.push_back(std::abs(Ms(drill.Ticks[k] - previous) - periodMs));
            const double offset = Ms(drill.Ticks[k] - drill.Start) - static_cast<double>(k + 1) * periodMs;
            worstOffset = std::max(worstOffset, std::abs(offset));
            if (std::getenv("TABULOX_BENCH_TICKS")) std::printf("  %.3f\n", offset);
            previous = drill.Ticks[k];
        }
        if (!drill.Ticks.empty()) {
            const double drift =
                Ms(drill.Ticks.back() - drill.Start) - static_cast<double>(drill.Ticks.size()) * periodMs;
            if (std::abs(drift) > std::abs(worstDrift)) worstDrift = drift;
        }
        ticks += drill.Ticks.size();
    }
    const std::vector<double> late = floor.Stop();
    std::printf("%-18s %5u %6zu %8.3f %8.3f %8.3f %9.3f %9.3f %9.3f %9.3f\n", label, load.Count(), ticks,
                Percentile(errors, 50), Percentile(errors, 99), *std::max_element(errors.begin(), errors.end()),
                worstDrift, worstOffset, Percentile(late, 99),
                late.empty() ? 0.0 : *std::max_element(late.begin(), late.end()));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    int seconds = 60;
    int periodMs = 2000;
    int drills = 1;
    bool quietOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--period") && i + 1 < argc)
            periodMs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--drills") && i + 1 < argc)
            drills = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--quiet-only"))
            quietOnly = true;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());

    std::printf("Problem ticks of %d drill(s) of %d s at %d ms, platform %s, %u cores\n", drills, seconds, periodMs,
                qPrintable(QGuiApplication::platformName()), cores);
    std::printf("%-18s %5s %6s %8s %8s %8s %9s %9s %9s %9s\n", "run", "busy", "ticks", "err p50", "err p99", "err max",
                "drift", "|off| max", "floor p99", "floor max");
    std::printf("%-18s %5s %6s %8s %8s %8s %9s %9s %9s %9s\n", "", "cores", "", "ms", "ms", "ms", "ms", "ms", "ms",
                "ms");
    RunDrills("quiet", seconds, periodMs, drills, 0);
    if (!quietOnly) {
        RunDrills("other cores busy", seconds, periodMs, drills, cores - 1);
        RunDrills("every core busy", seconds, periodMs, drills, cores);
    }
    return 0;
}
