// The design-table builder: twips to pixels, design colours, and a table turned into controls
// with their names, places, drawing order and options; the room a label's descenders take beneath
// it; a design at a zoom, and a window fitted to a screen too small for it.
#include "design_colour.h"
#include "form.h"
#include "png_picture.h"
#include "translations.h"
#include "window_placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <QtTest>
#include <memory>

using namespace tabulox;

class FormDesignTest : public QObject {
    Q_OBJECT

private slots:
    void twipsArePixelsAtTheScreensDpi_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");  // at 96 dpi
        QTest::newRow("one pixel") << 15 << 1;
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
        if (qFuzzyCompare(dpi, 96.0)) QCOMPARE(TwipsToPixels(twips), pixels);
        QCOMPARE(TwipsToPixels(QRect(twips, 0, twips, twips)),
                 QRect(TwipsToPixels(twips), 0, TwipsToPixels(twips), TwipsToPixels(twips)));
    }

    void designColours() {
        QCOMPARE(DesignColour(0x00C0FFFF), QColor(255, 255, 192));  // 0x00BBGGRR
        QCOMPARE(DesignColour(0x000000FF), QColor(255, 0, 0));
        QCOMPARE(DesignColour(0x00FF0000), QColor(0, 0, 255));
        QCOMPARE(DesignColour(kSystemButtonFace), QApplication::palette().color(QPalette::Window));
        QCOMPARE(DesignColour(kSystemHighlight), QApplication::palette().color(QPalette::Highlight));
        QCOMPARE(DesignColour(kSystemWindowText), QApplication::palette().color(QPalette::WindowText));
    }

    void buildsTheTableInDrawingOrder() {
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
        client.show();
        QVERIFY(QTest::qWaitForWindowExposed(&client));

        // Later rows lie over earlier ones.
        QStringList order;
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
        QVERIFY(line.left() <= from.x() && line.right() >= to.x() - 1);
        QVERIFY(line.top() < from.y() && line.bottom() >= from.y() + 1);

        // The card is painted in its colour, the line over it in the window-text colour.
        const QImage image = client.grab().toImage();
        const QPoint inside = TwipsToPixels(QPoint(600, 2000));
        QCOMPARE(image.pixelColor(inside), QColor(255, 255, 192));
        QCOMPARE(image.pixelColor(TwipsToPixels(QPoint(1500, 3120))), client.palette().color(QPalette::WindowText));
    }

    // In a language written right to left the design shows mirrored: every control at its
    // mirrored place, whatever width the client takes, and lines mirrored; a picture's own pixels
    // are not.
    void aRightToLeftLanguageMirrorsTheDesign() {
        QTemporaryDir folder;
        QImage halves(40, 20, QImage::Format_RGB32);
        halves.fill(Qt::red);
        QPainter(&halves).fillRect(20, 0, 20, 20, Qt::blue);
        const QString picture = folder.filePath(QStringLiteral("halves.png"));
        QVERIFY(halves.save(picture));
        const QByteArray picturePath = picture.toUtf8();
        const ControlDesign table[] = {
            {"Shape1", ControlKind::Shape, 150, 150, 1500, 1200, {}, "", NoFlags, 0x00C0FFFF},
            {"Line1", ControlKind::Line, 300, 300, 1200, 1200, {}, "", NoFlags, 0, 3},
            {"Text1", ControlKind::TextBox, 2100, 300, 900, 450},
            {"Image1", ControlKind::Picture, 2100, 900, 900, 450, {}, "", NoFlags, 0, 1, picturePath.constData()},
            {"Label1", ControlKind::Label, 3150, 300, 1200, 450, {}, "42"},
        };
        const QSize clientTwips(4500, 1800);
        const auto build = [&](QWidget& client) {
            client.resize(TwipsToPixels(clientTwips));
            auto form = std::make_unique<Form>(&client, table);
            client.show();
            return form;
        };
        QWidget leftToRight;
        const auto ltr = build(leftToRight);
        QVERIFY(!leftToRight.isRightToLeft());

        const WritingConventions hebrew(QStringLiteral("he"), QLocale(QStringLiteral("he_IL")));
        QWidget client;
        const auto form = build(client);
        QVERIFY(client.isRightToLeft());
        QVERIFY(QTest::qWaitForWindowExposed(&client));

        for (int width : {client.width(), client.width() + 77}) {
            client.resize(width, client.height());
            for (const char* name : {"Shape1", "Text1", "Image1", "Label1"}) {
                const QRect design = ltr->Widget(name)->geometry();
                const QRect shown = form->Widget(name)->geometry();
                QCOMPARE(shown.size(), design.size());
                QCOMPARE(shown.top(), design.top());
                QCOMPARE(shown.left(), width - design.left() - design.width());
            }
        }
        client.resize(TwipsToPixels(clientTwips));
        const int width = client.width();
        const QImage image = client.grab().toImage();
        const QColor ink = client.palette().color(QPalette::WindowText);
        // The line runs from the top right of the card down to the left: its mirrored ends are
        // ink, the corners of its box it would reach unmirrored are the card's yellow.
        const QPoint start = TwipsToPixels(QPoint(300, 300)) + QPoint(1, 1);
        const QPoint end = TwipsToPixels(QPoint(1200, 1200)) - QPoint(1, 1);
        const QColor card(255, 255, 192);
        QCOMPARE(image.pixelColor(width - 1 - start.x(), start.y()), ink);
        QCOMPARE(image.pixelColor(width - 1 - end.x(), end.y()), ink);
        QCOMPARE(image.pixelColor(width - 1 - end.x(), start.y()), card);
        QCOMPARE(image.pixelColor(width - 1 - start.x(), end.y()), card);
        // A number, which has no direction of its own, hugs the right edge of its box as the
        // design's hugs the left.
        const QImage number = form->Widget("Label1")->grab().toImage();
        int leftmostInk = number.width();
        for (int y = 0; y < number.height(); ++y)
            for (int x = 0; x < number.width(); ++x)
                if (qGray(number.pixel(x, y)) < 128) leftmostInk = std::min(leftmostInk, x);
        QVERIFY2(leftmostInk > number.width() / 2, qPrintable(QString::number(leftmostInk)));
        // The picture keeps red on its left, at the right edge of its mirrored box.
        const QRect box = form->Widget("Image1")->geometry();
        const QSize shown = form->Control<QLabel>("Image1")->pixmap().deviceIndependentSize().toSize();
        QCOMPARE(image.pixelColor(box.right() - shown.width() + 2, box.top() + 2), QColor(Qt::red));
        QCOMPARE(image.pixelColor(box.right() - 2, box.top() + 2), QColor(Qt::blue));
    }

    // A label whose descenders hang below its box takes the rows they need from the free room
    // directly beneath it, and only from there: a control standing beneath keeps its own place, a
    // panel the label lies on leaves its rows free; at every zoom, and mirrored.
    void descendersTakeTheFreeRoomBeneathTheirLabel_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("1") << 1.0 << false;
        QTest::newRow("2") << 2.0 << false;
        QTest::newRow("1 mirrored") << 1.0 << true;
        QTest::newRow("1.5 mirrored") << 1.5 << true;
    }
    void descendersTakeTheFreeRoomBeneathTheirLabel() {
        QFETCH(double, zoom);
        QFETCH(bool, mirrored);
        // 255 twips hold the font's ascent and not its descenders: the Arabic text hangs below the
        // box (the rule is for scripts beyond Latin, Greek and Cyrillic, whose glyphs may come from
        // a fallback font with lines of its own; a Latin text keeps the box the design drew for it).
        static constexpr FontDesign kFont{"DejaVu Sans", 12.0, 400};
        static constexpr const char* kHanging = "\u062c\u064a\u062c \u064a\u062c\u064a";  // "جيج يجي"
        static constexpr ControlDesign kTable[] = {
            {"Free", ControlKind::Label, 0, 0, 1500, 255, kFont, kHanging},
            {"Near", ControlKind::Label, 1600, 0, 1500, 255, kFont, kHanging},
            {"NearBox", ControlKind::TextBox, 2000, 270, 600, 150},  // a pixel's gap beneath Near
            {"Against", ControlKind::Label, 3200, 0, 1500, 255, kFont, kHanging},
            {"AgainstBox", ControlKind::TextBox, 3200, 255, 1500, 150},
            {"Card", ControlKind::Shape, 0, 450, 3150, 900, {}, "", NoFlags, 0x00C0FFFF},
            {"OnCard", ControlKind::Label, 150, 600, 1500, 255, kFont, kHanging},
            {"Upright", ControlKind::Label, 1650, 600, 1350, 255, kFont, "ABCDE"},
            {"Latin", ControlKind::Label, 3200, 600, 1500, 255, kFont, "gjpqy"},
            // The whole of the text's ink, cut nowhere.
            {"Tall", ControlKind::Label, 0, 1500, 1500, 1500, kFont, kHanging},
        };
        std::unique_ptr<WritingConventions> hebrew;
        if (mirrored)
            hebrew = std::make_unique<WritingConventions>(QStringLiteral("he"), QLocale(QStringLiteral("he_IL")));
        const DesignScale scale(zoom);
        QWidget client;
        client.resize(scale.Pixels(QSize(4800, 3150)));
        const Form form(&client, kTable, nullptr, scale);
        client.show();
        QVERIFY(QTest::qWaitForWindowExposed(&client));
        QCOMPARE(client.isRightToLeft(), mirrored);
        const auto label = [&](const char* name) { return form.Control<QLabel>(name)->geometry(); };
        const int design = scale.Pixels(255);

        // The text's ink ends within the rows the free label was given: the label shows every
        // pixel of it, just as the tall label does.
        const QImage image = client.grab().toImage();
        const QColor window = client.palette().color(QPalette::Window);
        const QRect free = label("Free");
        const QRect tall = label("Tall");
        int inkRows = 0;
        for (int y = 0; y < tall.height(); ++y)
            for (int x = tall.left(); x <= tall.right(); ++x)
                if (image.pixelColor(x, tall.top() + y) != window) inkRows = y + 1;
        QVERIFY2(inkRows > design, qPrintable(QStringLiteral("the ink ends in row %1").arg(inkRows)));
        QVERIFY2(free.height() >= inkRows && free.height() <= inkRows + 1,
                 qPrintable(QStringLiteral("%1 rows for ink in %2").arg(free.height()).arg(inkRows)));
        QCOMPARE(image.copy(free), image.copy(QRect(tall.topLeft(), free.size())));
        QCOMPARE(free.width(), scale.Pixels(1500));

        // Room up to the control beneath, and none where one stands right there; a panel the label
        // lies on gives it room; a text that hangs nowhere below keeps its box.
        QCOMPARE(label("Near").height(), scale.Pixels(270));
        QCOMPARE(label("Against").height(), design);
        QCOMPARE(label("OnCard").height(), free.height());
        QCOMPARE(label("Upright").height(), design);
        QCOMPARE(label("Latin").height(), design);
        QCOMPARE(form.Widget("NearBox")->geometry().top(), scale.Pixels(270));
        QCOMPARE(form.Widget("AgainstBox")->geometry().top(), design);

        // Each label keeps its place as the design gives it, mirrored at any width of the client.
        for (int width : {client.width(), client.width() + 77}) {
            client.resize(width, client.height());
            const QRect box = scale.Pixels(QRect(1600, 0, 1500, 255));
            QCOMPARE(label("Near").top(), box.top());
            QCOMPARE(label("Near").left(), mirrored ? width - box.left() - box.width() : box.left());
        }
    }

    void aZoomGrowsEveryPartOfTheDesign_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("width");      // the main window's 9930 twips at 96 dpi
        QTest::addColumn<int>("line");       // a line of 3 pixels
        QTest::addColumn<int>("picture");    // a picture of 10 pixels
        QTest::addColumn<QColor>("source");  // the picture's file the pixels come from
        QTest::newRow("1") << 1.0 << 662 << 3 << 10 << QColor(Qt::black);
        QTest::newRow("1.5") << 1.5 << 993 << 5 << 15 << QColor(Qt::red);
        QTest::newRow("2") << 2.0 << 1324 << 6 << 20 << QColor(Qt::red);
    }
    void aZoomGrowsEveryPartOfTheDesign() {
        QFETCH(double, zoom);
        QFETCH(int, width);
        QFETCH(int, line);
        QFETCH(int, picture);
        QFETCH(QColor, source);
        if (!qFuzzyCompare(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0)) QSKIP("not at 96 dpi");
        const DesignScale scale(zoom);
        QCOMPARE(scale.Pixels(9930), width);
        QCOMPARE(scale.Pixels(QRect(15, 15, 9930, 9930)), QRect(scale.Pixels(15), scale.Pixels(15), width, width));
        QCOMPARE(scale.Scaled(3), line);
        QCOMPARE(scale.Scaled(1), static_cast<int>(std::lround(zoom)));
        const QFont bold = scale.Font({"MS Sans Serif", 9.75, 700});
        QCOMPARE(bold.pointSizeF(), 9.75 * zoom);
        QCOMPARE(bold.weight(), QFont::Bold);
        // The default font is the design's, whatever the application font is now.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 17));
        QCOMPARE(scale.Font({}).family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(scale.Font({}).pointSizeF(), 8.25 * zoom);

        // A picture shows at its size times the zoom, from its double-size form wherever its own
        // pixels would be stretched.
        QTemporaryDir dir;
        QImage own(10, 10, QImage::Format_RGB32);
        own.fill(Qt::black);
        QImage twice(20, 20, QImage::Format_RGB32);
        twice.fill(Qt::red);
        QVERIFY(own.save(dir.filePath(QStringLiteral("card.png"))));
        QVERIFY(twice.save(dir.filePath(QStringLiteral("card@2x.png"))));
        const QPixmap shown = scale.Picture(dir.filePath(QStringLiteral("card.png")));
        QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(picture, picture));
        QCOMPARE(shown.toImage().pixelColor(picture / 2, picture / 2), source);
    }

    void theProgramsZoomStaysWithinOneToTwo() {
        for (const auto& [asked, kept] : {std::pair{0.5, 1.0}, {1.25, 1.25}, {3.0, 2.0}}) {
            SetDesignZoom(asked);
            QCOMPARE(DesignZoom(), kept);
            QCOMPARE(DesignScale().Zoom(), kept);
        }
        SetDesignZoom(1.0);
    }

    // The offscreen screen is 800x800: a window larger than its room shows smaller as a whole.
    void aWindowTooLargeForTheScreenIsFitted() {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        SetDesignZoom(2.0);
        QCOMPARE(ScaleToFit(QSize(300, 200)).Zoom(), 2.0);
        const QSize tall(room.width() / 2, room.height() * 3 / 2);
        const double fitted = ScaleToFit(tall).Zoom();
        QVERIFY(fitted < 2.0);
        QVERIFY(tall.height() / 2.0 * fitted + kFrameAllowance.top() + kFrameAllowance.bottom() <= room.height());
        QVERIFY(tall.height() / 2.0 * fitted >= room.height() - kFrameAllowance.top() - kFrameAllowance.bottom() - 2);
        // Without a frame the whole screen is the room.
        QVERIFY(ScaleToFit(tall, true).Zoom() > fitted);
        SetDesignZoom(1.0);

        // A window placed partly off the screen is moved onto it, frame and all.
        QWidget window;
        window.setGeometry(room.right() - 100, room.bottom() - 50, 300, 200);
        KeepOnScreen(&window);
        QVERIFY(room.contains(window.geometry().marginsAdded(kFrameAllowance)));
    }

    // A button's icon and text are one group in its middle, in either direction: from right to
    // left Qt's styles put the text against the left edge, away from its icon (the message boxes'
    // OK in Arabic). The icon is red here, the text black, so each is found by its colour.
    void aButtonsIconAndTextLieTogetherInItsMiddle_data() {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void aButtonsIconAndTextLieTogetherInItsMiddle() {
        QFETCH(bool, rightToLeft);
        UseStyleWithPngPictures();
        // As a language written from right to left sets it: for the whole application.
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QPixmap red(16, 16);
        red.fill(Qt::red);
        QPushButton button(QIcon(red), QStringLiteral("\u062D\u0633\u0646\u064B\u0627"));
        button.setIconSize(QSize(16, 16));
        QPalette palette = button.palette();
        palette.setColor(QPalette::ButtonText, Qt::black);
        button.setPalette(palette);
        button.resize(240, 40);
        const QImage image = button.grab().toImage();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);

        // The columns each ink covers, along the button's middle band.
        int iconLeft = image.width(), iconRight = -1, textLeft = image.width(), textRight = -1;
        for (int x = 4; x < image.width() - 4; ++x)
            for (int y = 8; y < image.height() - 8; ++y) {
                const QColor colour = image.pixelColor(x, y);
                if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60) {
                    iconLeft = std::min(iconLeft, x);
                    iconRight = std::max(iconRight, x);
                } else if (colour.lightness() < 80) {
                    textLeft = std::min(textLeft, x);
                    textRight = std::max(textRight, x);
                }
            }
        QVERIFY(iconRight >= 0 && textRight >= 0);
        const QString where = QStringLiteral("icon %1-%2, text %3-%4 on %5 px")
                                  .arg(iconLeft)
                                  .arg(iconRight)
                                  .arg(textLeft)
                                  .arg(textRight)
                                  .arg(image.width());
        // The icon comes first in the reading direction, the text a few pixels after it.
        const int gap = rightToLeft ? iconLeft - textRight : textLeft - iconRight;
        QVERIFY2(gap > 0 && gap <= 8, qPrintable(where));
        const int left = std::min(iconLeft, textLeft);
        const int right = image.width() - 1 - std::max(iconRight, textRight);
        QVERIFY2(std::abs(left - right) <= 6, qPrintable(where));
    }
};

QTEST_MAIN(FormDesignTest)
#include "form_design_test.moc"
