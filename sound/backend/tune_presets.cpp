/*
 * Walks a MIDI file once, chunk by chunk and event by event, and gathers for each channel the
 * programs and banks its events name. The whole walk happens while the reader is constructed;
 * Presets afterwards only combines the gathered sets into pairs, or gives nothing if the walk
 * failed or met a system exclusive event. The input is borrowed, not copied, so it must outlive
 * the reader.
 */
#include "tune_presets.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tabulox::sound {

namespace {

constexpr int kChannels = 16;
constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

// The MIDI file's events, strictly: anything this does not understand ends the reading, and the
// file counts as not read.
class MidiReader {
public:
    explicit MidiReader(const std::vector<std::uint8_t>& midi) : midi_(midi) { read_ = Read(); }

    std::optional<PresetSet> Presets() const {
        // A system exclusive message may make any channel a drum channel.
        if (!read_ || sawSystemExclusive_) return std::nullopt;
        PresetSet presets{{0, 0}, {kDrumBank, 0}};
        for (int channel = 0; channel < kChannels; ++channel) {
            const bool drums = channel == kDrumChannel;
            // The order of events is ignored: every bank seen on the channel is paired with every
            // program seen there. Programs {0, 5} and banks {0, 8} on channel 2 give (0, 0), (8,
            // 0), (0, 5) and (8, 5).
            for (const int program : programs_[channel]) {
                presets.emplace(drums ? kDrumBank : 0, program);
                for (const int bank : banks_[channel]) presets.emplace(bank, program);
            }
        }
        return presets;
    }

private:
    bool Read() {
        // Big reads four bytes unchecked, so the size test must come first; 14 is the eight-byte
        // chunk header plus six bytes of header data.
        if (midi_.size() < 14 || !Is(0, "MThd") || Big(4) != 6) return false;
        std::size_t at = 14;
        while (at < midi_.size()) {
            if (midi_.size() - at < 8) return false;
            // Summed in 64 bits, so that a huge length cannot wrap around where size_t has 32 bits
            // and slip past the next test.
            const std::uint64_t end = at + 8 + static_cast<std::uint64_t>(Big(at + 4));
            if (end > midi_.size()) return false;
            const bool track = Is(at, "MTrk");
            at += 8;
            if (track && !Track(at, static_cast<std::size_t>(end))) return false;
            at = static_cast<std::size_t>(end);
        }
        return true;
    }

    bool Is(std::size_t at, std::string_view id) const {
        return midi_.size() - at >= id.size() &&
               std::equal(id.begin(), id.end(), midi_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::uint32_t Big(std::size_t at) const {
        return static_cast<std::uint32_t>(midi_[at]) << 24 | static_cast<std::uint32_t>(midi_[at + 1]) << 16 |
               static_cast<std::uint32_t>(midi_[at + 2]) << 8 | midi_[at + 3];
    }
    // Each byte gives seven bits, and its high bit says that another follows: 0x81 0x48 gives (1
    // << 7) | 0x48 = 200. A fourth byte that still asks for more fails.
    bool Variable(std::size_t& at, std::size_t end, std::uint32_t& value) const {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= end) return false;
            const std::uint8_t byte = midi_[at++];
            value = (value << 7) | (byte & 0x7Fu);
            if ((byte & 0x80u) == 0) return true;
        }
        return false;
    }

    bool Track(std::size_t at, std::size_t end) {
        std::uint8_t status = 0;
        while (at < end) {
            std::uint32_t value = 0;
            if (!Variable(at, end, value) || at >= end) return false;  // the delta time
            // A byte below 0x80 is already data: the last status stays in force and at does not
            // move.
            if (midi_[at] & 0x80u) status = midi_[at++];
            if (status == 0xFF) {
                if (at >= end) return false;
                const std::uint8_t type = midi_[at++];
                if (!Variable(at, end, value) || value > end - at) return false;
                at += value;
                // Bytes left in the chunk after this are not looked at; Read goes on from the
                // chunk's end.
                if (type == 0x2F) return true;  // the end of the track
                status = 0;                     // no running status across a meta event
            } else if (status == 0xF0 || status == 0xF7) {
                sawSystemExclusive_ = true;
                if (!Variable(at, end, value) || value > end - at) return false;
                at += value;
                status = 0;
            } else if (status >= 0x80 && status < 0xF0) {
                const int kind = status >> 4;
                const std::size_t bytes = (kind == 0xC || kind == 0xD) ? 1 : 2;
                if (end - at < bytes) return false;
                const int channel = status & 0x0F;
                if (kind == 0xC) programs_[channel].insert(midi_[at] & 0x7F);
                // Controller 0 is the bank select; the length test above covers at + 1 as well.
                if (kind == 0xB && midi_[at] == 0) banks_[channel].insert(midi_[at + 1] & 0x7F);
                at += bytes;
            } else {
                return false;  // data without a status, or a system message inside a track
            }
        }
        return true;
    }

    const std::vector<std::uint8_t>& midi_;
    bool read_ = false;
    bool sawSystemExclusive_ = false;
    std::array<std::set<int>, kChannels> programs_{
        {{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}}};
    std::array<std::set<int>, kChannels> banks_{
        {{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}}};
};

}  // namespace

std::optional<PresetSet> PresetsTheTuneCanSelect(const std::vector<std::uint8_t>& midi) {
    return MidiReader(midi).Presets();
}

}  // namespace tabulox::sound
