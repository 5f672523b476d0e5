// Printing a window's client area: the page keeps text as text, keeps the window's size or
// shrinks it to fit, leaves out the text cursor, and a printer that cannot start a page is
// reported to the learner.
#include "window_page.h"

#include "fonts.h"
#include "system_printer.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace tabulox;

namespace {

// The bounding box of the pixels of one colour.
QRect Extent(const QImage& image, QColor colour) {
    // A default box is null, and uniting it with a pixel gives that pixel, so the first match sets
    // the box. When no pixel matches, the null box comes back and the comparison with the expected
    // one fails.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
}

// The window has no parent, so the caller owns it. Its solid black background makes the black
// pixels on a white page mark exactly the area it was painted on.
QWidget* BlackWindow(QSize size) {
    auto* window = new QWidget;
    window->resize(size);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::black);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    return window;
}

}  // namespace

class WindowPageTest : public QObject {
    Q_OBJECT

private slots:
    void pageKeepsSizeOrShrinksToFit_data();
    void pageKeepsSizeOrShrinksToFit();
    void pdfPageKeepsTextAsText();
    void pdfPageEmbedsTheFontsOfEveryScript();
    void textCursorIsLeftOut();
    void printerThatCannotStartIsReported();
};

void WindowPageTest::pageKeepsSizeOrShrinksToFit_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QRect>("drawn");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    const auto ltr = Qt::LeftToRight;
    const auto rtl = Qt::RightToLeft;
    QTest::newRow("smaller than the page: its own size")
        << QSize(100, 50) << QRect(0, 0, 400, 400) << QRect(0, 0, 100, 50) << ltr;
    QTest::newRow("in a page with margins")
        << QSize(100, 50) << QRect(20, 30, 300, 300) << QRect(20, 30, 100, 50) << ltr;
    // The smaller of the two ratios is the scale: 200/400 = 0.5 across against 400/100 = 4 down,
    // so 400x100 becomes 200x50.
    QTest::newRow("too wide: shrunk, proportions kept")
        << QSize(400, 100) << QRect(0, 0, 200, 400) << QRect(0, 0, 200, 50) << ltr;
    QTest::newRow("too high") << QSize(100, 400) << QRect(0, 0, 400, 200) << QRect(0, 0, 50, 200) << ltr;
    // Mirrored as the window is, in a language written right to left.
    QTest::newRow("right to left: at the top right")
        << QSize(100, 50) << QRect(20, 30, 300, 300) << QRect(220, 30, 100, 50) << rtl;
    // The scale 200/400 = 0.5 makes the window 50 wide and its right edge meets the page's, so x
    // is 400 - 50 = 350. In the row above, x is 20 + 300 - 100 = 220.
    QTest::newRow("right to left, too high")
        << QSize(100, 400) << QRect(0, 0, 400, 200) << QRect(350, 0, 50, 200) << rtl;
}

