// Twips are a physical unit: a design grows as a whole with the screen's dpi (1440 twips per inch,
// so 15 twips per pixel at 96 dpi, scaled with the screen's logical dpi), and with the program's
// zoom, which follows the learner's text size (see fonts.h). A window's DesignScale holds its
// zoom: every box, font, line and picture of the window is converted through it, so that no
// control mixes the desktop's font with a design box.
#pragma once

#include "control_design.h"

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace tabulox {

// The program's zoom: how much larger than drawn every design shows, from 1 to 2.
inline constexpr double kMinZoom = 1.0;
inline constexpr double kMaxZoom = 2.0;
double DesignZoom();
// Sets the program's zoom, held to 1...2. Windows made afterwards show at it.
void SetDesignZoom(double zoom);

// A design at one zoom: twips to device-independent pixels, design fonts and pictures.
class DesignScale {
public:
    explicit DesignScale(double zoom = DesignZoom());

    double Zoom() const { return zoom_; }
    // Twips to pixels at this zoom, rounded to the nearest pixel.
    int Pixels(int twips) const;
    QRect Pixels(const QRect& twips) const;
    QSize Pixels(QSize twips) const;
    QPoint Pixels(QPoint twips) const;
    // A length the design gives in pixels (a line's width, a border, an icon), at this zoom; one
    // that has any length keeps at least a pixel.
    int Scaled(int pixels) const;
    QSize Scaled(QSize pixels) const;
    // A design font at this zoom; a font without a family is the design's default window font.
    QFont Font(const FontDesign& font) const;
    // A PNG picture at this zoom, drawn sharp: from its double-size form ("name@2x.png", beside
    // it) wherever the screen needs more pixels than the picture has.
    QPixmap Picture(const QString& path) const;

private:
    double zoom_;
};

// Twips to device-independent pixels at the program's zoom, rounded to the nearest pixel.
int TwipsToPixels(int twips);
QRect TwipsToPixels(const QRect& twips);
QSize TwipsToPixels(QSize twips);
QPoint TwipsToPixels(QPoint twips);

// A design font at the program's zoom.
QFont DesignFont(const FontDesign& font);

}  // namespace tabulox
