/*
 * Decodes Ogg Vorbis files to samples and measures how far two sample streams lie apart.
 */
#include "sound_compare.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace tabulox::test {

double DifferenceDb(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
    double signal = 0, difference = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const double x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        signal += x * x;
        difference += (x - y) * (x - y);
    }
    // The floors keep the logarithm finite: two silent streams give 0 dB. With a = {1000} and b =
    // {900}, 10000 / 1000000 gives -20 dB.
    return 10 * std::log10(std::max(difference, 1e-9) / std::max(signal, 1e-9));
}

std::vector<std::int16_t> VorbisSamples(const std::string& path) {
    std::vector<std::int16_t> samples;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return samples;
    char buffer[16384];
    int section = 0;
    for (long got; (got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) != 0;) {
        // A negative result reports a gap or damaged data, not the end; only 0 ends the loop.
        if (got < 0) continue;
        const auto* from = reinterpret_cast<const std::int16_t*>(buffer);
        // got counts bytes, two to a sample.
        samples.insert(samples.end(), from, from + got / 2);
    }
    ov_clear(&file);
    return samples;
}

}  // namespace tabulox::test
