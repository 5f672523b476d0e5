// Every text of every window reads against what lies behind it, and every box (a text box, a
// button) keeps an edge that shows, measured from the pixels the window paints, in the light
// palette, a dark one and both high-contrast palettes, and in the desktop's own theme when the
// desktop check runs it there. The faults it catches: theme-coloured
// text on a background the design fixes (the yellow card, the teal panel, the grey after a print),
// fixed black text on a dark theme's windows, a system colour too pale for text, and a printed
// page that takes the screen's dark colours.
//
// TABULOX_THEME_EXPECTED=light|dark makes the "desktop" row check that the desktop's theme really
// has that polarity; TABULOX_SCREENSHOTS=FOLDER keeps a picture of every window there.
#include "about_window.h"
#include "announcer.h"
#include "design_line.h"
#include "fake_message_box.h"
#include "fake_report.h"
#include "fake_sound.h"
#include "fixed_time_of_day.h"
#include "fonts.h"
#include "form.h"
#include "journal.h"
#include "length_dialog.h"
#include "main_window.h"
#include "qt_timer.h"
#include "readable_colour.h"
#include "report_window.h"
#include "splash_window.h"
#include "window_page.h"
#include "window_printer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

using namespace tabulox;
using namespace tabulox::test;

namespace {

struct Contrast {
    double Ratio = 1.0;  // the ink against the background beneath most of it
    QColor Text;
    QColor Behind;
    int Pixels = 0;      // pixels fully in the ink
    int PoorPixels = 0;  // of those, the ones on a spot of background they do not read on
};

// How well a control's text or lines stand out from what lies behind them. The window is drawn
// with the control and without it: the pixels that differ are the control's, and the ones
// without it are what lies behind. The ink is the colour of the pixel that stands out most; the
// pixels in that ink (edges blend into the background) are measured against what is beneath
// each of them. Where a text crosses the edge of a picture, a few of them may lie on it.
Contrast Measure(QWidget& window, QWidget& control) {
    const QImage with = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    control.hide();
    const QImage without = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    control.show();
    const QRect box = QRect(control.mapTo(&window, QPoint()), control.size()) & with.rect();

    Contrast result;
    double strongest = 0.0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            const double ratio = ContrastRatio(with.pixelColor(x, y), without.pixelColor(x, y));
            if (ratio > strongest) {
                strongest = ratio;
                result.Text = with.pixelColor(x, y);
            }
        }
    }
    if (!result.Text.isValid()) return result;
    QHash<QRgb, int> beneath;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            if (ContrastRatio(with.pixelColor(x, y), result.Text) > 1.1) continue;
            ++result.Pixels;
            ++beneath[without.pixel(x, y)];
            if (ContrastRatio(result.Text, without.pixelColor(x, y)) < kReadableContrast) ++result.PoorPixels;
        }
    }
    QRgb most = 0;
    for (auto it = beneath.cbegin(); it != beneath.cend(); ++it)
        if (it.value() > beneath.value(most)) most = it.key();
    result.Behind = QColor::fromRgb(most);
    result.Ratio = ContrastRatio(result.Text, result.Behind);
    return result;
}

// The sides of a box (a text box, a button) that do not stand out from what lies beside them:
// along each side, the box's outer two pixels or its inside against the window two pixels out.
// A side on the window's own edge has nothing beside it.
QStringList LostEdges(const QImage& window, const QRect& box) {
    QStringList lost;
    const auto side = [&](const char* name, int length, auto at) {
        int shown = 0;
        int counted = 0;
        for (int i = length / 5; i < length - length / 5; ++i) {
            const QPoint outside = at(i, -2);
            if (!window.rect().contains(outside)) return;
            const QColor beside = window.pixelColor(outside);
            const double edge = std::max({ContrastRatio(window.pixelColor(at(i, 0)), beside),
                                          ContrastRatio(window.pixelColor(at(i, 1)), beside),
                                          ContrastRatio(window.pixelColor(at(i, 6)), beside)});
            ++counted;
            if (edge >= kEdgeContrast) ++shown;
        }
        if (shown * 4 < counted * 3) lost << QString::fromLatin1(name);
    };
    side("top", box.width(), [&](int i, int depth) { return QPoint(box.left() + i, box.top() + depth); });
    side("bottom", box.width(), [&](int i, int depth) { return QPoint(box.left() + i, box.bottom() - depth); });
    side("left", box.height(), [&](int i, int depth) { return QPoint(box.left() + depth, box.top() + i); });
    side("right", box.height(), [&](int i, int depth) { return QPoint(box.right() - depth, box.top() + i); });
    return lost;
}

