/*
 * Measures contrast between two colours and picks one that reads on a given background. Each
 * choice keeps the caller's colour if its contrast suffices; otherwise ReadableShade walks its
 * lightness both ways, while ReadableText goes through InkOn to the theme's text colour. Black or
 * white is the last resort of both. Alpha plays no part in the ratio.
 */
#include "readable_colour.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tabulox {

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The nearest lightness from `colour`'s own, stepping one way, at which it reads on `background`.
std::optional<QColor> StepUntilReadable(const QColor& colour, const QColor& background, double minimum, int step) {
    const QColor hsl = colour.toHsl();
    // Both ends are tried, so the walks reach pure black at 0 and pure white at 255.
    for (int lightness = hsl.lightness(); lightness >= 0 && lightness <= 255; lightness += step) {
        const QColor shade = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness, colour.alpha()).toRgb();
        if (ContrastRatio(shade, background) >= minimum) return shade;
    }
    return std::nullopt;
}

// The two ratios multiply to 1.05 / 0.05 = 21, so the larger is at least the root of 21, about
// 4.58, which is enough for kReadableContrast.
QColor BlackOrWhite(const QColor& background) {
    return ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableShade(const QColor& wanted, const QColor& background, double minimum) {
    if (ContrastRatio(wanted, background) >= minimum) return wanted;
    const std::optional<QColor> darker = StepUntilReadable(wanted, background, minimum, -1);
    const std::optional<QColor> lighter = StepUntilReadable(wanted, background, minimum, +1);
    const int own = wanted.toHsl().lightness();
    // The smaller change of lightness wins, and a tie goes to the darker: from 120, 90 beats 150.
    if (darker && lighter)
        return own - darker->toHsl().lightness() <= lighter->toHsl().lightness() - own ? *darker : *lighter;
    if (darker) return *darker;
    if (lighter) return *lighter;
    // Reached only when neither black nor white has `minimum`, so the result may fall short of it.
    return BlackOrWhite(background);
}

QColor ReadableText(const QColor& preferred, const QColor& background, const QPalette& theme) {
    if (ContrastRatio(preferred, background) >= kReadableContrast) return preferred;
    return InkOn(background, theme);
}

QColor InkOn(const QColor& background, const QPalette& theme) {
    const QColor text = theme.color(QPalette::WindowText);
    if (ContrastRatio(text, background) >= kReadableContrast) return text;
    return BlackOrWhite(background);
}

}  // namespace tabulox
