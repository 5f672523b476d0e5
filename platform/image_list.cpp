/*
 * Fills icons with pictures whose background colour is masked out; AddFile passes both sizes
 * through Add.
 */
#include "image_list.h"

#include <QBitmap>
#include <QFileInfo>

namespace tabulox {

bool ImageList::AddFile(const QString& key, const QString& path) {
    const QPixmap picture(path);
    if (picture.isNull()) return false;
    Add(key, picture);

    const QFileInfo file(path);
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QString twice = path.left(path.size() - suffix.size()) + QStringLiteral("@2x") + suffix;
    QPixmap large(twice);
    if (!large.isNull()) {
        // At ratio 2, a 32-pixel picture counts as 16 wide.
        large.setDevicePixelRatio(2.0);
        Add(key, large);
    }
    return true;
}

void ImageList::Add(const QString& key, QPixmap picture) {
    picture.setMask(picture.createMaskFromColor(maskColour_, Qt::MaskInColor));
    icons_[key].addPixmap(picture);
}

}  // namespace tabulox
