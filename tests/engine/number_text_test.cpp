#include "number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace tabulox {
namespace {

struct TextCase {
    const char* text;
    std::optional<double> number;
};

class TextToNumberTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextToNumberTest, ReadsDecimalTextsOnly) {
    const TextCase& c = GetParam();
    EXPECT_EQ(TextToNumber(c.text), c.number) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, TextToNumberTest,
                         ::testing::Values(TextCase{"42", 42.0}, TextCase{"0", 0.0}, TextCase{"-2", -2.0},
                                           TextCase{"12.5", 12.5}, TextCase{"12.", 12.0}, TextCase{".5", 0.5},
                                           TextCase{"0.1875", 0.1875}, TextCase{"", std::nullopt},
                                           TextCase{" 7", std::nullopt}, TextCase{"7 ", std::nullopt},
                                           TextCase{"+7", std::nullopt}, TextCase{"abc", std::nullopt},
                                           TextCase{"1e5", std::nullopt}, TextCase{"inf", std::nullopt},
                                           TextCase{"nan", std::nullopt}, TextCase{"0x10", std::nullopt},
                                           TextCase{"-", std::nullopt}, TextCase{".", std::nullopt},
                                           TextCase{"1.2.3", std::nullopt}, TextCase{"--1", std::nullopt}));

TEST(NumberToText, GivesTheShortestDecimalText) {
    EXPECT_EQ(NumberToText(42.0), "42");
    EXPECT_EQ(NumberToText(9.5), "9.5");
    EXPECT_EQ(NumberToText(0.0), "0");
    EXPECT_EQ(NumberToText(-0.0), "0");
    EXPECT_EQ(NumberToText(144.0), "144");
    EXPECT_EQ(NumberToText(-2.0), "-2");
    EXPECT_EQ(NumberToText(0.1), "0.1");
}

// Counts are written and read back at every tick; a text in exponent form would not read back.
TEST(NumberToText, NeverWritesAnExponent) {
    EXPECT_EQ(NumberToText(100000.0), "100000");
    EXPECT_EQ(NumberToText(1000000.0), "1000000");
    EXPECT_EQ(NumberToText(1e21), "1000000000000000000000");
    EXPECT_EQ(NumberToText(0.0000001), "0.0000001");
    EXPECT_EQ(NumberToText(-2500000.0), "-2500000");
}

TEST(NumberToText, ReadsBackAsTheSameNumber) {
    for (const double value : {0.0, 1.0, 7.0, 99999.0, 100000.0, 123456789.0, 9.571428571428571, 0.1875, -2.0, 1e300,
                               5e-324, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
        const std::string text = NumberToText(value);
        EXPECT_EQ(TextToNumber(text), value) << text;
    }
    for (double count = 0.0; count <= 300000.0; count += 1.0) {
        ASSERT_EQ(TextToNumber(NumberToText(count)), count);
    }
}

TEST(RoundHalfEven, SendsAHalfToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(0.5), 0.0);
    EXPECT_EQ(RoundHalfEven(1.5), 2.0);
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfEven(2062.5), 2062.0);
    EXPECT_EQ(RoundHalfEven(2187.5), 2188.0);
    EXPECT_EQ(RoundHalfEven(2.4999), 2.0);
}

TEST(WholePart, IsTheFloor) {
    EXPECT_EQ(WholePart(9.99), 9.0);
    EXPECT_EQ(WholePart(-0.5), -1.0);
    EXPECT_EQ(WholePart(3.0), 3.0);
}

}  // namespace
}  // namespace tabulox
