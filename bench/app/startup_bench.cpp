// Start-up: the time from process start to the first drawing of the start-up window, and the peak
// memory until then, side by side in one run with a minimal Qt Widgets window. The two programs
// start in turn, several times each, on one virtual X display that this bench starts unless
// DISPLAY is set.
//
//   startup_bench [--runs N]
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Each start spawns a program with its standard error on a pipe, takes the time when the awaited
// text arrives, then kills the process and reads its peak memory as it is reaped. The main
// function settles the display first, since every start is given its name, and gathers samples per
// program before it prints anything. An Xvfb started here must outlive the last start, so it is
// stopped only after the longer memory runs.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The time runs from just before the spawn to the marker's arrival; the peak is ru_maxrss, which
// Linux gives in kilobytes.
struct Sample {
    double Ms = 0.0;
    long PeakKb = 0;
};

std::vector<std::string> Environment(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Inherited entries are dropped because a lookup finds the first match, so an old value
        // would hide the one appended below.
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_LOGGING_RULES=", 0) == 0) continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_LOGGING_RULES=tabulox.windows.splash.info=true");
    env.push_back("SDL_AUDIODRIVER=dummy");
    return env;
}

// Starts `program`, waits until it writes `marker` to its standard error and then `linger`
// milliseconds more, then ends it.
std::optional<Sample> StartOnce(const char* program, const char* marker, const std::string& display, int linger = 0) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the program; only the copy made on its standard
    // error survives the exec.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env = Environment(display);
    std::vector<char*> envp;
    // These pointers lead into the strings of env, which must stay alive and unchanged until the
    // spawn has returned.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, read would never report end of file when the program exits without
    // writing the marker.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }

    std::string seen;
    std::optional<Clock::time_point> shown;
    while (!shown) {
        pollfd fd{pipeFds[0], POLLIN, 0};
        // The ten seconds limit each wait for output, not the whole start: any output begins a new
        // wait.
        if (poll(&fd, 1, 10000) <= 0) break;
        char buffer[4096];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        // Output is gathered because the marker may arrive split over two reads.
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find(marker) != std::string::npos) shown = Clock::now();
    }
    // The time is already taken, so lingering can raise only the peak memory.
    if (shown && linger > 0) usleep(static_cast<useconds_t>(linger) * 1000U);
    close(pipeFds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    // Reaps the child on failure too, and yields the usage of this one process rather than a
    // maximum over all children so far.
    wait4(pid, &status, 0, &usage);
    if (!shown) return std::nullopt;
    return Sample{std::chrono::duration<double, std::milli>(*shown - start).count(), usage.ru_maxrss};
}

// Starts Xvfb on a free display; returns its process id and display name.
std::optional<std::pair<pid_t, std::string>> StartXvfb() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Matches "-displayfd 3" below: Xvfb picks a free display and writes its number to descriptor
    // 3.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"), const_cast<char*>("3"),
                    const_cast<char*>("-screen"),   const_cast<char*>("0"),          const_cast<char*>("1280x1024x24"),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),        nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) return std::nullopt;
    // Reading up to the newline also waits until the server is ready; "99" becomes ":99". If Xvfb
    // exits first, the read ends and the number stays empty.
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (number.empty()) return std::nullopt;
    return std::make_pair(pid, ":" + number);
}

// For an even count this is the upper of the middle two: of 1, 2, 3, 4 it gives 3.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Nearest rank, rounded up: 100 samples give index 94, and 15 give (1425 + 99) / 100 - 1 = 14.
// Below 20 samples it is therefore the largest.
double Percentile95(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, (v.size() * 95 + 99) / 100 - 1)];
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 15;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atoi(argv[++i]);

    std::string display;
    // Stays 0 when the display was already there, so that the end stops only a server started
    // here.
    pid_t xvfb = 0;
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        display = d;
    } else {
        const auto started = StartXvfb();
        if (!started) {
            std::fprintf(stderr, "startup_bench: cannot start Xvfb\n");
            return 1;
        }
        xvfb = started->first;
        display = started->second;
    }

    struct Program {
        const char* Label;
        const char* Path;
        const char* Marker;
        std::vector<double> Ms;
        std::vector<double> PeakMb;
    };
    // The order matters: the comparison at the end takes entry 0 as the baseline.
    Program programs[] = {
        {"minimal Qt window", TABULOX_MINIMAL_WINDOW, "minimal window shown", {}, {}},
        {"tabulox start-up window", TABULOX_PROGRAM, "start-up window shown", {}, {}},
    };
    // One start of each to warm the disk cache, then the measured starts, in turn.
    for (Program& p : programs) StartOnce(p.Path, p.Marker, display);
    for (int run = 0; run < runs; ++run) {
        for (Program& p : programs) {
            const std::optional<Sample> s = StartOnce(p.Path, p.Marker, display);
            if (!s) {
                std::fprintf(stderr, "startup_bench: %s did not show its window\n", p.Label);
                // A failed start adds neither time nor memory, so the two lists stay the same
                // length.
                continue;
            }
            p.Ms.push_back(s->Ms);
            p.PeakMb.push_back(static_cast<double>(s->PeakKb) / 1024.0);
        }
    }
    // For comparison: the program's peak once the main window is up and the tune is loaded.
    std::vector<double> settledMb;
    for (int run = 0; run < 3; ++run)
        if (const auto s = StartOnce(TABULOX_PROGRAM, "start-up window shown", display, 4000))
            settledMb.push_back(static_cast<double>(s->PeakKb) / 1024.0);
    if (xvfb) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }

    std::printf("Start-up to the first drawing of the window, %d starts each, display %s\n", runs, display.c_str());
    std::printf("%-26s %10s %10s %10s %10s %14s\n", "program", "median ms", "p95 ms", "min ms", "max ms",
                "peak RSS MB");
    for (const Program& p : programs) {
        // Without samples, min_element would return the end iterator, which must not be
        // dereferenced.
        if (p.Ms.empty()) continue;
        std::printf("%-26s %10.1f %10.1f %10.1f %10.1f %14.1f\n", p.Label, Median(p.Ms), Percentile95(p.Ms),
                    *std::min_element(p.Ms.begin(), p.Ms.end()), *std::max_element(p.Ms.begin(), p.Ms.end()),
                    Median(p.PeakMb));
    }
    // Both need samples, as the median of none is 0 and would become the divisor.
    if (!programs[0].Ms.empty() && !programs[1].Ms.empty()) {
        std::printf("time ratio: median %.2f, p95 %.2f   peak memory above the minimal window: %.1f MB\n",
                    Median(programs[1].Ms) / Median(programs[0].Ms),
                    Percentile95(programs[1].Ms) / Percentile95(programs[0].Ms),
                    Median(programs[1].PeakMb) - Median(programs[0].PeakMb));
    }
    if (!settledMb.empty())
        std::printf("tabulox 4 s after the start-up window (main window up, tune loaded): peak RSS %.1f MB\n",
                    Median(settledMb));
    return 0;
}
