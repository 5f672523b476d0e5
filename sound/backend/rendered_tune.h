#pragma once

#include "tune_source.h"

#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tabulox::sound {

// The drill's tune as the build rendered it through the Synthesizer (tools: render_tune), played
// from its file: the same music, with Ended and Faded at the same frames, without a synthesizer.
//
// The file is Ogg Vorbis, stereo at kRate (any player plays it), with one comment of its own,
// kCommentKey: the size and a digest of the MIDI file it was rendered from, the frame at which the
// synthesizer reported the tune's last event, rendering a stream's kBufferFrames at a time as the
// program does (the end is then seen after the same buffer), and the frames it holds. Its samples
// run until the last notes have died away.
//
// The samples are decoded from the file as they are played, a buffer at a time, with a small read
// now and then: neither the file nor a mapping of it stays in memory. Open and Stop are called on
// the sound thread while no stream renders, Render on the stream's thread, Ended and Faded
// anywhere.
class RenderedTune final : public TuneSource {
public:
    static constexpr const char* kCommentKey = "TABULOX_TUNE";

    RenderedTune(const RenderedTune&) = delete;
    RenderedTune& operator=(const RenderedTune&) = delete;
    ~RenderedTune() override;

    // The rendering in the file at path of the MIDI file in midi, from its beginning. Nothing, and
    // why in error, when the file is missing or no regular file, was rendered from another tune, or
    // is cut short or damaged. Never waits for a FIFO or a device in the file's place.
    static std::unique_ptr<RenderedTune> Open(const std::string& path, const std::vector<std::uint8_t>& midi,
                                              std::string& error);
    // The value of kCommentKey for a rendering of midi of frames frames with its last event at
    // endedFrame.
    static std::string Comment(const std::vector<std::uint8_t>& midi, std::uint64_t endedFrame, std::uint64_t frames);
    // A 64-bit FNV-1a digest of the bytes.
    static std::uint64_t Digest(const std::vector<std::uint8_t>& bytes);

    void Stop() override;
    bool Ended() const override { return ended_.load(); }
    bool Faded() const override { return faded_.load(); }
    bool Render(std::int16_t* out, int frames) override;

    std::uint64_t EndedFrame() const { return endedFrame_; }
    std::uint64_t Frames() const { return frames_; }

private:
    RenderedTune() = default;

    int file_ = -1;
    OggVorbis_File decoder_{};
    bool decoding_ = false;
    std::uint64_t frames_ = 0;
    std::uint64_t endedFrame_ = 0;
    // The rendering thread's.
    std::uint64_t played_ = 0;
    bool broken_ = false;  // the file went bad while it played: silence for the rest
    int framesSinceEnd_ = 0;
    bool stopped_ = false;
    std::atomic<bool> ended_{false};
    std::atomic<bool> faded_{false};
};

}  // namespace tabulox::sound
