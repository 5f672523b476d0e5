/*
 * Turns a stream of values in [0, 1) into decimal digits, and those into factor pairs and an idle
 * period. Everything draws from that one stream, so the number and order of draws in one call
 * decide what later calls return.
 */
#include "problem_generator.h"

#include "number_text.h"
#include "time_of_day.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

ProblemGenerator::ProblemGenerator(TimeOfDay& clock, ValueSource values) : clock_(clock), values_(std::move(values)) {}

double ProblemGenerator::NextValue() { return values_ ? values_() : source_.NextValue(); }

int ProblemGenerator::DrawDigit() { return static_cast<int>(WholePart(10.0 * NextValue())); }

// Separate statements fix which factor gets the earlier value.
Problem ProblemGenerator::FirstProblem() {
    Problem p;
    p.First = DrawDigit();
    p.Second = DrawDigit();
    return p;
}

Problem ProblemGenerator::IdleDigits() { return FirstProblem(); }

Problem ProblemGenerator::IdleDigits(std::int64_t draws) {
    // Each idle draw takes two values.
    const auto passed = static_cast<std::uint64_t>(std::max<std::int64_t>(draws - 1, 0)) * 2;
    // A supplied source can only be advanced by calling it; three draws discard four values and
    // return the next two.
    if (values_) {
        for (std::uint64_t i = 0; i < passed; ++i) values_();
    } else {
        source_.Skip(passed);
    }
    return IdleDigits();
}

// Takes two to five values: digits 7, 0, 5, 9, 8 give 14, folded to 11, then 16, folded to 12.
Problem ProblemGenerator::NextProblem() {
    Problem p;
    p.First = FoldFirst(2 * DrawDigit());

    int second = DrawDigit();
    if (second == 0) second = DrawDigit();
    if (second < 8) second = DrawDigit();  // taken whatever it is, 0 included
    // Only a 9 gets here, so the doubled digit replaces it and 9 never comes out.
    if (second > 8) second = 2 * DrawDigit();
    p.Second = FoldSecond(second);
    return p;
}

int ProblemGenerator::IdlePeriod() {
    const double t1 = clock_.FractionOfDay();
    const double u1 = NextValue();
    const double t2 = clock_.FractionOfDay();
    const double u2 = NextValue();
    return static_cast<int>(RoundHalfEven((t1 / u1) * (t2 / u2) * 200.0));
}

}  // namespace tabulox
