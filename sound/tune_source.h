#pragma once

#include "sound_fonts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tabulox::sound {

// What an audio stream plays a tune from: interleaved 16-bit stereo at kRate, rendered buffer by
// buffer on the stream's thread, with the moments the tune's last event is played (Ended) and its
// last notes have died away (Faded) counted in the frames rendered.
class TuneSource {
public:
    static constexpr int kRate = 44100;
    // How long the last notes may ring after the tune's last event.
    static constexpr int kFadeFrames = kRate;
    // Frames an audio stream asks for at a time: 100 ms. Background music and a cheer need no low
    // latency, and the audio thread and the sound server wake the less often.
    static constexpr int kBufferFrames = kRate / 10;

    virtual ~TuneSource() = default;

    // Silent from now on; Ended and Faded are false again.
    virtual void Stop() = 0;
    virtual bool Ended() const = 0;
    virtual bool Faded() const = 0;
    // Fills out with frames frames. True when Ended or Faded became true during this buffer.
    virtual bool Render(std::int16_t* out, int frames) = 0;
};

// A synthesizer that plays MIDI files with a General MIDI sound font (the synthesizer module's).
class TuneSynthesizer : public TuneSource {
public:
    // Makes the synthesizer and, with the MIDI file of the tune to be played in tune, loads its
    // font. False (and a reason in error) when there is no synthesizer, or no font for the tune.
    virtual bool Load(const SoundFonts& fonts, const std::vector<std::uint8_t>& tune, std::string& error) = 0;
    // Starts the MIDI file in midi from its beginning, with nothing of an earlier tune heard.
    virtual bool Start(const std::vector<std::uint8_t>& midi, std::string& error) = 0;
};

}  // namespace tabulox::sound
