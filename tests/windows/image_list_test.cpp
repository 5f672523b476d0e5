// The toolbar's image list: a picture's background colour becomes see-through, and a picture's
// double-size form is found beside it.
#include "image_list.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace tabulox;

namespace {

// Picture() paints its background with this colour and the tests hand the same value to ImageList.
// If the two differed, the background would stay opaque and the alpha checks would fail.
const QColor kMask(0xC0, 0xC0, 0xC0);

// A square of `ink` on the mask colour.
QImage Picture(int size, QColor ink) {
    // RGB32 carries no alpha, so any transparency a test sees was put there by the list and not by
    // the source picture.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kMask);
    QPainter painter(&image);
    // The ink covers the middle half of each side: for size 16 it runs from pixel 4 to 11, for
    // size 32 from 8 to 23. The tests therefore sample corners for the mask and the centre for the
    // ink.
    painter.fillRect(size / 4, size / 4, size / 2, size / 2, ink);
    return image;
}

}  // namespace

class ImageListTest : public QObject {
    Q_OBJECT

private slots:
    void maskColourBecomesTransparent();
    void doubleSizeFormIsFound();
    void missingPictureAddsNothing();
    void zoomedFormIsMadeFromTheLargest();
};

void ImageListTest::maskColourBecomesTransparent() {
    ImageList list(kMask);
    list.Add(QStringLiteral("Print"), QPixmap::fromImage(Picture(16, Qt::black)));
    QVERIFY(list.Contains(QStringLiteral("Print")));
    // Names are matched with their case: "print" must not find "Print".
    QVERIFY(!list.Contains(QStringLiteral("print")));
    const QImage shown = list.Icon(QStringLiteral("Print")).pixmap(QSize(16, 16), 1.0).toImage();
    QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(shown.pixelColor(15, 15).alpha(), 0);
    QCOMPARE(shown.pixelColor(8, 8), QColor(Qt::black));
}

void ImageListTest::doubleSizeFormIsFound() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Picture(16, Qt::black).save(dir.filePath(QStringLiteral("printer.png"))));
    // Black in the normal file and red in the double-size one let a single centre pixel tell which
    // file an icon was drawn from.
    QVERIFY(Picture(32, Qt::red).save(dir.filePath(QStringLiteral("printer@2x.png"))));
    ImageList list(kMask);
    QVERIFY(list.AddFile(QStringLiteral("Print"), dir.filePath(QStringLiteral("printer.png"))));

    const QIcon icon = list.Icon(QStringLiteral("Print"));
    const QImage normal = icon.pixmap(QSize(16, 16), 1.0).toImage();
    // The size stays 16 by 16 and the ratio doubles the pixels, hence the 32 by 32 result and the
    // centre at (16, 16).
    const QImage sharp = icon.pixmap(QSize(16, 16), 2.0).toImage();
    QCOMPARE(normal.size(), QSize(16, 16));
    QCOMPARE(normal.pixelColor(8, 8), QColor(Qt::black));
    QCOMPARE(sharp.size(), QSize(32, 32));
    QCOMPARE(sharp.pixelColor(16, 16), QColor(Qt::red));
    QCOMPARE(sharp.pixelColor(1, 1).alpha(), 0);
}

void ImageListTest::missingPictureAddsNothing() {
    ImageList list(kMask);
    QVERIFY(!list.AddFile(QStringLiteral("Print"), QStringLiteral("/nonexistent/printer.png")));
    QVERIFY(!list.Contains(QStringLiteral("Print")));
    // An unknown name yields a null icon, so a failed AddFile leaves nothing behind that could be
    // drawn.
    QVERIFY(list.Icon(QStringLiteral("Print")).isNull());
}

void ImageListTest::zoomedFormIsMadeFromTheLargest() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Picture(16, Qt::black).save(dir.filePath(QStringLiteral("printer.png"))));
    QVERIFY(Picture(32, Qt::red).save(dir.filePath(QStringLiteral("printer@2x.png"))));
    // With a zoom of 1.5 the 16-pixel picture is shown at 24. Red at the centre proves that both
    // ratios are scaled from the 32-pixel file, even the 48-pixel form that has to be enlarged.
    ImageList list(kMask, 1.5);
    QVERIFY(list.AddFile(QStringLiteral("Print"), dir.filePath(QStringLiteral("printer.png"))));

    // The toolbar asks for its zoomed size: 24 pixels, 48 on a double-resolution screen.
    const QIcon icon = list.Icon(QStringLiteral("Print"));
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage shown = icon.pixmap(QSize(24, 24), ratio).toImage();
        QCOMPARE(shown.size(), QSize(24, 24) * ratio);
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
        // The background went before the scaling: no mask colour blends into the edge.
        QCOMPARE(shown.pixelColor(1, 1).alpha(), 0);
    }
}

QTEST_MAIN(ImageListTest)
#include "image_list_test.moc"
