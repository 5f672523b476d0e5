#pragma once

#include <QString>

namespace tabulox {

// A caption as a label shows it, broken into lines only where the language breaks them: never
// inside the publisher's or the author's name ("Larchmere / Softworks"), and in Japanese (the
// program's locale, QLocale()), which the program writes with a space between words for young
// readers, only at those spaces and after its commas and full stops (the toolkit would break kana
// anywhere, "れん / しゅう"). It adds no-break spaces and word joiners, which show nothing.
QString AsLabelShowsIt(const QString& caption);

}  // namespace tabulox
