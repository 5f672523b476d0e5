#include "number_text.h"

#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>

namespace tabulox {

std::string NumberToText(double value) {
    if (value == 0.0) value = 0.0;  // no "-0"
    // Fixed notation: the shortest form would write 100000 as "1e+05", which TextToNumber refuses,
    // so a count would stop counting there. Room for the longest fixed text a double can need.
    std::array<char, 400> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (ec != std::errc{}) return {};
    return std::string(buffer.data(), end);
}

std::optional<double> TextToNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Plain decimal notation only: no exponent, and no infinity or NaN texts. from_chars itself
    // refuses a leading '+' and spaces.
    if (text.find_first_not_of("0123456789.-") != std::string_view::npos) return std::nullopt;
    double value = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ec != std::errc{} || end != last) return std::nullopt;
    return value;
}

double RoundHalfEven(double value) {
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    return rounded;
}

double WholePart(double value) { return std::floor(value); }

std::string AsciiDigits(std::string_view utf8) {
    // Both runs of digits lie in U+0600...U+06FF, two bytes in UTF-8: 0xD9 0xA0...0xA9 (U+0660...)
    // and 0xDB 0xB0...0xB9 (U+06F0...).
    std::string ascii;
    ascii.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (i + 1 < utf8.size() && (lead == 0xD9U || lead == 0xDBU)) {
            const auto trail = static_cast<unsigned char>(utf8[i + 1]);
            const unsigned first = lead == 0xD9U ? 0xA0U : 0xB0U;
            if (trail >= first && trail <= first + 9U) {
                ascii += static_cast<char>('0' + (trail - first));
                ++i;
                continue;
            }
        }
        ascii += utf8[i];
    }
    return ascii;
}

}  // namespace tabulox
