#pragma once

#include <QLocale>
#include <QString>
#include <Qt>

namespace tabulox {

// How a language is written, for the application and as long as this lives: in its direction
// (the windows, menus and message boxes of a language written right to left are laid out
// mirrored), with `locale` as the program's locale, whose digits the numbers show in.
class WritingConventions {
public:
    WritingConventions(const QString& language, const QLocale& locale);
    ~WritingConventions();
    WritingConventions(const WritingConventions&) = delete;
    WritingConventions& operator=(const WritingConventions&) = delete;

private:
    Qt::LayoutDirection direction_;
    QLocale locale_;
};

}  // namespace tabulox
