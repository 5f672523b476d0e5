/*
 * Converts design lengths, fonts and pictures for the screen at a given zoom. The program's zoom
 * is one file-wide value, clamped as it is set; a DesignScale built without an argument copies it
 * and keeps that copy when the value later changes. The free functions build a new scale at each
 * call, so they follow the current zoom. The dpi is not stored but asked of the primary screen at
 * each conversion.
 */
#include "design_scale.h"

#include "png_picture.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace tabulox {

namespace {

constexpr double kTwipsPerInch = 1440.0;

double programZoom = kMinZoom;

double LogicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

QString DoubleSizeName(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return dot <= slash ? path + QStringLiteral("@2x") : path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

}  // namespace

double DesignZoom() { return programZoom; }

void SetDesignZoom(double zoom) { programZoom = std::clamp(zoom, kMinZoom, kMaxZoom); }

DesignScale::DesignScale(double zoom) : zoom_(zoom) {}

int DesignScale::Pixels(int twips) const {
    // Rounded once, after all factors: at 96 dpi and zoom 1.5, 100 twips are 6.67 * 1.5 = 10
    // pixels.
    return static_cast<int>(std::lround(twips * LogicalDpi() / kTwipsPerInch * zoom_));
}

QRect DesignScale::Pixels(const QRect& twips) const {
    return {Pixels(twips.x()), Pixels(twips.y()), Pixels(twips.width()), Pixels(twips.height())};
}

QSize DesignScale::Pixels(QSize twips) const { return {Pixels(twips.width()), Pixels(twips.height())}; }

QPoint DesignScale::Pixels(QPoint twips) const { return {Pixels(twips.x()), Pixels(twips.y())}; }

int DesignScale::Scaled(int pixels) const {
    // Zero and negative lengths pass through unscaled.
    return pixels <= 0 ? pixels : std::max(1, static_cast<int>(std::lround(pixels * zoom_)));
}

QSize DesignScale::Scaled(QSize pixels) const { return {Scaled(pixels.width()), Scaled(pixels.height())}; }

QFont DesignScale::Font(const FontDesign& font) const {
    const FontDesign& design = font.Family ? font : kDefaultFont;
    QFont result(QString::fromUtf8(design.Family));
    result.setPointSizeF(design.PointSize * zoom_);
    result.setWeight(static_cast<QFont::Weight>(design.Weight));
    return result;
}

QPixmap DesignScale::Picture(const QString& path) const {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    // The size of the plain picture sets the result's size even when the double-size form supplies
    // the pixels.
    const QSize own = reader.size();
    QPixmap picture;
    // The picture's own pixels are enough only where one of them covers one pixel of the screen.
    if (zoom_ * ratio > 1.0) picture = PngPicture(DoubleSizeName(path));
    if (picture.isNull()) picture = QPixmap::fromImage(reader.read());
    if (picture.isNull() || !own.isValid()) return picture;
    // Counted in device pixels: a picture 32 wide at zoom 1.5 and ratio 2 becomes 96, which the
    // ratio set below shows as 48.
    const QSize wanted(static_cast<int>(std::lround(own.width() * zoom_ * ratio)),
                       static_cast<int>(std::lround(own.height() * zoom_ * ratio)));
    if (picture.size() != wanted) picture = picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

int TwipsToPixels(int twips) { return DesignScale().Pixels(twips); }

QRect TwipsToPixels(const QRect& twips) { return DesignScale().Pixels(twips); }

QSize TwipsToPixels(QSize twips) { return DesignScale().Pixels(twips); }

QPoint TwipsToPixels(QPoint twips) { return DesignScale().Pixels(twips); }

QFont DesignFont(const FontDesign& font) { return DesignScale().Font(font); }

}  // namespace tabulox
