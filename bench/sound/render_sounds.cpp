// Renders the drill's two sounds as the program plays them (the sound thread, the tune's
// rendering beside it or else the synthesizer, the audio streams) into files, through SDL's disk
// driver, and prints the level of each: the cheer is meant to stand within 6 dB of the music. The
// files are raw 16-bit stereo at 44.1 kHz,
// ready for sox:
//
//   render_sounds OUT_FOLDER
//   sox -t raw -r 44100 -e signed -b 16 -c 2 OUT_FOLDER/music.raw music.wav
//   sox music.wav -n spectrogram -o music.png
#include "background_audio.h"
#include "drill_run.h"
#include "drill_sounds.h"
#include "sdl_backend.h"
#include "synthesizer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Level {
    double Seconds = 0, Peak = 0, Rms = 0;
};

// Over the audible part only (above -60 dBFS), so leading and trailing silence do not count.
Level Measure(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::int16_t> values;
    std::int16_t value = 0;
    while (file.read(reinterpret_cast<char*>(&value), sizeof value)) values.push_back(value);
    std::size_t first = values.size(), last = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (std::abs(values[i] / 32768.0) > 0.001) {
            first = std::min(first, i);
            last = i;
        }
    }
    Level level;
    if (first > last) return level;
    double sum = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const double v = values[i] / 32768.0;
        sum += v * v;
        level.Peak = std::max(level.Peak, std::abs(v));
    }
    level.Rms = std::sqrt(sum / static_cast<double>(last - first + 1));
    level.Seconds = static_cast<double>(last - first) / 2 / 44100.0;
    return level;
}

double Db(double value) { return 20.0 * std::log10(std::max(value, 1e-9)); }

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_sounds OUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    std::filesystem::create_directories(out);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);  // as fast as the machine renders

    auto output = std::make_unique<tabulox::sound::BackgroundAudio>([](const tabulox::sound::BackendHooks& hooks) {
        return std::make_unique<tabulox::sound::SdlBackend>(hooks, [](const tabulox::sound::BackendHooks& made) {
            return std::make_unique<tabulox::sound::Synthesizer>(made.Debug);
        });
    });
    tabulox::sound::BackgroundAudio& audio = *output;
    tabulox::DrillSounds sounds(TABULOX_DATA_DIR, std::move(output));
    std::filesystem::current_path(TABULOX_DATA_DIR);

    // The disk driver opens its file as each stream opens.
    ::setenv("SDL_DISKAUDIOFILE", (out / "music.raw").c_str(), 1);
    sounds.PlayMusic(tabulox::DrillRun::kMusicFile);
    while (sounds.Music().State() != tabulox::sound::DeviceState::Finished) std::this_thread::sleep_for(20ms);
    audio.WaitUntilIdle(5s);
    while (audio.OpenStreams() != 0) std::this_thread::sleep_for(20ms);  // the last notes die away
    sounds.StopMusic();
    audio.WaitUntilIdle(5s);

    ::setenv("SDL_DISKAUDIOFILE", (out / "cheer.raw").c_str(), 1);
    sounds.PlayCheer();
    while (audio.Playing()) std::this_thread::sleep_for(20ms);
    audio.WaitUntilIdle(5s);

    const Level music = Measure((out / "music.raw").string());
    const Level cheer = Measure((out / "cheer.raw").string());
    std::printf("%-6s %8s %10s %10s\n", "sound", "seconds", "peak dBFS", "RMS dBFS");
    std::printf("%-6s %8.2f %10.1f %10.1f\n", "music", music.Seconds, Db(music.Peak), Db(music.Rms));
    std::printf("%-6s %8.2f %10.1f %10.1f\n", "cheer", cheer.Seconds, Db(cheer.Peak), Db(cheer.Rms));
    std::printf("cheer RMS above the music's: %.1f dB\n", Db(cheer.Rms) - Db(music.Rms));
    return 0;
}
