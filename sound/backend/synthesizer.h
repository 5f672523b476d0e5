#pragma once

#include "tune_presets.h"
#include "tune_source.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace tabulox::sound {

// The program's one FluidSynth synthesizer with a General MIDI sound font, and the MIDI player
// of the tune playing on it. It makes no threads: no audio driver of its own, one core, and the
// player timed by the samples rendered, so it runs only inside Render.
//
// A font is loaded whole, its samples included, and its file is not read again: whatever happens
// to the file afterwards (removed, cut short, replaced by an upgrade), the tune sounds the same.
//
// Load, Start and Stop are called on the sound thread while no stream renders; Render on the audio
// stream's thread; Ended anywhere. The program has it from the synthesizer module, made only for a
// tune the build did not render (tools: render_tune renders the drill's tune through it).
class Synthesizer final : public TuneSynthesizer {
public:
    // FluidSynth's messages go to debug (none when empty) rather than to the terminal.
    explicit Synthesizer(std::function<void(const std::string&)> debug = {});
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;
    ~Synthesizer() override;

    // Makes the synthesizer and, with the MIDI file of the tune to be played in tune, loads its
    // font: the tune's own when it holds every preset the tune can select, else the whole one.
    // False (and a reason in error) when there is no synthesizer, or no font for the tune.
    bool Load(const SoundFonts& fonts, const std::vector<std::uint8_t>& tune, std::string& error) override;
    bool Loaded() const { return synth_ != nullptr; }

    // A new player for the MIDI file in midi, at its beginning; the synthesizer is reset first, so
    // nothing of an earlier tune is heard. A tune the loaded font cannot serve has the whole font
    // loaded first.
    bool Start(const std::vector<std::uint8_t>& midi, std::string& error) override;
    // Drops the player; the synthesizer is silent afterwards.
    void Stop() override;
    // The player has played its last event.
    bool Ended() const override { return ended_.load(); }
    // And the last notes have died away since (kFadeFrames later): nothing more to hear.
    bool Faded() const override { return faded_.load(); }

    // Renders interleaved 16-bit stereo at kRate. True when Ended or Faded became true during
    // this buffer. When the player sees the end, and a little of how each note is timed, depends
    // on the size of the buffers: a stream asks for kBufferFrames at a time.
    bool Render(std::int16_t* out, int frames) override;

private:
    bool LoadFontFor(const std::vector<std::uint8_t>& midi, std::string& error);
    bool LoadFont(const std::string& path);

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    SoundFonts fonts_;
    std::string fontPath_;  // of the font loaded, or of the last one tried
    int fontId_ = -1;
    PresetSet presets_;  // of the font loaded
    std::atomic<bool> ended_{false};
    std::atomic<bool> faded_{false};
    int framesSinceEnd_ = 0;  // the rendering thread's
    std::function<void(const std::string&)> debug_;
};

}  // namespace tabulox::sound
