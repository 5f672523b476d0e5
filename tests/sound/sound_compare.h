#pragma once

#include <cstdint>
#include <vector>

namespace tabulox::test {

// How far b is from a, in dB below a's own level (a sample stream of either length; the shorter
// one counts as silence after its end): -40 is a difference no one hears.
double DifferenceDb(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b);

}  // namespace tabulox::test
