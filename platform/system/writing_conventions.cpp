#include "writing_conventions.h"

#include <QGuiApplication>

namespace tabulox {

WritingConventions::WritingConventions(const QString& language, const QLocale& locale)
    : direction_(QGuiApplication::layoutDirection()), locale_(QLocale()) {
    // Set, not left to Qt's guess from its own translation, which some languages lack.
    QGuiApplication::setLayoutDirection(QLocale(language).textDirection());
    QLocale::setDefault(locale);
}

WritingConventions::~WritingConventions() {
    QGuiApplication::setLayoutDirection(direction_);
    QLocale::setDefault(locale_);
}

}  // namespace tabulox
