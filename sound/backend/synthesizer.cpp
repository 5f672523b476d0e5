#include "synthesizer.h"

#include <dlfcn.h>
#include <fluidsynth.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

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

constexpr int kChannels = 16;
constexpr int kDrumChannel = 9;

// FluidSynth reads the sound font through these: the font as the real file has it, or, while
// Synthesizer::LoadFont reads a trimmed one on this thread, that. FluidSynth opens the file again
// for each preset's samples later on; the samples are where the real file has them, so those
// reads go to the real file.
struct FontLoad {
    const std::string* Path = nullptr;
    const TrimmedSoundFont* Trimmed = nullptr;
};
thread_local FontLoad currentLoad;

struct FontFile {
    std::FILE* File = nullptr;
    std::unique_ptr<TrimmedSoundFont> Trimmed;  // none: the real file as it is
    std::uint64_t Size = 0;
    std::uint64_t At = 0;

    bool ReadReal(std::uint64_t offset, std::size_t bytes, std::uint8_t* out) const {
        return ::fseeko(File, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(out, 1, bytes, File) == bytes;
    }
};

void* OpenFont(const char* filename) {
    std::FILE* file = std::fopen(filename, "rb");
    if (file == nullptr) return nullptr;
    auto font = std::make_unique<FontFile>();
    font->File = file;
    if (currentLoad.Trimmed != nullptr && *currentLoad.Path == filename) {
        font->Trimmed = std::make_unique<TrimmedSoundFont>(*currentLoad.Trimmed);
        font->Size = font->Trimmed->Size();
    } else if (::fseeko(file, 0, SEEK_END) == 0 && ::ftello(file) >= 0) {
        font->Size = static_cast<std::uint64_t>(::ftello(file));
    } else {
        std::fclose(file);
        return nullptr;
    }
    return font.release();
}

int ReadFont(void* buffer, fluid_long_long_t count, void* handle) {
    auto& font = *static_cast<FontFile*>(handle);
    if (count < 0 || static_cast<std::uint64_t>(count) > font.Size - font.At) return FLUID_FAILED;
    const auto bytes = static_cast<std::size_t>(count);
    auto* out = static_cast<std::uint8_t*>(buffer);
    const bool read = font.Trimmed ? ReadTrimmed(
                                         *font.Trimmed,
                                         [&font](std::uint64_t offset, std::size_t n, std::uint8_t* to) {
                                             return font.ReadReal(offset, n, to);
                                         },
                                         font.At, bytes, out)
                                   : font.ReadReal(font.At, bytes, out);
    if (!read) return FLUID_FAILED;
    font.At += bytes;
    return FLUID_OK;
}

int SeekFont(void* handle, fluid_long_long_t offset, int origin) {
    auto& font = *static_cast<FontFile*>(handle);
    fluid_long_long_t base = 0;
    if (origin == SEEK_CUR)
        base = static_cast<fluid_long_long_t>(font.At);
    else if (origin == SEEK_END)
        base = static_cast<fluid_long_long_t>(font.Size);
    else if (origin != SEEK_SET)
        return FLUID_FAILED;
    const fluid_long_long_t to = base + offset;
    if (to < 0 || static_cast<std::uint64_t>(to) > font.Size) return FLUID_FAILED;
    font.At = static_cast<std::uint64_t>(to);
    return FLUID_OK;
}

fluid_long_long_t TellFont(void* handle) { return static_cast<fluid_long_long_t>(static_cast<FontFile*>(handle)->At); }

int CloseFont(void* handle) {
    auto* font = static_cast<FontFile*>(handle);
    std::fclose(font->File);
    delete font;
    return FLUID_OK;
}

}  // namespace

Synthesizer::~Synthesizer() {
    Stop();
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
}

