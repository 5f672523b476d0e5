#include "synthesizer.h"

#include <dlfcn.h>
#include <fluidsynth.h>

namespace tabulox::sound {

namespace {

// The drill's tune needs a fraction of the default 256 voices; each voice costs memory.
constexpr int kPolyphony = 64;
// The default of 0.2 leaves the General MIDI tune far below the cheer and other programs; this
// puts its loudest passages near -10 dBFS, with room for the sound font's loudest notes.
constexpr double kGain = 0.5;

// FluidSynth reads the samples of a sound font with OpenMP tasks, and OpenMP keeps the pool of
// threads it starts for them (one per core) for the rest of the run, idle. One thread does the
// reading here: the setting holds for parallel regions started from this thread only.
void ReadSamplesOnThisThreadOnly() {
    using SetThreads = void (*)(int);
    if (auto set = reinterpret_cast<SetThreads>(::dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}

}  // namespace

Synthesizer::~Synthesizer() {
    Stop();
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
}

bool Synthesizer::Load(const std::string& soundFont, std::string& error) {
    if (synth_ != nullptr) return true;
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) {
        error = "no synthesizer settings";
        return false;
    }
    fluid_settings_setnum(settings_, "synth.sample-rate", kRate);
    // One core: no rendering threads, and no pool of helper threads sitting idle for the run.
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    fluid_settings_setint(settings_, "synth.polyphony", kPolyphony);
    fluid_settings_setnum(settings_, "synth.gain", kGain);
    // The samples are paged like any other memory: a drill's tune needs no locked pages, and a
    // user's lock limit may well be smaller than the font.
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    // The player advances with the samples rendered, so it needs no timer thread.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) {
        error = "no synthesizer";
        delete_fluid_settings(settings_);
        settings_ = nullptr;
        return false;
    }
    ReadSamplesOnThisThreadOnly();
    if (fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
        error = "cannot load the sound font " + soundFont;
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
        synth_ = nullptr;
        settings_ = nullptr;
        return false;
    }
    return true;
}

bool Synthesizer::Start(const std::vector<std::uint8_t>& midi, std::string& error) {
    Stop();
    if (synth_ == nullptr) {
        error = "no synthesizer";
        return false;
    }
    fluid_synth_system_reset(synth_);
    player_ = new_fluid_player(synth_);
    if (player_ == nullptr) {
        error = "no MIDI player";
        return false;
    }
    // The player takes a copy of the file.
    if (fluid_player_add_mem(player_, midi.data(), midi.size()) != FLUID_OK || fluid_player_play(player_) != FLUID_OK) {
        error = "the tune cannot be played";
        Stop();
        return false;
    }
    ended_ = false;
    return true;
}

void Synthesizer::Stop() {
    if (player_ != nullptr) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    if (synth_ != nullptr) fluid_synth_system_reset(synth_);
    ended_ = false;
}

bool Synthesizer::Render(std::int16_t* out, int frames) {
    fluid_synth_write_s16(synth_, frames, out, 0, 2, out, 1, 2);
    if (player_ == nullptr || ended_.load(std::memory_order_relaxed)) return false;
    if (fluid_player_get_status(player_) != FLUID_PLAYER_DONE) return false;
    ended_ = true;
    return true;
}

}  // namespace tabulox::sound
