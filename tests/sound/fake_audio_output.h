#pragma once

#include "audio_output.h"

#include <string>

namespace tabulox::test {

class Journal;

// An audio output that plays nothing and notes what it was asked, in lines such as
// "tune open /abs/mult.mid", "tune start", "tune close", "cheer /app/yea.wav", "default sound".
// Like the real one it reads the files: a tune must start with a MIDI header and a cheer with a
// RIFF header, or they fail to load. It holds one tune at a time, and the test says when that
// tune has played to its end.
class FakeAudioOutput final : public sound::AudioOutput {
public:
    explicit FakeAudioOutput(Journal& journal) : journal_(journal) {}

    void Preload(const std::string& path) override;
    OpenResult Open(const std::string& path) override;

    bool Play(const std::string& path) override;
    bool PlayDefault() override;
    void Stop() override;
    bool Playing() const override;

    // The open tune reaches its end, if it was started.
    void EndTune();
    // Open fails like a device without a synthesizer.
    void LoseSequencer() { sequencerLost_ = true; }
    // Every sound lasts this many polls of Playing.
    void SoundLasts(int polls) { soundPolls_ = polls; }
    int PlayingPolls() const { return playingPolls_; }
    bool TuneOpen() const { return tune_ != nullptr; }

private:
    class Tune;

    Journal& journal_;
    Tune* tune_ = nullptr;
    bool sequencerLost_ = false;
    int soundPolls_ = 0;
    mutable int soundLeft_ = 0;
    mutable int playingPolls_ = 0;
};

}  // namespace tabulox::test
