// What loading the synthesizer costs, with the tune's own sound font and with the whole font: the
// time Load takes (median and 95th percentile of 30 loads) and the resident memory the
// synthesizer adds once loaded and playing the drill's tune (each measured in a process of its
// own, so that no earlier load's freed memory is reused).
//
//   synthesizer_load_bench            both fonts
//   synthesizer_load_bench own|whole  one
#include "sound_font.h"
#include "synthesizer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tabulox::sound::SoundFonts;
using tabulox::sound::Synthesizer;

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

int Measure(const SoundFonts& fonts, const char* name) {
    std::ifstream in(TABULOX_DATA_DIR "/mult.mid", std::ios::binary);
    const std::vector<std::uint8_t> tune{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> buffer(2 * 2048);
    std::string error;

    // Memory first, in this fresh process: the synthesizer loaded, and a second of the tune.
    const long before = ResidentKiB();
    {
        Synthesizer synthesizer;
        if (!synthesizer.Load(fonts, tune, error) || !synthesizer.Start(tune, error)) {
            std::fprintf(stderr, "%s: %s\n", name, error.c_str());
            return 1;
        }
        for (int i = 0; i < Synthesizer::kRate / 2048; ++i) synthesizer.Render(buffer.data(), 2048);
        const long loaded = ResidentKiB();
        std::printf("%-6s memory: +%.1f MB resident once loaded and playing\n", name,
                    static_cast<double>(loaded - before) / 1024.0);
    }

    std::vector<double> ms;
    for (int i = 0; i < 30; ++i) {
        Synthesizer synthesizer;
        const auto start = std::chrono::steady_clock::now();
        if (!synthesizer.Load(fonts, tune, error) || !synthesizer.Start(tune, error)) return 1;
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-6s load and start: median %.1f ms, p95 %.1f ms\n", name, ms[ms.size() / 2],
                ms[ms.size() * 95 / 100]);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string whole = tabulox::sound::SoundFontChoice::ForTheTune().value_or("");
    if (argc == 2 && std::strcmp(argv[1], "own") == 0) return Measure({TABULOX_DATA_DIR "/mult.sf2", ""}, "own");
    if (argc == 2 && std::strcmp(argv[1], "whole") == 0) return Measure({"", whole}, "whole");
    if (argc != 1) {
        std::fprintf(stderr, "usage: synthesizer_load_bench [own|whole]\n");
        return 2;
    }
    const std::string self = "'" + std::string(argv[0]) + "'";
    return std::system((self + " own").c_str()) != 0 || std::system((self + " whole").c_str()) != 0;
}