QPalette Palette(QColor windowText, QColor window, QColor base, QColor text, QColor highlight, QColor highlightedText) {
    QPalette palette(windowText, window, window.lighter(130), window.darker(130), window.darker(115), text, windowText,
                     base, window);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    palette.setColor(QPalette::ButtonText, windowText);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, text);
    return palette;
}

enum class Theme { Desktop, Dark, WhiteOnBlack, BlackOnWhite };

std::optional<QPalette> PaletteFor(Theme theme) {
    switch (theme) {
        case Theme::Desktop: return std::nullopt;
        // Close to a common dark desktop theme.
        case Theme::Dark:
            return Palette(QColor(0xEEEEEC), QColor(0x353535), QColor(0x2D2D2D), QColor(0xEEEEEC), QColor(0x15539E),
                           Qt::white);
        case Theme::WhiteOnBlack:
            return Palette(Qt::white, Qt::black, Qt::black, Qt::white, QColor(0x1AEBFF), Qt::black);
        case Theme::BlackOnWhite:
            return Palette(Qt::black, Qt::white, Qt::white, Qt::black, QColor(0x37006E), Qt::white);
    }
    return std::nullopt;
}

// Draws a printed page, as the printer gets it, into an image.
class PagePainter final : public WindowPrinter {
public:
    QString Print(QWidget& clientArea, const QString& /*documentName*/) override {
        page = QImage(clientArea.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        PaintClientArea(clientArea, painter, QRectF(page.rect()));
        return {};
    }
    QString SavePdf(QWidget& /*clientArea*/, const QString& /*documentName*/, const QString& /*path*/) override {
        return {};
    }
    QImage page;
};

}  // namespace

Q_DECLARE_METATYPE(Theme)

class ThemeContrastTest : public QObject {
    Q_OBJECT

private:
    // Every visible label's text and every line of `window`, each at least 4.5:1.
    void CheckWindow(QWidget& window, const char* name) {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString folder = qEnvironmentVariable("TABULOX_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            window.grab().save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(row_, QLatin1String(name))));
        }
        int measured = 0;
        for (QWidget* control : window.findChildren<QWidget*>()) {
            const auto* label = qobject_cast<QLabel*>(control);
            // The screen reader's line holds text but draws none.
            const bool text = label && !qobject_cast<Announcer*>(control) && !label->text().trimmed().isEmpty();
            const bool line = qobject_cast<DesignLine*>(control) != nullptr;
            if ((!text && !line) || !control->isVisibleTo(&window)) continue;
            const Contrast contrast = Measure(window, *control);
            qInfo("%s %s %s: %.2f:1 (%s on %s; %d of %d pixels on a poorer spot)", qPrintable(row_), name,
                  qPrintable(control->objectName()), contrast.Ratio, qPrintable(contrast.Text.name()),
                  qPrintable(contrast.Behind.name()), contrast.PoorPixels, contrast.Pixels);
            const QString what = QStringLiteral("%1 %2").arg(QLatin1String(name), control->objectName());
            if (contrast.Pixels == 0)
                failures_ << what + QStringLiteral(" draws nothing");
            else if (contrast.Ratio < kReadableContrast)
                failures_ << what + QStringLiteral(" %1:1").arg(contrast.Ratio, 0, 'f', 2);
            // A touch of a picture's edge is allowed, not a text laid on a background it does not
            // read on.
            else if (contrast.PoorPixels * 50 > contrast.Pixels)
                failures_ << what + QStringLiteral(" %1 of %2 pixels on a background they do not read on")
                                        .arg(contrast.PoorPixels)
                                        .arg(contrast.Pixels);
            ++measured;
        }
        QVERIFY(measured > 0);

        // Every box keeps an edge that shows.
        const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QWidget* control : window.findChildren<QWidget*>()) {
            const bool box = qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
                             qobject_cast<QPushButton*>(control);
            if (!box || !control->isVisibleTo(&window)) continue;
            const QStringList lost = LostEdges(image, QRect(control->mapTo(&window, QPoint()), control->size()));
            qInfo("%s %s %s: %s", qPrintable(row_), name, qPrintable(control->objectName()),
                  lost.isEmpty() ? "every edge shows"
                                 : qPrintable(lost.join(QStringLiteral(", ")) + QStringLiteral(" lost")));
            if (!lost.isEmpty())
                failures_ << QStringLiteral("%1 %2's edge does not show: %3")
                                 .arg(QLatin1String(name), control->objectName(), lost.join(QStringLiteral(", ")));
        }
    }

    QString row_;
    QStringList failures_;
    QPalette original_;

