// The sound layer: the drill's background music and its cheer.
//
// DrillSounds is what the drill engine calls (SoundCues). It hands each sound over the way a
// desktop multimedia service takes it, as text: the music through a small command-string layer
// (MciCommands: "open NAME type sequencer alias ALIAS", "play ALIAS", "close ALIAS"), the cheer
// through WaveOut, by path and flags. Those two layers keep the only state the sounds have; the
// drill keeps none and looks at no result, so a missing file or audio device is simply silence.
// Underneath, an AudioOutput does the playing: in the program a BackgroundAudio, whose sound
// thread loads the audio module (SDL2 and FluidSynth) and opens an audio stream only while a sound
// plays; fakes in the tests. main.cpp creates one DrillSounds for the run and calls Preload once
// the start-up window is on screen.
#pragma once

#include "audio_output.h"
#include "mci.h"
#include "sound_cues.h"
#include "wave_out.h"

#include <memory>
#include <string>

namespace tabulox {

class DrillSounds final : public SoundCues {
public:
    static constexpr const char* kMusicAlias = "gMusic";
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

    // Starts loading the synthesizer in the background, so that New Game's tune starts at once.
    // Returns at once, and opens no audio device.
    void Preload();

    void PlayMusic(const std::string& fileName) override;
    void StopMusic() override;
    void PlayCheer() override;

    const sound::MciCommands& Commands() const { return mci_; }
    std::string CheerPath() const { return applicationFolder_ + "/" + kCheerFile; }

private:
    void Send(const std::string& command);

    std::string applicationFolder_;
    std::unique_ptr<sound::AudioOutput> output_;
    sound::MciCommands mci_;
    sound::WaveOut waveOut_;
};

}  // namespace tabulox
