#include "label_text.h"

#include <QLocale>

namespace tabulox {

QString AsLabelShowsIt(const QString& caption) {
    QString text = caption;
    // Every translation keeps the names as they are.
    for (const char* name : {"Larchmere Softworks", "Edda Marrowby"}) {
        const QString whole = QString::fromLatin1(name);
        text.replace(whole, QString(whole).replace(QLatin1Char(' '), QChar(0x00A0)));
    }
    if (QLocale().language() != QLocale::Japanese) return text;
    // A word joiner between two characters of a word: a line may break only where a space is, and
    // after a comma or a full stop, as a teacher breaks a line of such text.
    constexpr QChar kWordJoiner(0x2060);
    const auto breaksAfter = [](QChar c) { return c.isSpace() || c == QChar(0x3001) || c == QChar(0x3002); };
    // Kana, kanji and their punctuation; a word in Latin letters breaks only at its spaces already.
    const auto eastAsian = [](QChar c) { return c.unicode() >= 0x2E80; };
    QString joined;
    joined.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i > 0 && !c.isSpace() && !breaksAfter(text[i - 1]) && !c.isLowSurrogate() &&
            (eastAsian(c) || eastAsian(text[i - 1])))
            joined += kWordJoiner;
        joined += c;
    }
    return joined;
}

}  // namespace tabulox
