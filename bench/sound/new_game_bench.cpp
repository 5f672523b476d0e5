// What the music costs the learner. New Game opens and plays the tune before the first problem is
// drawn, so their time is on the path from F2 to the first problem: the goal is one frame, 16 ms,
// at the 95th percentile, the first New Game of a run included. And what playing the tune costs
// the machine, as a share of one core.
//
// The audio goes to SDL's disk driver writing to /dev/null, which takes it at the pace of a sound
// card; set SDL_AUDIODRIVER (and AUDIODEV) to measure on a real device instead. Each figure is the
// median and the 95th percentile of its samples, reported as counters in milliseconds.
#include "background_audio.h"
#include "drill_run.h"
#include "drill_sounds.h"
#include "program_audio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Between the start-up window and F2 a learner needs at least this long: the window shows for
// three seconds, and a key press that cuts it short is followed by the main window and then F2.
constexpr auto kStartUpToF2 = 300ms;
// Between Stop (or time-up) and the next F2.
constexpr auto kStopToF2 = 300ms;

const std::string kApplicationFolder = TABULOX_SOUNDS_DIR;

struct Sounds {
    tabulox::sound::BackgroundAudio* Audio;
    std::unique_ptr<tabulox::DrillSounds> Cues;
};

// As the program has them: the audio module from beside the program, loaded on the sound thread.
Sounds MakeSounds() {
    auto audio = tabulox::bench::ProgramAudio();
    tabulox::sound::BackgroundAudio* raw = audio.get();
    return {raw, std::make_unique<tabulox::DrillSounds>(kApplicationFolder, std::move(audio))};
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

template <typename Call>
double TimeMs(Call&& call) {
    const auto start = Clock::now();
    call();
    return Milliseconds(Clock::now() - start);
}

double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

void Report(benchmark::State& state, const std::vector<double>& samples) {
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p95_ms"] = Percentile(samples, 0.95);
    state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
    state.counters["samples"] = static_cast<double>(samples.size());
    state.SetIterationTime(Percentile(samples, 0.5) / 1000.0);
}

void PlayNewGameMusic(tabulox::DrillSounds& sounds) { sounds.PlayMusic(tabulox::DrillRun::kMusicFile); }

// The first New Game of a run: a fresh sound layer, given a head start with Preload as the start-up
// window shows, and F2 a moment later.
void BM_FirstNewGame_Preloaded(benchmark::State& state) {
    const int runs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<double> samples;
        std::vector<double> preloadCalls;
        std::vector<double> endings;
        for (int i = 0; i < runs; ++i) {
            Sounds sounds = MakeSounds();
            const auto shown = Clock::now();
            preloadCalls.push_back(TimeMs([&] { sounds.Cues->Preload(); }));
            std::this_thread::sleep_until(shown + kStartUpToF2);
            samples.push_back(TimeMs([&] { PlayNewGameMusic(*sounds.Cues); }));
            std::this_thread::sleep_for(100ms);
            // "Close Program": the music stops and the program ends, taking the sound layer along.
            endings.push_back(TimeMs([&] {
                sounds.Cues->StopMusic();
                sounds.Cues.reset();
            }));
        }
        Report(state, samples);
        // The start-up window waits for nothing but the call itself.
        state.counters["preload_call_max_ms"] = *std::max_element(preloadCalls.begin(), preloadCalls.end());
        state.counters["close_program_median_ms"] = Percentile(endings, 0.5);
        state.counters["close_program_max_ms"] = *std::max_element(endings.begin(), endings.end());
        // How long the head start takes, from Preload until the tune is ready: F2 sooner than
        // that would wait for the rest of it.
        std::vector<double> ready;
        for (int i = 0; i < 10; ++i) {
            Sounds sounds = MakeSounds();
            ready.push_back(TimeMs([&] {
                sounds.Cues->Preload();
                sounds.Audio->WaitUntilIdle(5s);
            }));
        }
        state.counters["preload_ready_median_ms"] = Percentile(ready, 0.5);
        state.counters["preload_ready_max_ms"] = *std::max_element(ready.begin(), ready.end());
    }
}
BENCHMARK(BM_FirstNewGame_Preloaded)->Arg(40)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same without Preload: the first sound loads the audio module and the synthesizer; on the
// sound thread, so the first problem need not wait for them either.
void BM_FirstNewGame_NotPreloaded(benchmark::State& state) {
    const int runs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<double> samples;
        for (int i = 0; i < runs; ++i) {
            Sounds sounds = MakeSounds();
            samples.push_back(TimeMs([&] { PlayNewGameMusic(*sounds.Cues); }));
            sounds.Cues->StopMusic();
        }
        Report(state, samples);
    }
}
BENCHMARK(BM_FirstNewGame_NotPreloaded)->Arg(20)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Later drills: New Game some time after Stop.
void BM_NewGameAfterStop(benchmark::State& state) {
    const int runs = static_cast<int>(state.range(0));
    Sounds sounds = MakeSounds();
    sounds.Cues->Preload();
    std::this_thread::sleep_for(kStartUpToF2);
    for (auto _ : state) {
        std::vector<double> samples;
        std::vector<double> stops;
        for (int i = 0; i < runs; ++i) {
            samples.push_back(TimeMs([&] { PlayNewGameMusic(*sounds.Cues); }));
            std::this_thread::sleep_for(100ms);
            stops.push_back(TimeMs([&] { sounds.Cues->StopMusic(); }));
            std::this_thread::sleep_for(kStopToF2);
        }
        Report(state, samples);
        state.counters["stop_median_ms"] = Percentile(stops, 0.5);
        state.counters["stop_p95_ms"] = Percentile(stops, 0.95);
    }
}
BENCHMARK(BM_NewGameAfterStop)->Arg(40)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// New Game during a drill: the open fails on the device already open and the tune goes on.
void BM_NewGameDuringADrill(benchmark::State& state) {
    const int runs = static_cast<int>(state.range(0));
    Sounds sounds = MakeSounds();
    PlayNewGameMusic(*sounds.Cues);
    for (auto _ : state) {
        std::vector<double> samples;
        for (int i = 0; i < runs; ++i) samples.push_back(TimeMs([&] { PlayNewGameMusic(*sounds.Cues); }));
        Report(state, samples);
    }
    sounds.Cues->StopMusic();
}
BENCHMARK(BM_NewGameDuringADrill)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Percent of one core the whole process uses over the given wall time.
double CpuShare(std::chrono::seconds wall) {
    const double before = CpuSeconds();
    std::this_thread::sleep_for(wall);
    return (CpuSeconds() - before) / static_cast<double>(wall.count()) * 100.0;
}

// Playing the tune: FluidSynth on SDL's audio thread. Measured a second after New Game; between
// drills (after Stop) is the baseline.
void BM_PlayingTheTune_CpuShare(benchmark::State& state) {
    const auto wall = std::chrono::seconds(state.range(0));
    Sounds sounds = MakeSounds();
    for (auto _ : state) {
        PlayNewGameMusic(*sounds.Cues);
        sounds.Audio->WaitUntilIdle(5s);
        std::this_thread::sleep_for(1s);
        state.counters["playing_cpu_%"] = CpuShare(wall);
        sounds.Cues->StopMusic();
        sounds.Audio->WaitUntilIdle(5s);
        state.counters["after_stop_cpu_%"] = CpuShare(wall);
        state.SetIterationTime(static_cast<double>(wall.count()));
    }
}
BENCHMARK(BM_PlayingTheTune_CpuShare)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // setenv's last argument 0: a driver chosen by whoever runs the benchmark wins.
    ::setenv("SDL_AUDIODRIVER", "disk", 0);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
