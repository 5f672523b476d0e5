// Renders the drill's tune through the program's Synthesizer, with its own sound font, from its
// start until its last notes have died away, into the file the audio module streams it from:
//
//   render_tune TUNE.mid TUNE.sf2 OUT.wav
//
// Run by the build; what it writes is under the font's licence, as the font is.
#include "rendered_tune.h"
#include "synthesizer.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    using tabulox::sound::RenderedTune;
    using tabulox::sound::Synthesizer;
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_tune TUNE.mid TUNE.sf2 OUT.wav\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> midi{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Synthesizer synthesizer([](const std::string& text) { std::fprintf(stderr, "render_tune: %s\n", text.c_str()); });
    std::string error;
    // The tune's own font only: a tune it cannot serve is no tune to render.
    if (midi.empty() || !synthesizer.Load({argv[2], ""}, midi, error) || !synthesizer.Start(midi, error)) {
        std::fprintf(stderr, "render_tune: %s: %s\n", argv[1], error.empty() ? "no tune" : error.c_str());
        return 1;
    }
    constexpr int kMostFrames = 10 * 60 * Synthesizer::kRate;
    std::vector<std::int16_t> samples;
    // In a stream's buffers, as the program renders it.
    std::vector<std::int16_t> block(2 * RenderedTune::kBufferFrames);
    std::uint32_t endedFrame = 0;
    int frames = 0;
    while (!synthesizer.Faded() && frames < kMostFrames) {
        synthesizer.Render(block.data(), RenderedTune::kBufferFrames);
        frames += RenderedTune::kBufferFrames;
        samples.insert(samples.end(), block.begin(), block.end());
        if (synthesizer.Ended() && endedFrame == 0) endedFrame = static_cast<std::uint32_t>(frames);
    }
    if (!synthesizer.Faded()) {
        std::fprintf(stderr, "render_tune: %s plays for more than ten minutes\n", argv[1]);
        return 1;
    }
    if (!RenderedTune::Write(argv[3], midi, endedFrame, samples, error)) {
        std::fprintf(stderr, "render_tune: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
