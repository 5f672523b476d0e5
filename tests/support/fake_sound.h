#pragma once

#include "sound_cues.h"

#include <functional>
#include <string>
#include <vector>

namespace tabulox::test {

class Journal;

// Records the sound calls in the order made: "PlayMusic mult.mid", "StopMusic", "PlayCheer".
class FakeSound final : public SoundCues {
public:
    explicit FakeSound(Journal& journal) : journal_(journal) {}

    void PlayMusic(const std::string& fileName) override { Record("PlayMusic " + fileName); }
    void StopMusic() override { Record("StopMusic"); }
    void PlayCheer() override { Record("PlayCheer"); }

    const std::vector<std::string>& Calls() const { return calls_; }
    // Runs at every call, with the call: the place to look at what the drill had done by then.
    void OnCall(std::function<void(const std::string&)> look) { onCall_ = std::move(look); }

private:
    void Record(std::string call);

    Journal& journal_;
    std::vector<std::string> calls_;
    std::function<void(const std::string&)> onCall_;
};

}  // namespace tabulox::test
