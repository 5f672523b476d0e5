// The program's zoom from the desktop's general font: its size over the desktop's standard size,
// in points, so that a higher dpi is not counted twice, and held to 1...2.
#include "fonts.h"

#include <QFont>
#include <QtTest>

using namespace tabulox;

// Checks two calculations that together give the zoom: the standard size in points, looked up from
// the desktop's name and platform theme, and the ratio of a font's size to such a standard. Each
// test runs once for every row of its _data function. The second takes its standard from the row,
// so a failure there does not depend on the lookup.
class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void theStandardSizeIsTheDesktops_data() {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<double>("points");
        QTest::newRow("GNOME") << "GNOME"
                               << "gtk3" << 11.0;
        // The desktop name may be a colon-separated list; GNOME counts in second place too, even
        // with no theme given.
        QTest::newRow("GNOME among others") << "ubuntu:GNOME"
                                            << "" << 11.0;
        QTest::newRow("KDE Plasma") << "KDE"
                                    << "kde" << 10.0;
        // Here the theme decides, since the desktop's name is not GNOME: 10 points, not 11.
        QTest::newRow("GTK elsewhere") << "XFCE"
                                       << "gtk3" << 10.0;
        QTest::newRow("bare X server") << ""
                                       << "" << 9.0;
        QTest::newRow("qt6ct on a bare X server") << ""
                                                  << "qt6ct" << 9.0;
    }
    void theStandardSizeIsTheDesktops() {
        QFETCH(QString, desktop);
        QFETCH(QString, theme);
        QFETCH(double, points);
        QCOMPARE(StandardFontPoints(desktop, theme), points);
    }

    void theZoomIsTheFontOverTheStandard_data() {
        QTest::addColumn<double>("points");  // 0: given in pixels
        QTest::addColumn<int>("pixels");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("standard");
        QTest::addColumn<double>("zoom");
        QTest::newRow("the standard") << 10.0 << 0 << 96.0 << 10.0 << 1.0;
        QTest::newRow("16 pt on KDE") << 16.0 << 0 << 96.0 << 10.0 << 1.6;
        QTest::newRow("13.5 pt on a bare X server") << 13.5 << 0 << 96.0 << 9.0 << 1.5;
        // 8 / 11 is about 0.73, raised to 1.
        QTest::newRow("smaller than the standard") << 8.0 << 0 << 96.0 << 11.0 << 1.0;
        QTest::newRow("beyond twice") << 30.0 << 0 << 96.0 << 10.0 << 2.0;
        // The same points at a higher dpi are more pixels, which the twips follow already.
        QTest::newRow("the standard at 144 dpi") << 10.0 << 0 << 144.0 << 10.0 << 1.0;
        // 24 px * 72 / 96 dpi = 18 points, twice the standard 9; at 192 dpi they are 9 points, so
        // 1.
        QTest::newRow("24 px at 96 dpi") << 0.0 << 24 << 96.0 << 9.0 << 2.0;
        QTest::newRow("24 px at 192 dpi") << 0.0 << 24 << 192.0 << 9.0 << 1.0;
    }
    void theZoomIsTheFontOverTheStandard() {
        QFETCH(double, points);
        QFETCH(int, pixels);
        QFETCH(double, dpi);
        QFETCH(double, standard);
        QFETCH(double, zoom);
        QFont font(QStringLiteral("Sans"));
        // A QFont holds a size in pixels or in points, the later call replacing the other, so only
        // one is set.
        if (pixels > 0)
            font.setPixelSize(pixels);
        else
            font.setPointSizeF(points);
        // QCOMPARE compares doubles with a small relative tolerance, so quotients such as 16 / 10
        // need not be exact.
        QCOMPARE(ZoomForFont(font, standard, dpi), zoom);
    }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
