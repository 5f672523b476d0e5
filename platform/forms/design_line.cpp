#include "design_line.h"

#include "readable_colour.h"

#include <QPainter>
#include <QTransform>

namespace tabulox {

DesignLine::DesignLine(QLine pixels, int width, bool maskPen, QWidget* parent)
    : QWidget(parent), width_(width), maskPen_(maskPen) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int pad = (width + 1) / 2;
    const QRect box = QRect(pixels.p1(), pixels.p2()).normalized().adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
    line_ = pixels.translated(-box.topLeft());
}

void DesignLine::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The box is padded alike on both sides, so the line mirrors within it.
    if (isRightToLeft()) painter.setTransform(QTransform(-1, 0, 0, 1, width(), 0));
    const QColor ink = palette().color(QPalette::WindowText);
    if (maskPen_) {
        // ANDing can only darken: a dark pen shows on a light window. On a dark theme's window a
        // light pen ORed with what is beneath does the same work the other way round.
        const bool lightPen = RelativeLuminance(ink) > RelativeLuminance(palette().color(QPalette::Window));
        painter.setCompositionMode(lightPen ? QPainter::RasterOp_SourceOrDestination
                                            : QPainter::RasterOp_SourceAndDestination);
    }
    painter.setPen(QPen(ink, width_, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line_);
}

}  // namespace tabulox
