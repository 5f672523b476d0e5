/*
 * Settles which language the program speaks and installs its texts for as long as a Translations
 * object lives. The wanted languages come from the environment, ChooseLanguage matches them
 * against the built translations, and LearnerLocale finds the regional locale for that choice.
 * Translations then loads the translators and sets the application's default locale, which
 * LearnerDigits reads at each call, so digits follow the language only while that object exists.
 */
#include "translations.h"

#include "platform_log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace tabulox {

// Made by the build from the translations it compiles in (translations/CMakeLists.txt).
extern const char* const kBuiltLanguages;

namespace {

constexpr const char* kOwnFolder = ":/i18n";
constexpr const char* kOwnPrefix = "tabulox_";
constexpr const char* kQtPrefix = "qtbase_";

// The locale the system's own messages follow: the first of LC_ALL, LC_MESSAGES and LANG that is
// set, as the C library reads them.
QString MessagesLocale(const QProcessEnvironment& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QString::fromLatin1(name));
        // A variable set to an empty text counts as unset, and the next one is asked.
        if (!value.isEmpty()) return value;
    }
    return {};
}

bool IsUntranslatedLocale(const QString& locale) {
    return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
           locale.startsWith(QLatin1String("C."));
}

bool IsEnglish(const QString& language) {
    return language == QLatin1String("en") || language.startsWith(QLatin1String("en_"));
}

}  // namespace

QStringList LearnerLanguages() {
    return LearnerLanguages(QProcessEnvironment::systemEnvironment(), QLocale::system().uiLanguages());
}

QStringList LearnerLanguages(const QProcessEnvironment& environment, const QStringList& systemLanguages) {
    // With LC_ALL=C and LANG=de_DE.UTF-8 the messages locale is "C", so the list is empty and
    // ChooseLanguage answers "en".
    if (IsUntranslatedLocale(MessagesLocale(environment))) return {};
    return systemLanguages;
}

QString ChooseLanguage(const QStringList& languages, const QStringList& available) {
    for (QString language : languages) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        // English needs no translation file, so it must end the search here: for "en-US", "de" the
        // answer is "en", where going on would give German.
        if (IsEnglish(language)) break;
        if (available.contains(language)) return language;
        const QString base = language.section(QLatin1Char('_'), 0, 0);
        if (available.contains(base)) return base;
    }
    return QStringLiteral("en");
}

QLocale LearnerLocale(const QStringList& languages, const QString& chosen) {
    for (QString language : languages) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        // A regional choice such as "pt_BR" matches only itself, while "ar" also takes "ar_MA".
        if (language == chosen || language.section(QLatin1Char('_'), 0, 0) == chosen) return QLocale(language);
    }
    return QLocale(chosen);
}

QString LearnerDigits(const QString& text) {
    const QString zero = QLocale().zeroDigit();
    if (zero == QLatin1String("0")) return text;
    // Every script's ten digits follow each other from its zero.
    const char32_t first = zero.toUcs4().value(0, U'0');
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // The digit's distance from '0' is added to the script's zero: for Persian, '4' is
            // U+06F0 + 4 = U+06F4. A digit above U+FFFF takes two QChars, hence fromUcs4.
            const char32_t digit = first + static_cast<char32_t>(c.unicode() - u'0');
            digits += QString::fromUcs4(&digit, 1);
        } else {
            digits += c;
        }
    }
    return digits;
}

QString LearnerDigits(const std::string& text) { return LearnerDigits(QString::fromStdString(text)); }

Translations::Translations(const QString& language, const QLocale& locale) {
    if (IsEnglish(language)) return;
    // The flag is true only when loading and installing both succeeded, so the destructor removes
    // just what was installed.
    ownInstalled_ = own_.load(QLatin1String(kOwnPrefix) + language, QLatin1String(kOwnFolder)) &&
                    QCoreApplication::installTranslator(&own_);
    if (!ownInstalled_) {
        qCWarning(lcPlatform) << "no translation of the program into" << language;
        return;
    }
    conventions_.emplace(language, locale);
    // Without Qt's own translation the program still speaks the language; only the standard
    // buttons stay English.
    qtInstalled_ = qt_.load(QLatin1String(kQtPrefix) + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                   QCoreApplication::installTranslator(&qt_);
    if (!qtInstalled_) qCInfo(lcPlatform) << "no Qt translation into" << language;
}

// Undoes the constructor in reverse order. The conventions put back the direction and locale they
// found, so nested objects must end in reverse order too.
Translations::~Translations() {
    if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
    conventions_.reset();
    if (ownInstalled_) QCoreApplication::removeTranslator(&own_);
}

QStringList Translations::Available() {
    return QString::fromLatin1(kBuiltLanguages).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

}  // namespace tabulox