private slots:
    void initTestCase() {
        InstallFontSubstitutes();
        QApplication::setQuitOnLastWindowClosed(false);
        original_ = QApplication::palette();
    }
    void cleanup() { QApplication::setPalette(original_); }

    void everyTextReads_data() {
        QTest::addColumn<Theme>("theme");
        QTest::newRow("desktop") << Theme::Desktop;
        QTest::newRow("dark") << Theme::Dark;
        QTest::newRow("white-on-black") << Theme::WhiteOnBlack;
        QTest::newRow("black-on-white") << Theme::BlackOnWhite;
    }
    void everyTextReads() {
        QFETCH(Theme, theme);
        row_ = QString::fromLatin1(QTest::currentDataTag());
        failures_.clear();
        if (const std::optional<QPalette> palette = PaletteFor(theme)) QApplication::setPalette(*palette);
        const QString expected = qEnvironmentVariable("TABULOX_THEME_EXPECTED");
        if (theme == Theme::Desktop && !expected.isEmpty()) {
            // The desktop's theme must be what the check set up, or it would measure nothing new.
            const bool dark = RelativeLuminance(QApplication::palette().color(QPalette::Window)) < 0.2;
            QCOMPARE(dark ? QStringLiteral("dark") : QStringLiteral("light"), expected);
        }
        const QColor window = QApplication::palette().color(QPalette::Window);
        qInfo("%s: window %s, text %s, highlight %s", qPrintable(row_), qPrintable(window.name()),
              qPrintable(QApplication::palette().color(QPalette::WindowText).name()),
              qPrintable(QApplication::palette().color(QPalette::Highlight).name()));

        {
            frmSplash splash([] {});
            splash.show();
            CheckWindow(splash, "splash");
        }

        Journal journal;
        FakeReport report(journal);
        FakeSound sound(journal);
        FakeMessageBox messages(journal);
        FixedTimeOfDay midnight(0.0);
        Tabulox2K drill(report, sound, messages, &midnight);
        drill.show();
        // A problem on the card and every count filled in.
        drill.findChild<QtTimer*>(QStringLiteral("Timer1"))->SetPeriod(30);
        drill.findChild<QAction*>(QStringLiteral("Start"))->trigger();
        QTRY_VERIFY(drill.findChild<QLabel*>(QStringLiteral("Label8"))->text().toInt() >= 1);
        drill.findChild<QtTimer*>(QStringLiteral("Timer1"))->SetEnabled(false);
        CheckWindow(drill, "main");

        PagePainter printer;
        ReportKeeper reports(messages, printer);
        reports.AppendRow({"6*7", "42", "42", "Correct"});
        reports.AppendRow({"11*12", "132", "999", "Incorrect"});
        reports.SetScore("50");
        reports.Show();
        CheckWindow(*reports.Window(), "report");
        reports.Window()->findChild<QAction*>(QStringLiteral("Print"))->trigger();
        // After a print the window turns the grey of an active border, which the theme does not set.
        CheckWindow(*reports.Window(), "report-after-print");

        // The page is dark on white whatever the screen's theme: white between the texts, inside
        // the columns too, and the rows in dark ink.
        const QImage& page = printer.page;
        QVERIFY(!page.isNull());
        const QRect column = TwipsToPixels(QRect(960, 1200, 735, 6615)).adjusted(4, 4, -4, -4);
        QCOMPARE(page.pixelColor(column.left() + 2, column.bottom() - 2), QColor(Qt::white));
        int dark = 0;
        int light = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const int lightness = page.pixelColor(x, y).lightness();
                dark += lightness < 96 ? 1 : 0;
                light += lightness > 240 ? 1 : 0;
            }
        }
        QVERIFY2(light > page.width() * page.height() * 9 / 10, "the page is not white");
        QVERIFY2(dark > 200, "the page has no dark text");
        if (!qEnvironmentVariable("TABULOX_SCREENSHOTS").isEmpty())
            page.save(QDir(qEnvironmentVariable("TABULOX_SCREENSHOTS")).filePath(row_ + QStringLiteral("-page.png")));

        LengthOpener length(drill.Settings(), messages);
        length.Open();
        QWidget* dialog = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("Length") && top->isVisible()) dialog = top;
        QVERIFY(dialog);
        CheckWindow(*dialog, "dialog");

        AboutOpener about(messages);
        about.Open();
        QWidget* aboutWindow = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmAbout") && top->isVisible()) aboutWindow = top;
        QVERIFY(aboutWindow);
        CheckWindow(*aboutWindow, "about");

        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(ThemeContrastTest)
#include "theme_contrast_test.moc"
