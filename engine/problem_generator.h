#pragma once

#include "random_source.h"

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
    explicit ProblemGenerator(TimeOfDay& clock);

    int DrawDigit();
    Problem FirstProblem();
    Problem NextProblem();
    Problem IdleDigits();
    // The idle timer's period from the time of day: grows with its square, 0 at midnight.
    int IdlePeriod();

    RandomSource& Source() { return source_; }

private:
    TimeOfDay& clock_;
    RandomSource source_;
};

}  // namespace tabulox
