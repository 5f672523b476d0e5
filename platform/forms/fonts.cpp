/*
 * Maps the design's font families to substitutes and derives the program's zoom from the desktop's
 * general font. The zoom is that font's size over a standard chosen from the desktop's name or,
 * failing that, the platform theme. InstallFontSubstitutes ties this together and must find the
 * desktop's font still set as the application font, because it measures that font before replacing
 * it.
 */
#include "fonts.h"

#include "design_scale.h"
#include "platform_log.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace tabulox {

namespace {

constexpr double kGnomePoints = 11.0;
constexpr double kPlasmaPoints = 10.0;
constexpr double kGtkPoints = 10.0;
constexpr double kQtPoints = 9.0;
constexpr double kPointsPerInch = 72.0;

// Compares whole entries, ignoring case: "ubuntu:GNOME" names GNOME, "GNOME-Classic" alone does
// not.
bool Names(const QString& list, const char* name) {
    for (const QString& entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (entry.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

double StandardFontPoints(const QString& desktop, const QString& platformTheme) {
    // The desktop's name goes before the theme: GNOME with a gtk3 theme gives 11, not 10.
    if (Names(desktop, "GNOME")) return kGnomePoints;
    if (Names(desktop, "KDE")) return kPlasmaPoints;
    if (platformTheme.startsWith(QLatin1String("gtk"), Qt::CaseInsensitive)) return kGtkPoints;
    return kQtPoints;
}

double ZoomForFont(const QFont& font, double standardPoints, double dpi) {
    double points = font.pointSizeF();
    // pointSizeF() is -1 for a font set in pixels; 16 pixels at 96 dpi then count as 12 points.
    if (points <= 0.0 && font.pixelSize() > 0 && dpi > 0.0) points = font.pixelSize() * kPointsPerInch / dpi;
    if (points <= 0.0 || standardPoints <= 0.0) return kMinZoom;
    // A font of 13.75 points against a standard of 11 gives 1.25; one smaller than the standard
    // stays at 1.
    return std::clamp(points / standardPoints, kMinZoom, kMaxZoom);
}

QStringList ScriptFallbacks(QLocale::Language language) {
    const QString arabicAndHebrew = QStringLiteral("DejaVu Sans");
    const QString chineseJapaneseKorean = QStringLiteral("WenQuanYi Micro Hei");
    const QString japanese = QStringLiteral("IPAGothic");
    // Both lists hold the same families; the order matters because the first one with a glyph
    // draws it.
    if (language == QLocale::Japanese) return {arabicAndHebrew, japanese, chineseJapaneseKorean};
    return {arabicAndHebrew, chineseJapaneseKorean, japanese};
}

void InstallFontSubstitutes() {
    // The stand-in first: a family's substitutes are also where Qt looks for the glyphs the first
    // one lacks, in this order, before the system's own choice.
    const QStringList fallbacks = ScriptFallbacks(QLocale().language());
    const struct {
        const char* Design;
        const char* StandIn;
    } standIns[] = {
        {"MS Sans Serif", "Liberation Sans"},    {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Courier", "Liberation Mono"},
        {"Courier New", "Liberation Mono"},      {"Rockwell Extra Bold", "Roboto Slab"},
    };
    for (const auto& font : standIns) {
        const QString design = QString::fromLatin1(font.Design);
        QFont::removeSubstitutions(design);
        QFont::insertSubstitutions(design, QStringList{QString::fromLatin1(font.StandIn)} + fallbacks);
    }

    const QFont desktopFont = QApplication::font();
    const double standard =
        StandardFontPoints(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), qEnvironmentVariable("QT_QPA_PLATFORMTHEME"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    SetDesignZoom(ZoomForFont(desktopFont, standard, screen ? screen->logicalDotsPerInchY() : 96.0));
    qCInfo(lcPlatform, "zoom %.3f: the desktop's font %s %.2f pt, its standard %.2f pt", DesignZoom(),
           qPrintable(desktopFont.family()), desktopFont.pointSizeF(), standard);
    // Must follow SetDesignZoom, as DesignFont reads the program's zoom: at 1.2 the 8.25 points
    // become 9.9.
    QApplication::setFont(DesignFont(kDefaultFont));
}

}  // namespace tabulox
