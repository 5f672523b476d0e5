#include "synthesizer.h"

#include "regular_file.h"

#include <dlfcn.h>
#include <fluidsynth.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace tabulox::sound {

namespace {

// FluidSynth reports from any thread through one handler for the process.
std::atomic<const std::function<void(const std::string&)>*> messageSink{nullptr};

void FluidToLog(int, const char* message, void*) {
    const auto* debug = messageSink.load();
    if (debug != nullptr && *debug) (*debug)(std::string("FluidSynth: ") + message);
}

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

bool Holds(const PresetSet& presets, const PresetSet& needed) {
    return std::includes(presets.begin(), presets.end(), needed.begin(), needed.end());
}

}  // namespace

Synthesizer::Synthesizer(std::function<void(const std::string&)> debug) : debug_(std::move(debug)) {
    // The library prints its complaints on the terminal unless told otherwise.
    if (!debug_) return;
    messageSink = &debug_;
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, FluidToLog, nullptr);
}

Synthesizer::~Synthesizer() {
    Stop();
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
    const auto* mine = &debug_;
    messageSink.compare_exchange_strong(mine, nullptr);
}

bool Synthesizer::Load(const SoundFonts& fonts, const std::vector<std::uint8_t>& tune, std::string& error) {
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
    // Every sample is read as the font loads, never later from a file that may have changed.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 0);
    // The player advances with the samples rendered, so it needs no timer thread; Start resets
    // the synthesizer itself.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_settings_setint(settings_, "player.reset-synth", 0);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) {
        error = "no synthesizer";
        delete_fluid_settings(settings_);
        settings_ = nullptr;
        return false;
    }
    ReadSamplesOnThisThreadOnly();
    fonts_ = fonts;
    return tune.empty() || LoadFontFor(tune, error);
}

bool Synthesizer::LoadFontFor(const std::vector<std::uint8_t>& midi, std::string& error) {
    // A tune the loaded font serves keeps it; the whole font serves every tune.
    const std::optional<PresetSet> needed = PresetsTheTuneCanSelect(midi);
    const bool whole = fontId_ != FLUID_FAILED && fontPath_ == fonts_.Whole;
    if (fontId_ != FLUID_FAILED && (whole || (needed && Holds(presets_, *needed)))) return true;
    // The tune's own font, tried once: a font FluidSynth refuses, or one without the tune's
    // presets (a tune put in place of the drill's), leaves the whole font to play it.
    if (needed && !fonts_.OfTheTune.empty() && fontPath_ != fonts_.OfTheTune && LoadFont(fonts_.OfTheTune) &&
        Holds(presets_, *needed))
        return true;
    if (!fonts_.Whole.empty() && !whole && LoadFont(fonts_.Whole)) return true;
    error = "no sound font for the tune:";
    for (const std::string* font : {&fonts_.OfTheTune, &fonts_.Whole})
        if (!font->empty()) error += " " + *font + " cannot be loaded;";
    error.pop_back();
    return false;
}

bool Synthesizer::LoadFont(const std::string& path) {
    if (fontId_ != FLUID_FAILED) fluid_synth_sfunload(synth_, fontId_, 1);
    fontPath_ = path;
    presets_.clear();
    // FluidSynth opens the font by its name, as a file that blocks: what lies there now must be a
    // regular file, or it is not handed over at all (a FIFO would hold the sound thread for good).
    const RegularFile file = RegularFile::Open(path);
    fontId_ = file ? fluid_synth_sfload(synth_, path.c_str(), 1) : FLUID_FAILED;
    if (fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth_, fontId_)) {
        fluid_sfont_iteration_start(font);
        while (fluid_preset_t* preset = fluid_sfont_iteration_next(font))
            presets_.emplace(fluid_preset_get_banknum(preset), fluid_preset_get_num(preset));
    }
    // Reading a font leaves megabytes of freed buffers in this thread's heap: back they go.
    ::malloc_trim(0);
    return fontId_ != FLUID_FAILED;
}

bool Synthesizer::Start(const std::vector<std::uint8_t>& midi, std::string& error) {
    Stop();
    if (synth_ == nullptr) {
        error = "no synthesizer";
        return false;
    }
    if (!LoadFontFor(midi, error)) return false;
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
    faded_ = false;
    framesSinceEnd_ = 0;
    return true;
}

void Synthesizer::Stop() {
    if (player_ != nullptr) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    ended_ = false;
    faded_ = false;
    if (synth_ != nullptr) fluid_synth_system_reset(synth_);
}

bool Synthesizer::Render(std::int16_t* out, int frames) {
    fluid_synth_write_s16(synth_, frames, out, 0, 2, out, 1, 2);
    if (player_ == nullptr || faded_.load(std::memory_order_relaxed)) return false;
    if (ended_.load(std::memory_order_relaxed)) {
        framesSinceEnd_ += frames;
        if (framesSinceEnd_ < kFadeFrames) return false;
        faded_ = true;
        return true;
    }
    if (fluid_player_get_status(player_) != FLUID_PLAYER_DONE) return false;
    ended_ = true;
    return true;
}

}  // namespace tabulox::sound
