/*
 * Sets the program's zoom from the ratio of the desktop's font size to that desktop's standard
 * size. InstallFontSubstitutes drives the steps and needs the application object. It measures the
 * application font before replacing it, since afterwards the desktop's size could no longer be
 * read there.
 */
#include "fonts.h"

#include "form_design.h"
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

// Matches whole colon-separated entries, ignoring case: "ubuntu:GNOME" names GNOME,
// "GNOME-Classic" alone does not.
bool Names(const QString& list, const char* name) {
    for (const QString& entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (entry.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

// The desktop list goes before the platform theme: GNOME with a gtk theme gives 11, not 10.
double StandardFontPoints(const QString& desktop, const QString& platformTheme) {
    if (Names(desktop, "GNOME")) return kGnomePoints;
    if (Names(desktop, "KDE")) return kPlasmaPoints;
    if (platformTheme.startsWith(QLatin1String("gtk"), Qt::CaseInsensitive)) return kGtkPoints;
    return kQtPoints;
}

double ZoomForFont(const QFont& font, double standardPoints, double dpi) {
    double points = font.pointSizeF();
    // A font sized in pixels reports -1 points, so they are worked out: 20 pixels at 96 dpi are 15
    // points.
    if (points <= 0.0 && font.pixelSize() > 0 && dpi > 0.0) points = font.pixelSize() * kPointsPerInch / dpi;
    // Without a usable size the lowest zoom applies, which also keeps zero out of the division.
    if (points <= 0.0 || standardPoints <= 0.0) return kMinZoom;
    return std::clamp(points / standardPoints, kMinZoom, kMaxZoom);
}

void InstallFontSubstitutes() {
    // Qt turns to a substitute only where the named family is not installed.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier"), {QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("Rockwell Extra Bold"), {QStringLiteral("Roboto Slab")});

    const QFont desktopFont = QApplication::font();
    const double standard =
        StandardFontPoints(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), qEnvironmentVariable("QT_QPA_PLATFORMTHEME"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    SetDesignZoom(ZoomForFont(desktopFont, standard, screen ? screen->logicalDotsPerInchY() : 96.0));
    qCInfo(lcPlatform, "zoom %.3f: the desktop's font %s %.2f pt, its standard %.2f pt", DesignZoom(),
           qPrintable(desktopFont.family()), desktopFont.pointSizeF(), standard);
    QApplication::setFont(DesignFont(kDefaultFont));
}

}  // namespace tabulox
