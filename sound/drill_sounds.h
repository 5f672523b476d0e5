// The sound layer: the drill's background music and its cheer.
//
// DrillSounds is what the drill engine calls (SoundCues). The music goes to a MusicDevice, which
// opens the tune on the sequencer, plays it and closes it; the cheer to WaveOut, by path and
// flags. Those two keep the only state the sounds have; the drill keeps none and looks at no
// result, so a missing file or audio device is simply silence. Underneath, an AudioOutput does the
// playing: in the program a BackgroundAudio, whose sound thread loads the audio module (SDL2) at
// the first sound and opens an audio stream only while a sound plays; fakes in the tests. main.cpp
// creates one DrillSounds for the run; the tests and the benchmarks may give it a head start with
// Preload.
#pragma once

#include "audio_output.h"
#include "music_device.h"
#include "sound_cues.h"
#include "wave_out.h"

#include <memory>
#include <string>

namespace tabulox {

class DrillSounds final : public SoundCues {
public:
    static constexpr const char* kCheerFile = "yea.wav";
    static constexpr unsigned kCheerFlags = sound::WaveOut::kAsync | sound::WaveOut::kNoDefault;

    // The program's sounds, played through output (in the program a BackgroundAudio on the audio
    // module). applicationFolder is the program's data folder, where the cheer is looked for, and
    // a bare music file name after the current folder.
    DrillSounds(std::string applicationFolder, std::unique_ptr<sound::AudioOutput> output);
    DrillSounds(const DrillSounds&) = delete;
    DrillSounds& operator=(const DrillSounds&) = delete;
    // Closes the music if it is still open, then the audio output.
    ~DrillSounds() override;

    // Starts loading the audio module and getting New Game's tune ready in the background, so
    // that it starts at once. Returns at once, and opens no audio device.
    void Preload();

    void PlayMusic(const std::string& fileName) override;
    void StopMusic() override;
    void PlayCheer() override;

    const sound::MusicDevice& Music() const { return music_; }
    std::string CheerPath() const { return applicationFolder_ + "/" + kCheerFile; }

private:
    std::string applicationFolder_;
    std::unique_ptr<sound::AudioOutput> output_;
    sound::MusicDevice music_;
    sound::WaveOut waveOut_;
};

}  // namespace tabulox
