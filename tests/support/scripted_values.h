#pragma once

#include "problem_generator.h"
#include "random_source.h"

#include <deque>
#include <initializer_list>

namespace tabulox::test {

// Values for a ProblemGenerator: scripted ones first, then the program's own RandomSource
// sequence. Counts every value handed out.
class ScriptedValues {
public:
    // The value that DrawDigit turns into the given digit.
    static double ForDigit(int digit) { return (digit + 0.5) / 10.0; }

    void Digits(std::initializer_list<int> digits);
    void Values(std::initializer_list<double> values) { script_.insert(script_.end(), values); }

    double Next();
    int Drawn() const { return drawn_; }
    std::size_t Pending() const { return script_.size(); }
    // For the generator; this object must outlive it.
    ProblemGenerator::ValueSource Source() {
        return [this] { return Next(); };
    }

private:
    std::deque<double> script_;
    RandomSource fallback_;
    int drawn_ = 0;
};

}  // namespace tabulox::test