bool Synthesizer::Load(const std::string& soundFont, const std::vector<std::uint8_t>& tune, std::string& error) {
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
    // Only the samples of the instruments in use are in memory: a tune uses four or five of the
    // font's hundreds (HoldInstruments).
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    // The player advances with the samples rendered, so it needs no timer thread; Start resets
    // the synthesizer itself, before it holds the tune's instruments.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_settings_setint(settings_, "player.reset-synth", 0);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) {
        error = "no synthesizer";
        delete_fluid_settings(settings_);
        settings_ = nullptr;
        return false;
    }
    if (fluid_sfloader_t* loader = new_fluid_defsfloader(settings_)) {
        fluid_sfloader_set_callbacks(loader, OpenFont, ReadFont, SeekFont, TellFont, CloseFont);
        fluid_synth_add_sfloader(synth_, loader);  // tried before the default loader; the synthesizer's now
    }
    ReadSamplesOnThisThreadOnly();
    soundFont_ = soundFont;
    if (!LoadFont(tune.empty() ? std::nullopt : PresetsTheTuneCanSelect(tune))) {
        error = "cannot load the sound font " + soundFont;
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
        synth_ = nullptr;
        settings_ = nullptr;
        return false;
    }
    LetGoOfInstruments();
    return true;
}

bool Synthesizer::LoadFont(const std::optional<PresetSet>& presets) {
    // Only the presets the tune can select are read: a font's tables of presets, instruments and
    // zones are megabytes in FluidSynth, and a tune uses a handful of its hundreds of presets.
    // When the font cannot be trimmed, it is read whole.
    std::optional<TrimmedSoundFont> trimmed = presets ? TrimSoundFontFile(soundFont_, *presets) : std::nullopt;
    currentLoad = FontLoad{&soundFont_, trimmed ? &*trimmed : nullptr};
    fontId_ = fluid_synth_sfload(synth_, soundFont_.c_str(), 1);
    currentLoad = FontLoad{};
    presets_ = trimmed && fontId_ != FLUID_FAILED ? presets : std::nullopt;
    return fontId_ != FLUID_FAILED;
}

int Synthesizer::PresetCount() const {
    fluid_sfont_t* font = synth_ != nullptr ? fluid_synth_get_sfont_by_id(synth_, fontId_) : nullptr;
    if (font == nullptr) return 0;
    int count = 0;
    fluid_sfont_iteration_start(font);
    while (fluid_sfont_iteration_next(font) != nullptr) ++count;
    return count;
}

void Synthesizer::LetGoOfInstruments() {
    // Between tunes no channel needs an instrument, so no samples need to be in memory; and
    // reading the font leaves megabytes of freed buffers in this thread's heap. Back they go.
    for (int channel = 0; channel < kChannels; ++channel) fluid_synth_unset_program(synth_, channel);
    ::malloc_trim(0);
}

bool Synthesizer::Start(const std::vector<std::uint8_t>& midi, std::string& error) {
    Stop();
    if (synth_ == nullptr) {
        error = "no synthesizer";
        return false;
    }
    if (presets_) {
        // A tune that may select presets the font was not read with: read again, with its own.
        const std::optional<PresetSet> needed = PresetsTheTuneCanSelect(midi);
        if (!needed || !std::includes(presets_->begin(), presets_->end(), needed->begin(), needed->end())) {
            fluid_synth_sfunload(synth_, fontId_, 1);
            if (!LoadFont(needed)) {
                error = "cannot load the sound font " + soundFont_;
                return false;
            }
        }
    }
    if (fontId_ == FLUID_FAILED) {
        error = "no sound font";
        return false;
    }
    fluid_synth_system_reset(synth_);
    HoldInstruments(midi);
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

void Synthesizer::HoldInstruments(const std::vector<std::uint8_t>& midi) {
    // Each instrument of the tune is selected on a channel of its own from the top down, where
    // the tune plays nothing: its samples are read here, on the sound thread, and stay while the
    // tune's own channels change programs, instead of being read on the audio thread mid-tune.
    int channel = kChannels - 1;
    for (const auto& [bank, program] : ProgramChangesOf(midi)) {
        if (channel == kDrumChannel) --channel;
        if (channel < 0) break;
        fluid_synth_program_select(synth_, channel--, fontId_, bank, program);
    }
}

void Synthesizer::Stop() {
    if (player_ != nullptr) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    ended_ = false;
    faded_ = false;
    if (synth_ == nullptr) return;
    fluid_synth_system_reset(synth_);
    LetGoOfInstruments();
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
