#include "problem_generator.h"

#include "fixed_time_of_day.h"
#include "scripted_values.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <ostream>
#include <vector>

namespace tabulox {

void PrintTo(const Problem& p, std::ostream* os) { *os << p.First << '*' << p.Second; }

namespace {

using test::FixedTimeOfDay;
using test::ScriptedValues;

class ProblemGeneratorTest : public ::testing::Test {
protected:
    FixedTimeOfDay clock_{0.5};
    ScriptedValues values_;
    ProblemGenerator generator_{clock_, values_.Source()};
};

TEST_F(ProblemGeneratorTest, ADigitIsTheWholePartOfTenTimesTheValue) {
    values_.Values({0.0, 0.0999, 0.1, 0.55, std::nextafter(1.0, 0.0)});
    EXPECT_EQ(generator_.DrawDigit(), 0);
    EXPECT_EQ(generator_.DrawDigit(), 0);
    EXPECT_EQ(generator_.DrawDigit(), 1);
    EXPECT_EQ(generator_.DrawDigit(), 5);
    EXPECT_EQ(generator_.DrawDigit(), 9);
}

TEST_F(ProblemGeneratorTest, FirstProblemAndIdleDigitsArePlainDigitsFirstFactorFirst) {
    values_.Digits({9, 7, 3, 0});
    EXPECT_EQ(generator_.FirstProblem(), (Problem{9, 7}));
    EXPECT_EQ(values_.Drawn(), 2);
    EXPECT_EQ(generator_.IdleDigits(), (Problem{3, 0}));
    EXPECT_EQ(values_.Drawn(), 4);
}

struct ShapedCase {
    std::vector<int> digits;  // in the order drawn
    Problem problem;
};

std::ostream& operator<<(std::ostream& os, const ShapedCase& c) {
    for (const int digit : c.digits) os << digit << ' ';
    return os << "gives " << c.problem.First << '*' << c.problem.Second;
}

class NextProblemTest : public ProblemGeneratorTest, public ::testing::WithParamInterface<ShapedCase> {};

TEST_P(NextProblemTest, ShapesTheDigitsAndDrawsNoMoreThanItNeeds) {
    const ShapedCase& c = GetParam();
    for (const int digit : c.digits) values_.Digits({digit});
    values_.Digits({5});  // one more, which must be left
    EXPECT_EQ(generator_.NextProblem(), c.problem);
    EXPECT_EQ(values_.Drawn(), static_cast<int>(c.digits.size()));
}

// Digits in the order drawn, and the problem they give.
const ShapedCase kShapedCases[] = {
    {{4, 8}, {8, 8}},             // an 8 drawn for the second factor is kept at once
    {{9, 9, 7}, {12, 11}},        // 18 becomes 12; a 9 doubles the next digit, and 14 becomes 11
    {{8, 5, 0}, {11, 0}},         // 16 becomes 11 in first place; the redrawn 0 stays
    {{0, 9, 9}, {0, 12}},         // 18 becomes 12 in second place
    {{2, 0, 9, 1}, {4, 2}},       // a 0 is redrawn, then a 9 doubles the next digit
    {{7, 0, 3, 9, 8}, {11, 12}},  // every rule once: five values
    {{5, 8}, {10, 8}},            // 10 stays in first place
    {{7, 9, 7}, {11, 11}},        // 14 becomes 11 in both places
    {{1, 9, 8}, {2, 12}},         // 16 becomes 12 in second place
    {{3, 9, 5}, {6, 10}},         // 10 stays in second place
    {{6, 0, 8}, {12, 8}},         // a redrawn 8 needs nothing more
    {{6, 0, 0, 4}, {12, 4}},      // a redrawn 0 is below 8 and redrawn once more
    {{6, 3, 9, 0}, {12, 0}},      // a redrawn 9 doubles a 0
    {{0, 0, 0, 0}, {0, 0}},       // a 0 can come through every redraw
};

INSTANTIATE_TEST_SUITE_P(Digits, NextProblemTest, ::testing::ValuesIn(kShapedCases));

// Every path through the rules at once: each sequence of five digits stands for the chance 1/10^5,
// and the rules use at most five, so counting over all of them gives the exact probabilities.
TEST_F(ProblemGeneratorTest, LaterProblemsFollowTheExactFactorProbabilities) {
    constexpr int kSequences = 100000;
    std::map<int, int> firsts;
    std::map<int, int> seconds;
    std::map<int, int> valuesDrawn;
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        for (int place = 10000; place >= 1; place /= 10) values_.Digits({sequence / place % 10});
        const int before = values_.Drawn();
        const Problem p = generator_.NextProblem();
        ++firsts[p.First];
        ++seconds[p.Second];
        ++valuesDrawn[values_.Drawn() - before];
        while (values_.Pending() > 0) values_.Next();
    }
    // In hundred-thousandths: 1/10 is 10000, 121/1250 is 9680, 39/500 is 7800, 517/2500 is 20680.
    EXPECT_EQ(firsts,
              (std::map<int, int>{
                  {0, 10000}, {2, 10000}, {4, 10000}, {6, 10000}, {8, 10000}, {10, 10000}, {11, 20000}, {12, 20000}}));
    EXPECT_EQ(seconds, (std::map<int, int>{{0, 9680},
                                           {1, 7800},
                                           {2, 9680},
                                           {3, 7800},
                                           {4, 9680},
                                           {5, 7800},
                                           {6, 9680},
                                           {7, 7800},
                                           {8, 20680},
                                           {10, 1880},
                                           {11, 1880},
                                           {12, 5640}}));
    // One value for the first factor and one to four for the second: 1/10, 37/50, 19/125, 1/125.
    EXPECT_EQ(valuesDrawn, (std::map<int, int>{{2, 10000}, {3, 74000}, {4, 15200}, {5, 800}}));
}

// The program's own source over many problems: the factors come out with the same probabilities,
// drawn independently of each other. The source is fixed, so the counts are too.
TEST(ProblemGeneratorOnTheRandomSource, LaterProblemsComeOutWithTheFactorProbabilities) {
    constexpr int kDraws = 1000000;
    FixedTimeOfDay clock;
    int drawn = 0;
    RandomSource source;
    ProblemGenerator generator(clock, [&] {
        ++drawn;
        return source.NextValue();
    });
    std::array<int, 13> firsts{};
    std::array<int, 13> seconds{};
    int bothEight = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Problem p = generator.NextProblem();
        ++firsts.at(static_cast<std::size_t>(p.First));
        ++seconds.at(static_cast<std::size_t>(p.Second));
        if (p.First == 8 && p.Second == 8) ++bothEight;
    }
    const std::array<double, 13> firstChance{0.1, 0, 0.1, 0, 0.1, 0, 0.1, 0, 0.1, 0, 0.1, 0.2, 0.2};
    const std::array<double, 13> secondChance{0.0968, 0.078,  0.0968, 0.078,  0.0968, 0.078, 0.0968,
                                              0.078,  0.2068, 0.0,    0.0188, 0.0188, 0.0564};
    // About five standard deviations: wide enough for a good source, far too narrow for a wrong rule.
    const auto tolerance = [](double chance) { return 5.0 * std::sqrt(chance * (1.0 - chance) / kDraws) + 1e-12; };
    for (std::size_t v = 0; v < firsts.size(); ++v) {
        EXPECT_NEAR(static_cast<double>(firsts[v]) / kDraws, firstChance[v], tolerance(firstChance[v]))
            << "first " << v;
        EXPECT_NEAR(static_cast<double>(seconds[v]) / kDraws, secondChance[v], tolerance(secondChance[v]))
            << "second " << v;
    }
    EXPECT_NEAR(static_cast<double>(bothEight) / kDraws, 0.1 * 0.2068, tolerance(0.1 * 0.2068));
    // Values per problem on average: 1 + (1 * 1/10 + 2 * 37/50 + 3 * 19/125 + 4 * 1/125) = 3.068.
    EXPECT_NEAR(static_cast<double>(drawn) / kDraws, 3.068, 0.003);
}

