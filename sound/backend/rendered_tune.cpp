/*
 * Writes a rendered tune as a WAVE file and plays it back from there. Header lays out the
 * fixed-size head for both directions: Write puts it out, and Open builds it again from the MIDI
 * bytes and the file's size and compares the two. Render then reads samples by offset and counts
 * the frames it has handed out, which is what raises Ended and, some time later, Faded.
 */
#include "rendered_tune.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace tabulox::sound {

namespace {

constexpr std::uint32_t kVersion = 1;
constexpr int kChannels = 2;
constexpr int kFrameBytes = kChannels * 2;
constexpr std::size_t kFormatBytes = 16;
// Version 4, MIDI size 4, digest 8, end frame 4 and buffer frames 4 make 24, in the order Header
// puts them. The samples then start at byte 12 + 8 + 16 + 8 + 24 + 8 = 76; a new field has to be
// counted here too.
constexpr std::size_t kTuneBytes = 24;
// Where the samples start: RIFF, "fmt ", "tune" and the head of "data".
constexpr std::size_t kHeaderBytes = 12 + 8 + kFormatBytes + 8 + kTuneBytes + 8;

// Lowest byte first, whatever the machine's order: 0x0102 in 2 bytes becomes 02 01. Higher bytes
// that do not fit are dropped.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads what Put wrote, from the last byte down, so that the first ends up lowest: 02 01 gives
// 0x0102.
std::uint64_t Get(const std::uint8_t* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

bool Is(const std::uint8_t* at, std::string_view id) { return std::memcmp(at, id.data(), id.size()) == 0; }

std::vector<std::uint8_t> Header(const std::vector<std::uint8_t>& midi, std::uint32_t endedFrame,
                                 std::uint32_t dataBytes) {
    std::vector<std::uint8_t> header;
    auto id = [&header](std::string_view text) { header.insert(header.end(), text.begin(), text.end()); };
    id("RIFF");
    // A RIFF size leaves out its own 8-byte head: with 400 bytes of samples this is 76 - 8 + 400 =
    // 468.
    Put(header, kHeaderBytes - 8 + dataBytes, 4);
    id("WAVE");
    id("fmt ");
    Put(header, kFormatBytes, 4);
    Put(header, 1, 2);  // PCM
    Put(header, kChannels, 2);
    Put(header, TuneSource::kRate, 4);
    Put(header, TuneSource::kRate * kFrameBytes, 4);
    Put(header, kFrameBytes, 2);
    Put(header, 16, 2);
    id("tune");
    Put(header, kTuneBytes, 4);
    Put(header, kVersion, 4);
    Put(header, midi.size(), 4);
    Put(header, RenderedTune::Digest(midi), 8);
    Put(header, endedFrame, 4);
    // Playing does not use this field, but Open compares it, so a file rendered with another
    // buffer size is refused.
    Put(header, RenderedTune::kBufferFrames, 4);
    id("data");
    Put(header, dataBytes, 4);
    return header;
}

}  // namespace

// The product wraps modulo 2^64, which the hash relies on. Empty input gives the starting value.
std::uint64_t RenderedTune::Digest(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    for (const std::uint8_t byte : bytes) digest = (digest ^ byte) * 0x100000001b3ULL;
    return digest;
}

bool RenderedTune::Write(const std::string& path, const std::vector<std::uint8_t>& midi, std::uint32_t endedFrame,
                         const std::vector<std::int16_t>& samples, std::string& error) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const std::vector<std::uint8_t> header = Header(midi, endedFrame, dataBytes);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path;
        return false;
    }
    // Little-endian samples, as RIFF has them: this machine's order (AUDIO_S16SYS on x86 and arm64).
    const bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
                         std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), file) == samples.size();
    // Buffered bytes may reach the disk only as the file closes, so a full disk can show up here
    // first. Closing comes first in the condition so that it also happens after a failed write.
    if (std::fclose(file) != 0 || !written) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::unique_ptr<RenderedTune> RenderedTune::Open(const std::string& path, const std::vector<std::uint8_t>& midi,
                                                 std::string& error) {
    // Made before the file is opened, so that the destructor closes the descriptor on each early
    // return below.
    std::unique_ptr<RenderedTune> tune(new RenderedTune);
    tune->file_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (tune->file_ < 0) {
        error = "no rendered tune " + path;
        return nullptr;
    }
    struct stat status {};
    std::uint8_t header[kHeaderBytes];
    if (::fstat(tune->file_, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::pread(tune->file_, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
        error = path + " is no rendered tune";
        return nullptr;
    }
    const auto fileBytes = static_cast<std::uint64_t>(status.st_size);
    // Cannot wrap below zero: a whole header has just been read from the file.
    const std::uint64_t dataBytes = fileBytes - kHeaderBytes;
    const std::uint8_t* tuneChunk = header + 12 + 8 + kFormatBytes;
    const std::uint8_t* dataChunk = tuneChunk + 8 + kTuneBytes;
    // The header this program writes, byte for byte, and samples to the file's end.
    const std::vector<std::uint8_t> expected =
        Header(midi, static_cast<std::uint32_t>(Get(tuneChunk + 8 + 16, 4)), static_cast<std::uint32_t>(dataBytes));
    if (!std::equal(expected.begin(), expected.begin() + 12 + 8 + kFormatBytes, header) || !Is(tuneChunk, "tune") ||
        Get(tuneChunk + 8, 4) != kVersion || !Is(dataChunk, "data")) {
        error = path + " is no rendered tune of this program's";
        return nullptr;
    }
    // The end frame in expected was taken from this very file, so it cannot differ here; it has
    // its own check against the sample count below.
    if (!std::equal(expected.begin(), expected.end(), header)) {
        error =
            dataBytes % kFrameBytes != 0 || Get(dataChunk + 4, 4) != dataBytes || Get(header + 4, 4) != fileBytes - 8
                ? path + " is cut short or damaged"
                : path + " was rendered from another tune";
        return nullptr;
    }
    tune->dataOffset_ = kHeaderBytes;
    tune->frames_ = static_cast<std::uint32_t>(dataBytes / kFrameBytes);
    tune->endedFrame_ = static_cast<std::uint32_t>(Get(tuneChunk + 8 + 16, 4));
    if (tune->endedFrame_ > tune->frames_) {
        error = path + " is damaged: its tune ends after its samples";
        return nullptr;
    }
    ::posix_fadvise(tune->file_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return tune;
}

RenderedTune::~RenderedTune() {
    if (file_ >= 0) ::close(file_);
}

// Nothing clears stopped_ again: from here on Render gives silence and reports no change, and
// playing the tune once more takes a new Open.
void RenderedTune::Stop() {
    stopped_ = true;
    ended_ = false;
    faded_ = false;
}

// Fills the whole buffer in every case and returns true just when Ended or Faded has turned true
// in this call, at most one of them per call.
bool RenderedTune::Render(std::int16_t* out, int frames) {
    const auto bytes = static_cast<std::size_t>(frames) * kFrameBytes;
    std::size_t read = 0;
    if (!stopped_ && played_ < frames_) {
        // With 100 frames left and 1024 asked for, 400 bytes are read and the other 3696 are
        // zeroed below.
        const std::size_t wanted = std::min<std::uint64_t>(bytes, (frames_ - played_) * kFrameBytes);
        while (read < wanted) {
            // A read may bring fewer bytes than asked for, so the loop goes on from where it
            // stopped.
            const ssize_t got = ::pread(file_, reinterpret_cast<std::uint8_t*>(out) + read, wanted - read,
                                        static_cast<off_t>(dataOffset_ + played_ * kFrameBytes + read));
            if (got <= 0) break;  // cut short while it plays: silence for the rest
            read += static_cast<std::size_t>(got);
        }
    }
    std::memset(reinterpret_cast<std::uint8_t*>(out) + read, 0, bytes - read);
    if (stopped_) return false;
    // Silence counts as played too, so the end and the fade are still reached when the file fails
    // midway.
    played_ += static_cast<std::uint64_t>(frames);
    if (faded_.load(std::memory_order_relaxed)) return false;
    // As the synthesizer counts: from the buffer in which it saw the last event.
    if (ended_.load(std::memory_order_relaxed)) {
        framesSinceEnd_ += frames;
        if (framesSinceEnd_ < kFadeFrames) return false;
        faded_ = true;
        return true;
    }
    // With an end frame of 2048 and buffers of 1024, the second call raises Ended; the fade is
    // counted from the third.
    if (played_ < endedFrame_) return false;
    ended_ = true;
    return true;
}

}  // namespace tabulox::sound
