// The learner's language: the program's own texts and Qt's (the OK and Cancel of a message box,
// the keys named in the menus), chosen once at start from the environment.
//
// The program's translations are compiled in under ":/i18n" ("tabulox_de.qm"); Qt's come from the
// system's Qt translations folder ("qtbase_de.qm"). English is the language the texts are written
// in and needs no translation.
#pragma once

#include <QLocale>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTranslator>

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

// Installs the program's translation and Qt's for a language into the application for as long as
// it lives; English, or a language without a translation, installs nothing.
class Translations {
public:
    explicit Translations(const QString& language);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // True when the program's own texts are translated.
    // Only translations_test needs it: to check that each shipped language's compiled-in file loads.
    bool Installed() const { return ownInstalled_; }

    // The languages the program's texts are translated into, as named in ":/i18n".
    static QStringList Available();

private:
    QTranslator own_;
    QTranslator qt_;
    bool ownInstalled_ = false;
    bool qtInstalled_ = false;
};

}  // namespace tabulox
