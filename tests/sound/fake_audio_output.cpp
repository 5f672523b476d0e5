#include "fake_audio_output.h"

#include "journal.h"

#include <fstream>

namespace tabulox::test {

namespace {

// A missing file, or one shorter than the magic, makes the read fail and so counts as no match.
bool StartsWith(const std::string& path, std::string_view magic) {
    std::ifstream file(path, std::ios::binary);
    std::string head(magic.size(), '\0');
    return file.read(head.data(), static_cast<std::streamsize>(head.size())) && head == magic;
}

}  // namespace

class FakeAudioOutput::Tune final : public sound::SequencerTune {
public:
    explicit Tune(FakeAudioOutput& output) : output_(output) {}
    Tune(const Tune&) = delete;
    Tune& operator=(const Tune&) = delete;
    ~Tune() override {
        output_.journal_.Note("tune close");
        output_.tune_ = nullptr;
    }

    void Start() override {
        output_.journal_.Note("tune start");
        started_ = true;
    }
    bool Ended() const override { return ended_; }
    // Ending a tune that was never started changes nothing, so Ended stays false.
    void End() { ended_ = started_; }

private:
    FakeAudioOutput& output_;
    bool started_ = false;
    bool ended_ = false;
};

void FakeAudioOutput::Preload(const std::string& path) { journal_.Note("tune preload " + path); }

sound::Sequencer::OpenResult FakeAudioOutput::Open(const std::string& path) {
    if (tune_ != nullptr) return {nullptr, sound::MusicError::DeviceBusy};
    if (sequencerLost_) return {nullptr, sound::MusicError::NoSequencer};
    if (!StartsWith(path, "MThd")) return {nullptr, sound::MusicError::CannotLoadFile};
    journal_.Note("tune open " + path);
    auto tune = std::make_unique<Tune>(*this);
    tune_ = tune.get();
    return {std::move(tune), sound::MusicError::None};
}

void FakeAudioOutput::EndTune() {
    if (tune_ != nullptr) tune_->End();
}

bool FakeAudioOutput::Play(const std::string& path) {
    Stop();
    if (!StartsWith(path, "RIFF")) return false;
    journal_.Note("cheer " + path);
    soundLeft_ = soundPolls_;
    return true;
}

bool FakeAudioOutput::PlayDefault() {
    Stop();
    journal_.Note("default sound");
    soundLeft_ = soundPolls_;
    return true;
}

void FakeAudioOutput::Stop() {
    if (soundLeft_ > 0) journal_.Note("sound stopped");
    soundLeft_ = 0;
}

bool FakeAudioOutput::Playing() const {
    // With SoundLasts(2), two polls after Play return true and the third returns false; this
    // counter includes that third one.
    ++playingPolls_;
    if (soundLeft_ == 0) return false;
    --soundLeft_;
    return true;
}

}  // namespace tabulox::test
