// What playing the drill's tune costs on the stream's thread, from its rendering (decoded as it
// plays) and from the synthesizer (as for a tune without one): CPU per 60 s of tune in the
// program's buffers (median and 95th percentile of the runs), the resident memory a playing
// source adds, and the resident pages of the decoder's libraries once it has played.
//
//   tune_source_bench [RUNS]
#include "rendered_tune.h"
#include "synthesizer.h"

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using tabulox::sound::RenderedTune;
using tabulox::sound::Synthesizer;
using tabulox::sound::TuneSource;

double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Resident KiB of the mappings whose file name holds one of the names.
long MappedKiB(const std::vector<std::string>& names) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool counting = false;
    long kib = 0;
    while (std::getline(smaps, line)) {
        // A mapping's own line starts with its address range, "from-to", in hexadecimal.
        const std::string first = line.substr(0, line.find(' '));
        if (first.find('-') != std::string::npos && first.find_first_not_of("0123456789abcdef-") == std::string::npos) {
            counting = std::any_of(names.begin(), names.end(),
                                   [&line](const std::string& name) { return line.find(name) != std::string::npos; });
        } else if (counting && line.rfind("Rss:", 0) == 0) {
            kib += std::stol(line.substr(4));
        }
    }
    return kib;
}

struct Figures {
    double Median = 0, P95 = 0;
    long AddedKiB = 0;
};

// Plays a fresh source to its fade, runs times.
Figures Measure(const std::function<std::unique_ptr<TuneSource>()>& make, int runs) {
    std::vector<double> perMinute;
    std::vector<std::int16_t> buffer(2 * TuneSource::kBufferFrames);
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        const long before = ResidentKiB();
        std::unique_ptr<TuneSource> source = make();
        if (!source) std::exit(1);
        const double start = ThreadCpuSeconds();
        long frames = 0, peakKiB = 0;
        while (!source->Faded() && frames < 10L * 60 * TuneSource::kRate) {
            source->Render(buffer.data(), TuneSource::kBufferFrames);
            frames += TuneSource::kBufferFrames;
            if (frames % (10 * TuneSource::kRate) == 0) peakKiB = std::max(peakKiB, ResidentKiB());
        }
        perMinute.push_back((ThreadCpuSeconds() - start) * 60.0 * TuneSource::kRate / static_cast<double>(frames));
        if (run == 0) figures.AddedKiB = peakKiB - before;
    }
    std::sort(perMinute.begin(), perMinute.end());
    figures.Median = perMinute[perMinute.size() / 2];
    figures.P95 = perMinute[std::min(perMinute.size() - 1, perMinute.size() * 95 / 100)];
    return figures;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::ifstream in(TABULOX_DATA_DIR "/mult.mid", std::ios::binary);
    const std::vector<std::uint8_t> tune{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string rendering = TABULOX_RENDERED_TUNE;

    const Figures decoded = Measure(
        [&] {
            std::string error;
            std::unique_ptr<TuneSource> source = RenderedTune::Open(rendering, tune, error);
            if (!source) std::fprintf(stderr, "tune_source_bench: %s\n", error.c_str());
            return source;
        },
        runs);
    std::printf("rendering  CPU per 60 s of tune: median %.3f s, p95 %.3f s; resident +%ld KiB while it plays\n",
                decoded.Median, decoded.P95, decoded.AddedKiB);
    std::printf("           the decoder's libraries (libvorbisfile, libvorbis, libogg) resident: %ld KiB\n",
                MappedKiB({"libvorbisfile", "libvorbis.so", "libogg"}));

    const Figures synthesized = Measure(
        [&] {
            auto synthesizer = std::make_unique<Synthesizer>();
            std::string error;
            if (!synthesizer->Load({TABULOX_DATA_DIR "/mult.sf2", ""}, tune, error) ||
                !synthesizer->Start(tune, error)) {
                std::fprintf(stderr, "tune_source_bench: %s\n", error.c_str());
                return std::unique_ptr<TuneSource>();
            }
            return std::unique_ptr<TuneSource>(std::move(synthesizer));
        },
        runs);
    std::printf("synthesis  CPU per 60 s of tune: median %.3f s, p95 %.3f s; resident +%ld KiB while it plays\n",
                synthesized.Median, synthesized.P95, synthesized.AddedKiB);
    std::printf("           FluidSynth's libraries resident: %ld KiB\n", MappedKiB({"libfluidsynth"}));
    return 0;
}
