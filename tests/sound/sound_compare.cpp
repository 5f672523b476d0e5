/*
 * Measures how far two sample streams differ, as the energy of the difference over that of the
 * first.
 */
#include "sound_compare.h"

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
    // The floors avoid log10(0) and division by zero; two silent streams give 0 dB.
    return 10 * std::log10(std::max(difference, 1e-9) / std::max(signal, 1e-9));
}

}  // namespace tabulox::test
