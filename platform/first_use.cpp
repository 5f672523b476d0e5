/*
 * Paints into a throwaway one-pixel image, leaving only Qt's own caches changed; needs the
 * application object first.
 */
#include "first_use.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

namespace tabulox {

void PrepareGlyphs(const QFont& font, const QString& text) {
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(0, 0, text);
}

}  // namespace tabulox
