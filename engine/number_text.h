// Numbers and their texts. Counts, factors and settings live as decimal texts and are read back
// whenever arithmetic is done on them; these are the only conversions the program uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabulox {

// Shortest decimal text that reads back as the same number: 42 gives "42", 9.5 gives "9.5".
std::string NumberToText(double value);

// Reads a whole text as a decimal number ("12", "-2", "0.1875", "12."); anything else, an empty
// text included, gives no value.
std::optional<double> TextToNumber(std::string_view text);

// Rounds to the nearest whole number, a half to the even neighbour (0.5 gives 0, 2062.5 gives 2062).
double RoundHalfEven(double value);

// The whole part of a number is its floor.
double WholePart(double value);

// A UTF-8 text with every decimal digit of the Arabic scripts (Arabic-Indic U+0660...U+0669,
// Extended Arabic-Indic U+06F0...U+06F9) replaced by its ASCII digit; everything else, other
// digits and malformed bytes included, stays as it is. A learner types an answer in the digits of
// their keyboard: "٥٦" and "۵۶" are 56 as much as "56" is.
std::string AsciiDigits(std::string_view utf8);

}  // namespace tabulox
