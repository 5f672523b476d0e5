/*
 * Pins down the conversions between numbers and their decimal texts, together with the rounding
 * and digit folding around them. The reader is strict and the writer must stay within what it
 * accepts, so a number written out and read back is unchanged. The remaining tests fix which way
 * halves and negative fractions go, and which non-ASCII digits become ASCII ones.
 */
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

// The reader does no trimming, so " 7" is refused here although the drill settings accept " 30";
// spaces have to go before the call. One digit on either side of the point is enough, which lets a
// length cut to "12." still read as 12, but a lone point or minus sign is no number.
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

// Shortest means the fewest digits that still read back as the same double, so 0.1 does not show
// its binary error. Negative zero loses its sign.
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

// The extremes make very long texts, since no exponent may be used: 1e300 takes 301 digits, and
// 5e-324 has 323 zeros after the point before its 5.
TEST(NumberToText, ReadsBackAsTheSameNumber) {
    for (const double value : {0.0, 1.0, 7.0, 99999.0, 100000.0, 123456789.0, 9.571428571428571, 0.1875, -2.0, 1e300,
                               5e-324, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
        const std::string text = NumberToText(value);
        EXPECT_EQ(TextToNumber(text), value) << text;
    }
    // Doubles hold whole numbers of this size exactly, so adding 1.0 never drifts. ASSERT stops at
    // the first mismatch instead of reporting up to 300001 of them.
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

// Negative values tell floor from truncation: -0.5 gives -1, where cutting off the fraction would
// give 0.
TEST(WholePart, IsTheFloor) {
    EXPECT_EQ(WholePart(9.99), 9.0);
    EXPECT_EQ(WholePart(-0.5), -1.0);
    EXPECT_EQ(WholePart(3.0), 3.0);
}

struct DigitsCase {
    const char* typed;
    const char* ascii;
};

class AsciiDigitsTest : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(AsciiDigitsTest, FoldsTheArabicScriptsDigitsOnly) {
    EXPECT_EQ(AsciiDigits(GetParam().typed), GetParam().ascii) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AsciiDigitsTest,
    ::testing::Values(DigitsCase{"56", "56"}, DigitsCase{"", ""},
                      // Arabic-Indic and Extended Arabic-Indic, each run from its zero to its nine.
                      DigitsCase{"\u0665\u0666", "56"}, DigitsCase{"\u06F5\u06F6", "56"},
                      DigitsCase{"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669", "0123456789"},
                      DigitsCase{"\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9", "0123456789"},
                      DigitsCase{"\u06655", "55"}, DigitsCase{"1\u06F44", "144"},
                      // What lies next to the digits is kept, so it still makes an answer wrong.
                      DigitsCase{" \u0667", " 7"}, DigitsCase{"\u0660\u0667", "07"},
                      DigitsCase{"\u0667\u066B\u0660", "7\u066B0"}, DigitsCase{"\u066A", "\u066A"},
                      DigitsCase{"\u065F\u066A\u06EF\u06FA", "\u065F\u066A\u06EF\u06FA"},
                      // Other scripts' digits are not folded: Devanagari 7, fullwidth 7.
                      DigitsCase{"\u096D", "\u096D"}, DigitsCase{"\uFF17", "\uFF17"},
                      // A lone lead byte at the end, or one before a byte that is no digit's.
                      DigitsCase{"5\xD9", "5\xD9"},
                      DigitsCase{"\xDB"
                                 "7",
                                 "\xDB"
                                 "7"}));

}  // namespace
}  // namespace tabulox
