#pragma once

#include "random_source.h"

#include <cstdint>
#include <functional>

namespace tabulox {

class TimeOfDay;

struct Problem {
    int First = 0;
    int Second = 0;

    friend bool operator==(const Problem&, const Problem&) = default;
};

// Chooses the factors. The first problem of a drill is two plain digits; later problems are
// shaped to leave out odd first factors other than 11 and a second factor of 9, and to bring in
// 11 and 12. Every draw goes through the one RandomSource held here.
class ProblemGenerator {
public:
    // Yields values from 0 (included) to 1 (excluded), one per call.
    using ValueSource = std::function<double()>;

    explicit ProblemGenerator(TimeOfDay& clock);
    // Draws from the given values instead of the RandomSource, so a test can script the digits.
    ProblemGenerator(TimeOfDay& clock, ValueSource values);

    int DrawDigit();
    Problem FirstProblem();
    Problem NextProblem();
    Problem IdleDigits();
    // `draws` idle draws at once (at least 1): the digits of the last; the values of the others are
    // passed over unread, as nobody sees them.
    Problem IdleDigits(std::int64_t draws);
    // The idle timer's period from the time of day: grows with its square, 0 at midnight.
    int IdlePeriod();

    RandomSource& Source() { return source_; }

private:
    double NextValue();

    TimeOfDay& clock_;
    RandomSource source_;
    ValueSource values_;  // empty: draw from source_
};

}  // namespace tabulox
