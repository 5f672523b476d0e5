/*
 * Ties a Vorbis file to the MIDI bytes it was made from, then decodes it as a stream asks for
 * buffers. Comment builds the text that links the two, and Open accepts a file when building that
 * text again gives what the file carries. The decoder reads through small callbacks over a
 * descriptor that the tune owns. Render advances frame counts, and the ended and faded states
 * follow from these, not from the decoder. Stop is final: playing again takes a new Open.
 */
#include "rendered_tune.h"

#include "regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace tabulox::sound {

namespace {

// Part of the comment text, so raising it makes Open refuse files rendered before.
constexpr int kVersion = 2;
constexpr int kChannels = 2;
constexpr int kFrameBytes = kChannels * 2;

// The decoder reads through the descriptor; the tune closes it itself.
std::size_t ReadSome(void* into, std::size_t size, std::size_t count, void* source) {
    const int fd = *static_cast<int*>(source);
    for (;;) {
        // Vorbisfile expects fread's result, a count of items, and takes 0 with errno set as a
        // read error rather than the end of the file.
        const ssize_t got = ::read(fd, into, size * count);
        if (got >= 0) return static_cast<std::size_t>(got) / std::max<std::size_t>(size, 1);
        if (errno != EINTR) return 0;
    }
}

int SeekTo(void* source, ogg_int64_t offset, int whence) {
    return ::lseek(*static_cast<int*>(source), static_cast<off_t>(offset), whence) < 0 ? -1 : 0;
}

long Tell(void* source) { return static_cast<long>(::lseek(*static_cast<int*>(source), 0, SEEK_CUR)); }

constexpr ov_callbacks kCallbacks{ReadSome, SeekTo, nullptr, Tell};

// Whether the stream's last page, which the decoder found at offset, is the stream's end and the
// file's: nothing was added after it.
bool EndsTheFile(int fd, std::uint64_t offset, std::uint64_t fileBytes) {
    // An Ogg page header has 27 fixed bytes, then up to 255 segment lengths. Bit 0x04 of byte 5
    // marks the stream's last page, and byte 26 counts the segments. With two segments of 255 and
    // 10 bytes the page takes 27 + 2 + 265 = 294 bytes, so it must start 294 bytes before the
    // file's end. pread leaves the decoder's file position alone.
    std::uint8_t head[27 + 255];
    const ssize_t got = ::pread(fd, head, sizeof head, static_cast<off_t>(offset));
    if (got < 27 || std::memcmp(head, "OggS", 4) != 0 || (head[5] & 0x04) == 0) return false;
    const std::size_t segments = head[26];
    if (static_cast<std::size_t>(got) < 27 + segments) return false;
    std::uint64_t bytes = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i) bytes += head[27 + i];
    return offset + bytes == fileBytes;
}

}  // namespace

std::uint64_t RenderedTune::Digest(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    for (const std::uint8_t byte : bytes) digest = (digest ^ byte) * 0x100000001b3ULL;
    return digest;
}

std::string RenderedTune::Comment(const std::vector<std::uint8_t>& midi, std::uint64_t endedFrame,
                                  std::uint64_t frames) {
    // The longest text, with every number at its widest, is 103 characters.
    char text[128];
    std::snprintf(text, sizeof text, "%d %zu %016" PRIx64 " %" PRIu64 " %" PRIu64 " %d", kVersion, midi.size(),
                  Digest(midi), endedFrame, frames, kBufferFrames);
    return text;
}

