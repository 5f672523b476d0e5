#include "problem_generator.h"

#include "number_text.h"
#include "time_of_day.h"

#include <cmath>

namespace tabulox {

namespace {

int FoldFirst(int factor) {
    switch (factor) {
        case 14:
        case 16: return 11;
        case 18: return 12;
        default: return factor;
    }
}

int FoldSecond(int factor) {
    switch (factor) {
        case 14: return 11;
        case 16:
        case 18: return 12;
        default: return factor;
    }
}

}  // namespace

ProblemGenerator::ProblemGenerator(TimeOfDay& clock) : clock_(clock) {}

int ProblemGenerator::DrawDigit() { return static_cast<int>(WholePart(10.0 * source_.NextValue())); }

Problem ProblemGenerator::FirstProblem() {
    Problem p;
    p.First = DrawDigit();
    p.Second = DrawDigit();
    return p;
}

Problem ProblemGenerator::IdleDigits() { return FirstProblem(); }

Problem ProblemGenerator::NextProblem() {
    Problem p;
    p.First = FoldFirst(2 * DrawDigit());

    int second = DrawDigit();
    if (second == 0) second = DrawDigit();
    if (second < 8) second = DrawDigit();  // taken whatever it is, 0 included
    if (second > 8) second = 2 * DrawDigit();
    p.Second = FoldSecond(second);
    return p;
}

int ProblemGenerator::IdlePeriod() {
    const double t1 = clock_.FractionOfDay();
    const double u1 = source_.NextValue();
    const double t2 = clock_.FractionOfDay();
    const double u2 = source_.NextValue();
    return static_cast<int>(RoundHalfEven((t1 / u1) * (t2 / u2) * 200.0));
}

}  // namespace tabulox
