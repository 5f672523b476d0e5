/*
 * Turns a DrillFields into text for test failures; GoogleTest finds the function by
 * argument-dependent lookup, so it must stay in the struct's namespace.
 */
#include "drill_fields_print.h"

#include <iomanip>
#include <ostream>

namespace tabulox {

// Quoting makes an empty text show as "" and keeps stray spaces visible, while boolalpha prints
// flags as true or false.
void PrintTo(const DrillFields& f, std::ostream* out) {
    *out << std::boolalpha << "{FirstFactor " << std::quoted(f.FirstFactor) << ", SecondFactor "
         << std::quoted(f.SecondFactor) << ", FactorsVisible " << f.FactorsVisible << ", ProductText "
         << std::quoted(f.ProductText) << ", AnswerText " << std::quoted(f.AnswerText) << ", CorrectCount "
         << std::quoted(f.CorrectCount) << ", AskedCount " << std::quoted(f.AskedCount) << ", IncorrectCount "
         << std::quoted(f.IncorrectCount) << ", PercentCorrect " << std::quoted(f.PercentCorrect) << ", ProgressValue "
         << f.ProgressValue << ", ProgressMax " << f.ProgressMax << ", CorrectPicture " << f.CorrectPicture
         << ", IncorrectPicture " << f.IncorrectPicture << "}";
}

}  // namespace tabulox
