/*
 * Hands out scripted values in order, then the random source's; a draw counts whichever of the two
 * supplies it.
 */
#include "scripted_values.h"

namespace tabulox::test {

void ScriptedValues::Digits(std::initializer_list<int> digits) {
    for (const int digit : digits) script_.push_back(ForDigit(digit));
}

double ScriptedValues::Next() {
    ++drawn_;
    if (script_.empty()) return fallback_.NextValue();
    const double value = script_.front();
    script_.pop_front();
    return value;
}

}  // namespace tabulox::test