std::unique_ptr<RenderedTune> RenderedTune::Open(const std::string& path, const std::vector<std::uint8_t>& midi,
                                                 std::string& error) {
    RegularFile file = RegularFile::Open(path);
    if (!file) {
        error = "no rendered tune " + path;
        return nullptr;
    }
    const std::uint64_t fileBytes = file.Bytes();
    std::unique_ptr<RenderedTune> tune(new RenderedTune);
    tune->file_ = file.Release();
    // The decoder keeps the address of file_, so the tune must stay where it is on the heap.
    if (::ov_open_callbacks(&tune->file_, &tune->decoder_, nullptr, 0, kCallbacks) != 0) {
        error = path + " is no rendered tune";
        return nullptr;
    }
    // Set only after a successful open, as the destructor may call ov_clear only then.
    tune->decoding_ = true;
    const vorbis_info* format = ::ov_info(&tune->decoder_, -1);
    vorbis_comment* comments = ::ov_comment(&tune->decoder_, -1);
    const char* ours = comments ? ::vorbis_comment_query(comments, kCommentKey, 0) : nullptr;
    int version = 0;
    std::uint64_t endedFrame = 0, frames = 0;
    // The size and digest are skipped and not counted, hence three conversions. They are checked
    // below, with the buffer size.
    if (format == nullptr || format->channels != kChannels || format->rate != kRate ||
        ::ov_streams(&tune->decoder_) != 1 || ours == nullptr ||
        std::sscanf(ours, "%d %*u %*x %" SCNu64 " %" SCNu64, &version, &endedFrame, &frames) != 3 ||
        version != kVersion) {
        error = path + " is no rendered tune of this program's";
        return nullptr;
    }
    // The frame numbers are the file's own, so a difference here comes from the MIDI bytes, the
    // buffer size or the way the text is written.
    if (Comment(midi, endedFrame, frames) != ours) {
        error = path + " was rendered from another tune";
        return nullptr;
    }
    // All its samples, and nothing after its last page.
    const ogg_int64_t heldFrames = ::ov_pcm_total(&tune->decoder_, -1);
    if (heldFrames != static_cast<ogg_int64_t>(frames) ||
        !EndsTheFile(tune->file_, static_cast<std::uint64_t>(tune->decoder_.offsets[tune->decoder_.links]),
                     fileBytes)) {
        error = path + " is cut short or damaged: " + std::to_string(heldFrames) + " of its " + std::to_string(frames) +
                " frames";
        return nullptr;
    }
    if (endedFrame > frames) {
        error = path + " is damaged: its tune ends after its samples";
        return nullptr;
    }
    tune->frames_ = frames;
    tune->endedFrame_ = endedFrame;
    ::posix_fadvise(tune->file_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return tune;
}

RenderedTune::~RenderedTune() {
    if (decoding_) ::ov_clear(&decoder_);
    if (file_ >= 0) ::close(file_);
}

void RenderedTune::Stop() {
    stopped_ = true;
    ended_ = false;
    faded_ = false;
}

bool RenderedTune::Render(std::int16_t* out, int frames) {
    const auto bytes = static_cast<std::size_t>(frames) * kFrameBytes;
    std::size_t read = 0;
    // Also keeps the subtraction below from wrapping, since played_ can pass frames_.
    if (!stopped_ && !broken_ && played_ < frames_) {
        // With 500 frames left and 1000 asked for, 2000 bytes are decoded and the other 2000
        // zeroed.
        const std::size_t wanted = std::min<std::uint64_t>(bytes, (frames_ - played_) * kFrameBytes);
        while (read < wanted) {
            int section = 0;
            // Little-endian, signed 16-bit: this machine's order (AUDIO_S16SYS on x86 and arm64).
            const long got = ::ov_read(&decoder_, reinterpret_cast<char*>(out) + read, static_cast<int>(wanted - read),
                                       0, 2, 1, &section);
            if (got == OV_HOLE) continue;  // a page lost: what follows still plays
            if (got <= 0) {
                broken_ = true;  // cut short or unreadable while it plays
                break;
            }
            read += static_cast<std::size_t>(got);
        }
    }
    std::memset(reinterpret_cast<std::uint8_t*>(out) + read, 0, bytes - read);
    if (stopped_) return false;
    // Counts silent frames too, so a tune that broke off still reaches its end and fade on time.
    played_ += static_cast<std::uint64_t>(frames);
    if (faded_.load(std::memory_order_relaxed)) return false;
    // As the synthesizer counts: from the buffer in which it saw the last event.
    if (ended_.load(std::memory_order_relaxed)) {
        // Counting starts with the buffer after the one that set ended_, so one call never reports
        // both changes.
        framesSinceEnd_ += frames;
        if (framesSinceEnd_ < kFadeFrames) return false;
        faded_ = true;
        return true;
    }
    if (played_ < endedFrame_) return false;
    ended_ = true;
    return true;
}

}  // namespace tabulox::sound
