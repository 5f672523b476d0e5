#include "random_source.h"

namespace tabulox {

double RandomSource::NextValue() {
    state_ += kStep;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBULL;
    z ^= z >> 31;
    // The top 53 bits make a double in [0, 1) exactly.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// Unsigned arithmetic wraps modulo 2^64, as `count` single steps would.
void RandomSource::Skip(std::uint64_t count) { state_ += count * kStep; }

}  // namespace tabulox
