/*
 * Gathers pictures into one QIcon per key, leaving Qt to pick the size and resolution to draw.
 * Each picture goes through Masked before it, or a scaled copy of it, enters an icon.
 */
#include "image_list.h"

#include "png_picture.h"

#include <QBitmap>
#include <QFileInfo>

#include <cmath>

namespace tabulox {

bool ImageList::AddFile(const QString& key, const QString& path) {
    const QPixmap picture = PngPicture(path);
    if (picture.isNull()) return false;
    Add(key, picture);

    const QFileInfo file(path);
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QString twice = path.left(path.size() - suffix.size()) + QStringLiteral("@2x") + suffix;
    QPixmap large = PngPicture(twice);
    if (!large.isNull()) {
        // Set before adding, since the icon stores its own copy, ratio included.
        large.setDevicePixelRatio(2.0);
        Add(key, large);
    }
    if (zoom_ != 1.0) {
        // The background goes before the picture is scaled: scaling blends its edge into the
        // pixels around it, which then no longer match the mask colour.
        QPixmap source = Masked(large.isNull() ? picture : large);
        source.setDevicePixelRatio(1.0);
        // A picture 16 pixels wide at zoom 1.5 gives 24 and 48 pixels, both 24 wide in
        // device-independent pixels.
        for (const qreal ratio : {1.0, 2.0}) {
            const QSize wanted(static_cast<int>(std::lround(picture.width() * zoom_ * ratio)),
                               static_cast<int>(std::lround(picture.height() * zoom_ * ratio)));
            QPixmap zoomed = source.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            zoomed.setDevicePixelRatio(ratio);
            icons_[key].addPixmap(zoomed);
        }
    }
    return true;
}

void ImageList::Add(const QString& key, QPixmap picture) { icons_[key].addPixmap(Masked(std::move(picture))); }

QPixmap ImageList::Masked(QPixmap picture) const {
    // Only pixels of exactly the mask colour turn transparent.
    picture.setMask(picture.createMaskFromColor(maskColour_, Qt::MaskInColor));
    return picture;
}

}  // namespace tabulox