TEST(IdlePeriod, IsTheProductOfTwoTimeOverValueRatiosTimes200RoundedHalfToEven) {
    struct Case {
        double time1, value1, time2, value2;
        int period;
    };
    // The halves come out exact in double arithmetic, so they show which way a half goes.
    for (const Case& c : {Case{0.5, 0.5, 0.5, 0.5, 200}, Case{0.25, 0.5, 0.75, 0.5, 150},
                          Case{1.0 / 64, 25.0 / 64, 1.0 / 64, 0.25, 0},   // 0.5 goes down to 0
                          Case{1.0 / 64, 25.0 / 64, 15.0 / 64, 0.25, 8},  // 7.5 goes up to 8
                          Case{0.0, 0.5, 0.0, 0.5, 0}}) {                 // midnight
        struct TwoTimes final : TimeOfDay {
            double times[2];
            int read = 0;
            double FractionOfDay() override { return times[read++ % 2]; }
        } clock;
        clock.times[0] = c.time1;
        clock.times[1] = c.time2;
        ScriptedValues values;
        values.Values({c.value1, c.value2});
        ProblemGenerator generator(clock, values.Source());
        EXPECT_EQ(generator.IdlePeriod(), c.period) << c.time1 << ' ' << c.value1 << ' ' << c.time2 << ' ' << c.value2;
        EXPECT_EQ(clock.read, 2);
        EXPECT_EQ(values.Drawn(), 2);
    }
}

TEST(IdlePeriod, GrowsWithTheSquareOfTheTimeOfDay) {
    const auto periodAt = [](double time) {
        FixedTimeOfDay clock(time);
        ProblemGenerator generator(clock);  // the first two values of the source, as in every run
        return generator.IdlePeriod();
    };
    const int lastPeriod = periodAt(std::nextafter(1.0, 0.0));
    EXPECT_GT(lastPeriod, 0);
    EXPECT_EQ(periodAt(0.0), 0);
    // Within the two roundings to whole milliseconds.
    for (const double time : {0.25, 0.5, 0.75}) EXPECT_NEAR(periodAt(time), time * time * lastPeriod, 1.0) << time;
}

}  // namespace
}  // namespace tabulox
