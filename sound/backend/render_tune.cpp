// Renders the drill's tune through the program's Synthesizer, with its own sound font, from its
// start until its last notes have died away, into the file the audio module streams it from:
//
//   render_tune TUNE.mid TUNE.sf2 OUT.ogg
//
// Run by the build; what it writes is under the font's licence, as the font is. The same notes
// and font give the same bytes: the encoder is fed the same samples the same way, and the stream
// has a fixed serial number.
#include "rendered_tune.h"
#include "synthesizer.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tabulox::sound::RenderedTune;

// Vorbis's quality scale, -0.1 to 1; 0.3, its encoders' default, is about 90 kbit/s for this tune.
// Its spectrogram shows the drums' hits (2 to 8 kHz) as the synthesizer renders them, with no
// smear before them, and the levels within 0.1 dB; it cuts what lies above 17 kHz, 80 dB down.
constexpr float kQuality = 0.3F;
constexpr int kSerialNumber = 0x7ab0;

bool WritePages(std::FILE* file, ogg_stream_state& stream, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) !=
                static_cast<std::size_t>(page.body_len))
            return false;
    }
    return true;
}

// Encodes interleaved stereo samples at the tune's rate, with comment under RenderedTune's key.
bool WriteVorbis(const std::string& path, const std::vector<std::int16_t>& samples, const std::string& comment) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, RenderedTune::kRate, kQuality) != 0) return false;
    vorbis_comment comments;
    vorbis_comment_init(&comments);
    vorbis_comment_add_tag(&comments, RenderedTune::kCommentKey, comment.c_str());
    vorbis_dsp_state encoder;
    vorbis_analysis_init(&encoder, &info);
    vorbis_block block;
    vorbis_block_init(&encoder, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerialNumber);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr;
    ogg_packet identification, commentHeader, codebooks;
    vorbis_analysis_headerout(&encoder, &comments, &identification, &commentHeader, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codebooks);
    // The headers on pages of their own, so the music starts on a page of its own.
    written = written && WritePages(file, stream, true);

    constexpr std::size_t kChunkFrames = 1024;
    const std::size_t frames = samples.size() / 2;
    for (std::size_t at = 0; written; at += kChunkFrames) {
        const std::size_t count = at < frames ? std::min(kChunkFrames, frames - at) : 0;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&encoder, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) {
                buffer[0][i] = static_cast<float>(samples[2 * (at + i)]) / 32768.0F;
                buffer[1][i] = static_cast<float>(samples[2 * (at + i) + 1]) / 32768.0F;
            }
        }
        vorbis_analysis_wrote(&encoder, static_cast<int>(count));  // 0: the end
        while (vorbis_analysis_blockout(&encoder, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&encoder, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                written = written && WritePages(file, stream, false);
            }
        }
        if (count == 0) break;
    }
    written = written && WritePages(file, stream, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&encoder);
    vorbis_comment_clear(&comments);
    vorbis_info_clear(&info);
    return file != nullptr && std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char* argv[]) {
    using tabulox::sound::Synthesizer;
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_tune TUNE.mid TUNE.sf2 OUT.ogg\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> midi{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Synthesizer synthesizer([](const std::string& text) { std::fprintf(stderr, "render_tune: %s\n", text.c_str()); });
    std::string error;
    // The tune's own font only: a tune it cannot serve is no tune to render.
    if (midi.empty() || !synthesizer.Load({argv[2], ""}, midi, error) || !synthesizer.Start(midi, error)) {
        std::fprintf(stderr, "render_tune: %s: %s\n", argv[1], error.empty() ? "no tune" : error.c_str());
        return 1;
    }
    constexpr int kMostFrames = 10 * 60 * Synthesizer::kRate;
    std::vector<std::int16_t> samples;
    // In a stream's buffers, as the program renders it.
    std::vector<std::int16_t> block(2 * RenderedTune::kBufferFrames);
    std::uint64_t endedFrame = 0;
    int frames = 0;
    while (!synthesizer.Faded() && frames < kMostFrames) {
        synthesizer.Render(block.data(), RenderedTune::kBufferFrames);
        frames += RenderedTune::kBufferFrames;
        samples.insert(samples.end(), block.begin(), block.end());
        if (synthesizer.Ended() && endedFrame == 0) endedFrame = static_cast<std::uint64_t>(frames);
    }
    if (!synthesizer.Faded()) {
        std::fprintf(stderr, "render_tune: %s plays for more than ten minutes\n", argv[1]);
        return 1;
    }
    if (!WriteVorbis(argv[3], samples, RenderedTune::Comment(midi, endedFrame, static_cast<std::uint64_t>(frames)))) {
        std::fprintf(stderr, "render_tune: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
