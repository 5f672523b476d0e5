// The learner's language: the program's own texts and Qt's (the OK and Cancel of a message box,
// the keys named in the menus), chosen once at start from the environment.
//
// The program's translations are compiled in under ":/i18n" ("tabulox_de.qm"); Qt's come from the
// system's Qt translations folder ("qtbase_de.qm"). English is the language the texts are written
// in and needs no translation.
#pragma once

#include "writing_conventions.h"

#include <QLocale>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <optional>
#include <string>

namespace tabulox {

// The languages the environment asks for, most wanted first, as Qt names them ("de-DE", "pt-BR"):
// LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, read through QLocale. As for every program on the
// desktop, a messages locale of C or POSIX means the untranslated texts, whatever LANGUAGE says.
QStringList LearnerLanguages();
// The same rule on given values: the environment's variables and the languages the system
// locale lists for them.
QStringList LearnerLanguages(const QProcessEnvironment& environment, const QStringList& systemLanguages);

// The first of `languages` that has a translation among `available` ("de", "pt_BR"), as its
// translation is named, or "en" when an English entry comes first or none has one. A regional
// language falls back to its language: "de-AT" is "de" unless there is a "de_AT".
QString ChooseLanguage(const QStringList& languages, const QStringList& available);

// The locale the learner's numbers are written in: the first of `languages` that is `chosen` or a
// region of it ("ar-MA" for "ar": the Maghreb writes Western digits, Egypt Arabic-Indic ones), or
// the chosen language's own.
QLocale LearnerLocale(const QStringList& languages, const QString& chosen);

// A text with its ASCII digits written in the digits of the program's locale (QLocale(), which
// Translations sets): "42" is "٤٢" for Arabic in Egypt, "۴۲" for Persian. Other characters stay.
QString LearnerDigits(const QString& text);
QString LearnerDigits(const std::string& text);

// Installs the program's translation and Qt's for a language into the application for as long as
// it lives, and with the program's own translation the language's WritingConventions at
// `locale`; English, or a language without a translation, installs nothing.
class Translations {
public:
    explicit Translations(const QString& language, const QLocale& locale);
    explicit Translations(const QString& language) : Translations(language, QLocale(language)) {}
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // True when the program's own texts are translated.
    // Only translations_test needs it: to check that each shipped language's compiled-in file loads.
    bool Installed() const { return ownInstalled_; }

    // The languages the program's texts are translated into, as named in ":/i18n"; the build
    // lists them, so finding them opens none.
    static QStringList Available();

private:
    QTranslator own_;
    QTranslator qt_;
    bool ownInstalled_ = false;
    bool qtInstalled_ = false;
    std::optional<WritingConventions> conventions_;
};

}  // namespace tabulox
