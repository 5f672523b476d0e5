// The design-table builder: twips to pixels, design colours, and a table turned into controls
// with their names, places, drawing order and options.
#include "form_design.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QWidget>
#include <QtTest>

using namespace tabulox;

// Checks unit conversion, colour decoding and the building of a form from a table, in that order
// of dependence: the last test uses TwipsToPixels to work out where the built controls must lie.
// Expected sizes follow the screen's dpi and system colours follow the palette, so the results
// hold on differing desktops. The tests share no state.
class FormDesignTest : public QObject {
    Q_OBJECT

private slots:
    void twipsArePixelsAtTheScreensDpi_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");  // at 96 dpi
        QTest::newRow("one pixel") << 15 << 1;
        // An inch has 1440 twips, so a pixel at 96 dpi is 15: 7 twips are 0.47 of a pixel and give
        // 0, while 8 are 0.53 and give 1.
        QTest::newRow("half rounds up") << 7 << 0;
        QTest::newRow("8 twips") << 8 << 1;
        QTest::newRow("main window width") << 9930 << 662;
        QTest::newRow("start-up height") << 4635 << 309;
        QTest::newRow("zero") << 0 << 0;
    }
    void twipsArePixelsAtTheScreensDpi() {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        QCOMPARE(TwipsToPixels(twips), qRound(pixels == 0 && twips == 0 ? 0.0 : twips * dpi / 1440.0));
        // The table's pixel counts hold only at 96 dpi; on another screen the computed value above
        // is the sole check.
        if (qFuzzyCompare(dpi, 96.0)) QCOMPARE(TwipsToPixels(twips), pixels);
        QCOMPARE(TwipsToPixels(QRect(twips, 0, twips, twips)),
                 QRect(TwipsToPixels(twips), 0, TwipsToPixels(twips), TwipsToPixels(twips)));
    }

    void designColours() {
        // The lowest byte is red: FF, FF and C0 read from the low end give 255, 255, 192.
        QCOMPARE(DesignColour(0x00C0FFFF), QColor(255, 255, 192));  // 0x00BBGGRR
        QCOMPARE(DesignColour(0x000000FF), QColor(255, 0, 0));
        QCOMPARE(DesignColour(0x00FF0000), QColor(0, 0, 255));
        QCOMPARE(DesignColour(kSystemButtonFace), QApplication::palette().color(QPalette::Window));
        QCOMPARE(DesignColour(kSystemHighlight), QApplication::palette().color(QPalette::Highlight));
        QCOMPARE(DesignColour(kSystemWindowText), QApplication::palette().color(QPalette::WindowText));
    }

    void buildsTheTableInDrawingOrder() {
        // Most rows give left, top, width and height, but the Line row gives its two ends, (240,
        // 3120) and (2760, 3120).
        static constexpr ControlDesign kTable[] = {
            {"Shape1", ControlKind::RoundedShape, 240, 120, 2655, 3975, {}, "", NoFlags, 0x00C0FFFF},
            {"Label1", ControlKind::Label, 1200, 240, 1575, 1215, {"MS Sans Serif", 24.0, 400}, "6", NoFocus},
            {"Line1", ControlKind::Line, 240, 3120, 2760, 3120, {}, "", NoFlags, 0, 3},
            {"Text1", ControlKind::TextBox, 1080, 3240, 1095, 735, {}, "42"},
            {"Label3", ControlKind::Label, 4920, 480, 615, 375, {}, "hidden", Hidden | Opaque},
            {"ProgressBar1", ControlKind::ProgressBar, 0, 4335, 9930, 375},
        };
        QWidget client;
        client.resize(TwipsToPixels(QSize(9930, 4710)));
        const Form form(&client, kTable);
        // A child's isVisible() is true only when its parents are shown too, so the client is
        // shown before the visibility checks.
        client.show();
        QVERIFY(QTest::qWaitForWindowExposed(&client));

        // Later rows lie over earlier ones.
        QStringList order;
        // Qt keeps children() in stacking order, lowest first; an extra child object would also
        // fail this comparison.
        for (QObject* child : client.children()) order << child->objectName();
        QCOMPARE(order, (QStringList{"Shape1", "Label1", "Line1", "Text1", "Label3", "ProgressBar1"}));

        QCOMPARE(form.Widget("Shape1")->geometry(), TwipsToPixels(QRect(240, 120, 2655, 3975)));
        QCOMPARE(form.Control<QLineEdit>("Text1")->text(), QStringLiteral("42"));
        QCOMPARE(form.Control<QLabel>("Label1")->font().pointSizeF(), 24.0);
        QCOMPARE(form.Control<QLabel>("Label1")->focusPolicy(), Qt::NoFocus);
        QVERIFY(!form.Control<QLabel>("Label1")->autoFillBackground());
        QVERIFY(form.Control<QLabel>("Label3")->autoFillBackground());
        QVERIFY(!form.Widget("Label3")->isVisible());
        QVERIFY(form.Widget("Text1")->isVisible());
        QVERIFY(form.Control<QProgressBar>("ProgressBar1"));
        QVERIFY(!form.Control<QLabel>("Text1"));  // the wrong kind is no control
        QVERIFY(!form.Widget("Nothing"));

        // A line's box covers its two ends and its thickness; 3 pixels thick across the card.
        const QRect line = form.Widget("Line1")->geometry();
        const QPoint from = TwipsToPixels(QPoint(240, 3120));
        const QPoint to = TwipsToPixels(QPoint(2760, 3120));
        // QRect::right() is the last column inside the box, one less than left plus width, hence
        // the - 1.
        QVERIFY(line.left() <= from.x() && line.right() >= to.x() - 1);
        QVERIFY(line.top() < from.y() && line.bottom() >= from.y() + 1);

        // The card is painted in its colour, the line over it in the window-text colour.
        const QImage image = client.grab().toImage();
        // This point lies left of Label1 and Text1 and away from the card's corners, so only the
        // card's fill shows there.
        const QPoint inside = TwipsToPixels(QPoint(600, 2000));
        QCOMPARE(image.pixelColor(inside), QColor(255, 255, 192));
        QCOMPARE(image.pixelColor(TwipsToPixels(QPoint(1500, 3120))), client.palette().color(QPalette::WindowText));
    }
};

QTEST_MAIN(FormDesignTest)
#include "form_design_test.moc"
