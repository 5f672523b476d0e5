#pragma once

#include "sound_font_trim.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace tabulox::sound {

// The program's one FluidSynth synthesizer with its General MIDI sound font, loaded once, and the
// MIDI player of the tune playing on it. It makes no threads: no audio driver of its own, one
// core, and the player timed by the samples rendered, so it runs only inside Render.
//
// Load, Start and Stop are called on the sound thread while no stream renders; Render on the audio
// stream's thread; Ended anywhere.
class Synthesizer {
public:
    static constexpr int kRate = 44100;
    // How long the last notes may ring after the tune's last event.
    static constexpr int kFadeFrames = kRate;

    Synthesizer() = default;
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;
    ~Synthesizer();

    // Reads the sound font; false (and a reason in error) when it can't. With the MIDI file of the
    // tune to be played in tune, only the presets it can select are read (the samples stay in
    // the file either way); a later tune that needs others has the font read again.
    bool Load(const std::string& soundFont, const std::vector<std::uint8_t>& tune, std::string& error);
    bool Loaded() const { return synth_ != nullptr; }

    // A new player for the MIDI file in midi, at its beginning; the synthesizer is reset first, so
    // nothing of an earlier tune is heard.
    bool Start(const std::vector<std::uint8_t>& midi, std::string& error);
    // Drops the player; the synthesizer is silent afterwards.
    void Stop();
    // The player has played its last event.
    bool Ended() const { return ended_.load(); }
    // And the last notes have died away since (kFadeFrames later): nothing more to hear.
    bool Faded() const { return faded_.load(); }

    // Renders interleaved 16-bit stereo at kRate. True when Ended or Faded became true during
    // this buffer.
    bool Render(std::int16_t* out, int frames);

    // The presets of the font as loaded.
    int PresetCount() const;

private:
    void HoldInstruments(const std::vector<std::uint8_t>& midi);
    void LetGoOfInstruments();
    bool LoadFont(const std::optional<PresetSet>& presets);

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    std::string soundFont_;
    int fontId_ = -1;
    std::optional<PresetSet> presets_;  // those read, when not the whole font
    std::atomic<bool> ended_{false};
    std::atomic<bool> faded_{false};
    int framesSinceEnd_ = 0;  // the rendering thread's
};

}  // namespace tabulox::sound