void WindowPageTest::pageKeepsSizeOrShrinksToFit() {
    QFETCH(QSize, window);
    QFETCH(QRect, page);
    QFETCH(QRect, drawn);
    QFETCH(Qt::LayoutDirection, direction);
    std::unique_ptr<QWidget> client(BlackWindow(window));
    client->setLayoutDirection(direction);
    // QRect::right() is the last column inside the box: a page at 20 and 300 wide ends at 319, and
    // the image is 329 wide. The 9 columns beyond it, and as many rows below, let drawing outside
    // the page show up in the extent.
    QImage image(page.right() + 10, page.bottom() + 10, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the fill, stray black ones could widen the
    // extent.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintClientArea(*client, painter, QRectF(page));
    painter.end();
    QCOMPARE(Extent(image, Qt::black), drawn);
}

void WindowPageTest::pdfPageKeepsTextAsText() {
    QWidget client;
    client.resize(300, 200);
    auto* label = new QLabel(QStringLiteral("Score: 75"), &client);
    label->setGeometry(10, 10, 200, 30);
    auto* column = new QPlainTextEdit(QStringLiteral("6*7\n11*12\n"), &client);
    column->setGeometry(10, 50, 100, 140);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    // An empty message means that the page was printed.
    QCOMPARE(PrintClientArea(client, printer), QString());

    QFile file(printer.outputFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // Embedded fonts, and no picture bigger than a frame's corner: the text went to the page as
    // text, not as a screenshot.
    QVERIFY(pdf.contains("/FontFile2"));
    // As Latin-1, each byte of the PDF becomes one character, so binary streams do not upset the
    // search. A PDF without pictures gives no match and passes the loop.
    static const QRegularExpression width(QStringLiteral("/Subtype /Image\\s*/Width (\\d+)"));
    for (const QRegularExpressionMatch& image : width.globalMatch(QString::fromLatin1(pdf)))
        QVERIFY2(image.captured(1).toInt() < 32, qPrintable(image.captured(0)));
    // The character after Page is part of the search, so that the page tree's /Type /Pages is not
    // counted as a page.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
}

// Texts in the scripts the design fonts' stand-ins lack come out on paper in the fonts that have
// them, embedded as on screen.
void WindowPageTest::pdfPageEmbedsTheFontsOfEveryScript() {
    // The substitutes go in before the label asks for its font and is laid out.
    InstallFontSubstitutes();
    QWidget client;
    client.resize(400, 100);
    auto* label = new QLabel(QStringLiteral("Score: \u0664\u0662 \u0639\u062F\u062F \u05E2\u05D1\u05E8\u05D9\u05EA "
                                            "\u6B63\u89E3 \uC815\uB2F5"),
                             &client);
    label->setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    label->setGeometry(10, 10, 380, 40);

    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    QCOMPARE(PrintClientArea(client, printer), QString());
    QFile file(printer.outputFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // Only the start of the font's name is compared, so a style such as LiberationSans-Bold would
    // match too.
    for (const char* font : {"LiberationSans", "DejaVuSans", "WenQuanYiMicroHei"})
        QVERIFY2(pdf.contains(QByteArray("/BaseFont /") + font), font);
}

void WindowPageTest::textCursorIsLeftOut() {
    QWidget client;
    client.resize(120, 80);
    auto* column = new QPlainTextEdit(&client);
    column->setGeometry(0, 0, 120, 80);
    column->setCursorWidth(4);
    const Qt::TextInteractionFlags editing = column->textInteractionFlags();
    client.show();
    // The box draws its text cursor only while it has the focus, which it needs an active window
    // for, so both are waited for before the screen is looked at.
    QVERIFY(QTest::qWaitForWindowActive(&client));
    column->setFocus();
    QTRY_VERIFY(column->hasFocus());

    // A band of 8 pixels is skipped at each edge so that the box's frame does not count as dark:
    // of 120x80 pixels, columns 8 to 111 and rows 8 to 71 are looked at.
    const auto darkPixels = [](const QImage& image) {
        int dark = 0;
        for (int y = 8; y < image.height() - 8; ++y)
            for (int x = 8; x < image.width() - 8; ++x) dark += image.pixelColor(x, y).lightness() < 96 ? 1 : 0;
        return dark;
    };
    // On screen the empty box shows its cursor...
    QVERIFY(darkPixels(column->grab().toImage()) > 0);

    // The page is as large as the window, so nothing is shrunk.
    QImage page(client.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PaintClientArea(client, painter, QRectF(page.rect()));
    painter.end();
    // ...the page does not, and the box can be edited as before afterwards.
    QCOMPARE(darkPixels(page), 0);
    QCOMPARE(column->textInteractionFlags(), editing);
    // Equal flags alone do not show that typing still reaches the box, so two keys are sent as
    // well.
    QTest::keyClicks(column, QStringLiteral("ok"));
    QCOMPARE(column->toPlainText(), QStringLiteral("ok"));
}

void WindowPageTest::printerThatCannotStartIsReported() {
    QWidget client;
    client.resize(50, 50);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Setting the name opens no file: the absent folder matters only once printing starts, so the
    // failure has to come back as PrintClientArea's message.
    printer.setOutputFileName(QStringLiteral("/nonexistent/folder/page.pdf"));
    const QString message = PrintClientArea(client, printer);
    QVERIFY2(message.contains(QStringLiteral("could not start a page")), qPrintable(message));
}

QTEST_MAIN(WindowPageTest)
#include "window_page_test.moc"
