#include "random_source.h"
#include "fixed_time_of_day.h"
#include "problem_generator.h"
#include "timer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tabulox {
namespace {

constexpr double kStep = 0x1.0p-53;

// The first values of the fixed sequence, worked out apart from the program (the top 53 bits of
// each SplitMix64 output from the start state). A change of start state, constants or the
// conversion to [0, 1) changes them, and with them every drill of every run.
TEST(RandomSource, YieldsTheSameSequenceOnEveryRun) {
    constexpr std::array<std::uint64_t, 6> kTop53Bits{5503014635244685ULL, 8546190695615972ULL, 3906329862080458ULL,
                                                      3957258527984254ULL, 1062987886125633ULL, 1321089547114383ULL};
    RandomSource source;
    for (const std::uint64_t bits : kTop53Bits) EXPECT_EQ(source.NextValue(), static_cast<double>(bits) * kStep);

    RandomSource again;
    RandomSource other;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(again.NextValue(), other.NextValue()) << "value " << i;
}

TEST(RandomSource, StaysWithinZeroToBelowOneAndSpreadsEvenly) {
    RandomSource source;
    constexpr int kDraws = 200000;
    std::array<int, 10> tenths{};
    for (int i = 0; i < kDraws; ++i) {
        const double value = source.NextValue();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        ++tenths[static_cast<std::size_t>(value * 10.0)];
    }
    // The sequence is fixed, so this cannot be flaky; about five standard deviations either side.
    for (const int count : tenths) EXPECT_NEAR(count, kDraws / 10, 700);
}

// The idle period divides by the first two values: they must keep it inside a timer's range at
// every time of day the main window can be created.
TEST(RandomSource, FirstTwoValuesKeepTheIdlePeriodWithinTheTimersRange) {
    RandomSource source;
    const double u1 = source.NextValue();
    const double u2 = source.NextValue();
    EXPECT_GT(u1, 0.0);
    EXPECT_GT(u2, 0.0);

    for (const double time : {0.0, 0.25, 0.5, 0.75, 0.999, std::nextafter(1.0, 0.0)}) {
        test::FixedTimeOfDay clock(time);
        ProblemGenerator generator(clock);
        const int period = generator.IdlePeriod();
        EXPECT_GE(period, 0) << "time of day " << time;
        EXPECT_LE(period, 65000) << "time of day " << time;
        EXPECT_LE(period, Timer::kMaxPeriodMs);
    }
}

// Idle draws made at once pass over the values the hidden ones would have drawn: the program's
// generator must then go on exactly where as many single draws leave it.
TEST(RandomSource, SkippingGoesOnWhereAsManyDrawsLeaveIt) {
    for (const std::uint64_t count : {0ULL, 1ULL, 2ULL, 3ULL, 1000ULL, 250'000ULL}) {
        RandomSource skipped;
        RandomSource drawn;
        skipped.Skip(count);
        for (std::uint64_t i = 0; i < count; ++i) drawn.NextValue();
        for (int i = 0; i < 4; ++i) ASSERT_EQ(skipped.NextValue(), drawn.NextValue()) << count << " skipped";
    }
}

TEST(ProblemGenerator, ManyIdleDrawsAtOnceGiveTheLastOfAsManySingleOnes) {
    for (const std::int64_t draws : {1, 2, 7, 41860}) {
        test::FixedTimeOfDay clock(0.5);
        ProblemGenerator atOnce(clock);
        ProblemGenerator oneByOne(clock);
        Problem last;
        for (std::int64_t i = 0; i < draws; ++i) last = oneByOne.IdleDigits();
        EXPECT_EQ(atOnce.IdleDigits(draws), last) << draws << " draws";
        EXPECT_EQ(atOnce.FirstProblem(), oneByOne.FirstProblem()) << draws << " draws";
        EXPECT_EQ(atOnce.NextProblem(), oneByOne.NextProblem()) << draws << " draws";
    }
}

}  // namespace
}  // namespace tabulox
