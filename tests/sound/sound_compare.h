#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tabulox::test {

// How far b is from a, in dB below a's own level (a sample stream of either length; the shorter
// one counts as silence after its end): -40 is a difference no one hears.
double DifferenceDb(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b);

// How far the tune's rendering may lie from what the synthesizer renders, as DifferenceDb: the
// codec's change, measured at -25.8 dB, with room. A wrong rendering lies near 0 dB.
constexpr double kMostRenderingDifferenceDb = -20.0;

// The interleaved 16-bit samples of an Ogg Vorbis file, decoded by libvorbisfile as the audio
// module decodes them; none when it is no such file.
std::vector<std::int16_t> VorbisSamples(const std::string& path);

}  // namespace tabulox::test
