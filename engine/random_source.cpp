#include "random_source.h"

namespace tabulox {

double RandomSource::NextValue() {
    state_ += 0x9E37'79B9'7F4A'7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBULL;
    z ^= z >> 31;
    // The top 53 bits make a double in [0, 1) exactly.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace tabulox
