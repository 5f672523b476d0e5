// Colours that read: text and lines drawn on a background the window design fixes (the yellow
// card, the teal speed panel, the white page) must stand out from it whatever the desktop's
// theme, light, dark or high-contrast. Everything else follows the theme.
//
// Contrast is the ratio of relative luminances as accessibility guidelines define it, from 1:1
// (the same colour) to 21:1 (black on white); 4.5:1 is what ordinary text needs.
#pragma once

#include <QColor>
#include <QPalette>

namespace tabulox {

inline constexpr double kReadableContrast = 4.5;

// Relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(const QColor& colour);
// The contrast of two colours, at least 1 and at most 21, whichever is the lighter.
double ContrastRatio(const QColor& first, const QColor& second);

// The shade of `wanted` nearest to it (same hue and saturation, only lighter or darker) that has
// at least `minimum` contrast with `background`; `wanted` itself when it has.
QColor ReadableShade(const QColor& wanted, const QColor& background, double minimum = kReadableContrast);

// The colour for text that the design wants in `preferred` on `background`: `preferred` where it
// reads there, else the theme's text colour where that reads, else black or white.
QColor ReadableText(const QColor& preferred, const QColor& background, const QPalette& theme);

// Text and lines on a background the design fixes: the theme's text colour where it reads there,
// else black or white, whichever stands out more.
QColor InkOn(const QColor& background, const QPalette& theme);

}  // namespace tabulox
