#pragma once

#include <QFont>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace tabulox {

// The designs were drawn for a desktop at its standard text size: the general font a desktop
// gives before the learner changes anything. A learner who picks a larger general font gets every
// design larger by the same ratio (the program's zoom, design_scale.h). The size is compared in
// points, so a higher dpi, which makes the same points more pixels, is not counted twice: the
// designs follow the dpi through their twips already.
//
// The standard in points for a desktop (XDG_CURRENT_DESKTOP) and a platform theme
// (QT_QPA_PLATFORMTHEME): GNOME's is Cantarell 11, KDE Plasma's Noto Sans 10, the GTK platform
// theme's elsewhere GTK's own Sans 10, and Qt's own font on a bare X server Sans Serif 9.
double StandardFontPoints(const QString& desktop, const QString& platformTheme);
// The zoom for a desktop's general font: its size over the standard, held to 1...2. A font given
// in pixels is counted in points at `dpi`.
double ZoomForFont(const QFont& font, double standardPoints, double dpi);

// The fonts for the scripts the stand-ins lack, in the order they are tried for a language: DejaVu
// Sans for Arabic and Hebrew script, and for Chinese, Japanese and Korean WenQuanYi Micro Hei,
// which has all three, except that Japanese takes IPAGothic first, for the Japanese forms of the
// characters the two languages share. The program depends on their packages.
QStringList ScriptFallbacks(QLocale::Language language);

// The window designs name classic desktop fonts. Map each to a free stand-in with the same
// metrics or character (Liberation, Roboto Slab), followed by the script fallbacks for the
// program's language (QLocale(), set with the translation); set the program's zoom from the
// desktop's general font, which is the application font until then, and make the design's
// default window font at that zoom the application font, so the windows look alike on every
// machine, in every language, on screen and on paper.
void InstallFontSubstitutes();

}  // namespace tabulox
