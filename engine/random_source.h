#pragma once

#include <cstdint>

namespace tabulox {

// The program's only source of random values: SplitMix64 (Steele, Lea and Flood's mixing
// generator), started from one fixed state on every run and never reseeded. Plain 64-bit integer
// arithmetic, so the sequence is the same bit for bit on every compiler and machine.
class RandomSource {
public:
    // Chosen so that the first two values, which the idle period divides by, are well away from 0.
    static constexpr std::uint64_t kStartState = 0x7AB0'1052'2000'0220ULL;

    RandomSource() = default;

    // Uniform from 0 (included) to 1 (excluded), in steps of 2^-53.
    double NextValue();
    // Passes over the next `count` values as if each had been drawn, at once: the generator's state
    // only ever steps by one fixed amount.
    void Skip(std::uint64_t count);

private:
    static constexpr std::uint64_t kStep = 0x9E37'79B9'7F4A'7C15ULL;

    std::uint64_t state_ = kStartState;
};

}  // namespace tabulox
