#pragma once

#include "sound_fonts.h"
#include "tune_source.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tabulox::sound {

// What the backend tells the sound thread. Changed may be called on the audio device's own
// thread, the other two on the thread that calls the backend.
struct BackendHooks {
    std::function<void()> Changed;  // a sound has reached its end: look at the *Ended() again
    std::function<void(const std::string&)> Debug;
    std::function<void(const std::string&)> Silence;  // why something will not be heard
};

// What a tune is played from: the rendering the build made of the drill's tune (empty when there
// is none), streamed as it is when the tune is the one it was rendered from; else the
// synthesizer, with these fonts.
struct TuneFiles {
    std::string Rendered;
    SoundFonts Fonts;
};

// Makes the synthesizer of the run, from the synthesizer module (FluidSynth and the libraries it
// brings), on the thread that calls it; nothing when there is none. Asked only for a tune that
// has no rendering.
using SynthesizerFactory = std::function<std::unique_ptr<TuneSynthesizer>(const BackendHooks&)>;

// The tune's streams and the audio devices: the part of the sound layer that needs the sound
// libraries. One object for the run, made and used on the sound thread only (BackgroundAudio);
// it is destroyed there as well, as that thread's last use of the libraries.
//
// No audio device is open while nothing plays: each sound opens its own stream as it starts and
// closes it as it is stopped, or once it has played out.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Gets ready to play tune, the MIDI file to be played (empty: not known yet), from files. A tune
    // its rendering was made from needs nothing more; any other has the one synthesizer of the run
    // made and the font for it loaded: about 2 ms with the tune's own font, 20 ms with the whole
    // one (bench/sound/synthesizer_load_bench). Needed once. False: no tune can be played.
    virtual bool Prepare(const TuneFiles& files, const std::vector<std::uint8_t>& tune) = 0;
    // Starts the MIDI file in midi from its beginning on a new stream, replacing any tune playing.
    virtual bool StartTune(std::vector<std::uint8_t> midi) = 0;
    // Stops the tune at once and closes its stream.
    virtual void StopTune() = 0;
    // The tune has played to its last event.
    virtual bool TuneEnded() const = 0;
    // Its last notes have died away since: StopTune then closes the stream, as nothing more is
    // to be heard.
    virtual bool TuneFaded() const = 0;

    // Starts the wave file in wave on a new stream, replacing any wave playing.
    virtual bool StartWave(std::vector<std::uint8_t> wave) = 0;
    virtual void StopWave() = 0;
    // The wave has played out, its tail of silence included; StopWave then closes its stream.
    virtual bool WaveEnded() const = 0;

    // Audio streams open now: one per sound playing.
    virtual int OpenStreams() const = 0;
};

using AudioBackendFactory = std::function<std::unique_ptr<AudioBackend>(const BackendHooks&)>;

}  // namespace tabulox::sound
