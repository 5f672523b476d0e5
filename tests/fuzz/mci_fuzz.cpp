// Fuzzes the music's command-string layer: any text, one command per line, with the tune reaching
// its end ("!" alone on a line) and the sequencer going away or coming back ("~") in between.
// Besides crashes and leaks, it checks what must hold whatever the text: a refused command changes
// no device, and every open alias holds exactly one open tune.
#include "mci.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using tabulox::sound::DeviceState;
using tabulox::sound::MciCommands;
using tabulox::sound::MciError;
using tabulox::sound::Sequencer;
using tabulox::sound::SequencerTune;

// Holds up to two tunes, so that several aliases can be open at once.
class FakeSequencer final : public Sequencer {
public:
    static constexpr int kCapacity = 2;

    class Tune final : public SequencerTune {
    public:
        explicit Tune(FakeSequencer& owner) : owner_(owner) { ++owner_.open_; }
        ~Tune() override {
            --owner_.open_;
            if (owner_.latest_ == this) owner_.latest_ = nullptr;
        }
        void Start() override {
            if (started_) std::abort();  // a tune is started once per opening
            started_ = true;
        }
        bool Ended() const override { return ended_; }
        void End() { ended_ = started_; }

    private:
        FakeSequencer& owner_;
        bool started_ = false;
        bool ended_ = false;
    };

    OpenResult Open(const std::string&) override {
        if (lost_) return {nullptr, MciError::NoSequencer};
        if (open_ >= kCapacity) return {nullptr, MciError::DeviceBusy};
        auto tune = std::make_unique<Tune>(*this);
        latest_ = tune.get();
        return {std::move(tune), MciError::None};
    }

    void EndLatest() {
        if (latest_ != nullptr) latest_->End();
    }
    void ToggleLost() { lost_ = !lost_; }
    int OpenTunes() const { return open_; }

private:
    int open_ = 0;
    Tune* latest_ = nullptr;
    bool lost_ = false;
};

std::string applicationFolder;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = line.find_first_of(" \t", at);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        if (stop > at) words.push_back(line.substr(at, stop - at));
        at = stop + 1;
    }
    return words;
}

}  // namespace

// Tunes to find: two in the current folder, one beside the "program".
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tabulox-mci-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(root / "here");
    fs::create_directories(root / "app");
    for (const char* name : {"here/a.mid", "here/b.mid", "app/c.mid"}) std::ofstream(root / name) << "MThd";
    fs::current_path(root / "here");
    applicationFolder = (root / "app").string();
    static const fs::path made = root;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(made, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FakeSequencer sequencer;
    {
        MciCommands mci(sequencer, applicationFolder);
        std::set<std::string, std::less<>> aliases;  // the first words seen, any of which may be one
        std::size_t at = 0;
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const std::string_view line = text.substr(at, end - at);
            at = end + 1;
            if (line == "!") {
                sequencer.EndLatest();
                continue;
            }
            if (line == "~") {
                sequencer.ToggleLost();
                continue;
            }
            for (std::string_view word : Words(line)) {
                if (aliases.size() < 12) aliases.emplace(word);
            }
            std::vector<DeviceState> before;
            for (const std::string& alias : aliases) before.push_back(mci.State(alias));
            const std::size_t devicesBefore = mci.OpenDevices();

            char answer[4] = {'x', 'x', 'x', 'x'};
            const MciError error = mci.SendString(line, answer, sizeof answer, 0);
            if (answer[0] != '\0') std::abort();

            std::vector<DeviceState> after;
            for (const std::string& alias : aliases) after.push_back(mci.State(alias));
            if (error != MciError::None && (after != before || mci.OpenDevices() != devicesBefore)) std::abort();
            if (static_cast<int>(mci.OpenDevices()) != sequencer.OpenTunes()) std::abort();
        }
    }
    if (sequencer.OpenTunes() != 0) std::abort();  // closing the layer closed every tune
    return 0;
}
