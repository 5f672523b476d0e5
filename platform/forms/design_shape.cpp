#include "design_shape.h"

#include "readable_colour.h"

#include <QPainter>

#include <algorithm>

namespace tabulox {

DesignShape::DesignShape(bool rounded, QColor fill, QWidget* parent, int border)
    : QWidget(parent), rounded_(rounded), fill_(fill), border_(border) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DesignShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, rounded_);
    // The border is drawn on the fill, so it takes the fill's ink rather than the theme's text.
    painter.setPen(QPen(InkOn(fill_, palette()), border_));
    painter.setBrush(fill_);
    const qreal inset = border_ / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (rounded_) {
        const qreal radius = std::min(box.width(), box.height()) / 10.0;
        painter.drawRoundedRect(box, radius, radius);
    } else {
        painter.drawRect(box);
    }
}

}  // namespace tabulox
