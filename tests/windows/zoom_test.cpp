// Every window at the learner's text size. At a zoom of 1, 1.5 and 2 each window is its design,
// larger: the client area and every control's box grow by the zoom, every control keeps its design
// font at that zoom (never the desktop's, which the application font turns back into after the
// windows are made), every text fits its box, and the report's 32 rows show, in line across its
// columns. On a screen too small for a window at the zoom, the window shows smaller as a whole, the
// same checks holding at its own zoom, and lies inside the screen's available area.
//
// The "desktop" row takes the zoom the program finds from the desktop's font; tools/ci.d runs it
// on a virtual display with the learner's font set through the desktop's settings:
// TABULOX_ZOOM_EXPECTED=Z checks that the zoom found is Z, TABULOX_SCREENSHOTS=FOLDER keeps a
// picture of every window there.
#include "about_window.h"
#include "announcer.h"
#include "design_line.h"
#include "fake_message_box.h"
#include "fake_report.h"
#include "fake_sound.h"
#include "fixed_time_of_day.h"
#include "fonts.h"
#include "journal.h"
#include "length_dialog.h"
#include "main_window.h"
#include "report_window.h"
#include "sim_clock.h"
#include "splash_window.h"
#include "window_placement.h"
#include "window_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QtTest>

#include <cmath>
#include <map>
#include <memory>

using namespace tabulox;
using namespace tabulox::test;

namespace {

constexpr int kReportRows = 32;
// A control's box at a zoom lies within this many pixels of its box at 1 times the zoom: each
// edge is rounded once from twips.
constexpr double kRoundingPixels = 2.0;

class NoPrinter final : public WindowPrinter {
public:
    QString Print(QWidget& /*clientArea*/, const QString& /*documentName*/) override { return {}; }
    QString SavePdf(QWidget& /*clientArea*/, const QString& /*documentName*/, const QString& /*path*/) override {
        return {};
    }
};

// Every window of the program, made at the program's zoom at the time, with the widest texts the
// drill puts in them.
struct Windows {
    Windows()
        : problemTimer(clock.MakeTimer()),
          drillTimer(clock.MakeTimer()),
          settings(problemTimer, drillTimer),
          main(std::make_unique<Tabulox2K>(report, sound, messages, &midnight)),
          report1(std::make_unique<Report1>(messages, printer)),
          length(std::make_unique<Length>(settings, messages)),
          about(std::make_unique<frmAbout>(messages)),
          splash(std::make_unique<frmSplash>(std::function<void()>())) {
        for (int row = 0; row < kReportRows; ++row)
            report1->AppendRow({"12*12", "144", row % 2 ? "999" : "144", row % 2 ? "Incorrect" : "Correct"});
        report1->SetScore("100");
        main->findChild<QLabel*>(QStringLiteral("Label1"))->setText(QStringLiteral("12"));
        main->findChild<QLabel*>(QStringLiteral("Label2"))->setText(QStringLiteral("12"));
        main->findChild<QLabel*>(QStringLiteral("Label11"))->setText(QStringLiteral("100"));
        main->findChild<QLabel*>(QStringLiteral("Label6"))->setText(QStringLiteral("30"));
        main->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("144"));
        for (QWidget* window : All()) window->show();
    }

    QList<QWidget*> All() const { return {main.get(), report1.get(), length.get(), about.get(), splash.get()}; }

    Journal journal;
    SimClock clock;
    SimTimer& problemTimer;
    SimTimer& drillTimer;
    DrillSettings settings;
    FakeReport report{journal};
    FakeSound sound{journal};
    FakeMessageBox messages{journal};
    FixedTimeOfDay midnight{0.0};
    NoPrinter printer;
    std::unique_ptr<Tabulox2K> main;
    std::unique_ptr<Report1> report1;
    std::unique_ptr<Length> length;
    std::unique_ptr<frmAbout> about;
    std::unique_ptr<frmSplash> splash;
};

// The widget the design's controls lie on, and the design's size of it in twips.
QWidget* ClientArea(QWidget* window) {
    if (auto* client = window->findChild<QWidget*>(QStringLiteral("client"), Qt::FindDirectChildrenOnly)) return client;
    if (auto* main = qobject_cast<QMainWindow*>(window)) return main->centralWidget();
    return window;
}

QSize DesignClientTwips(const QWidget* window) {
    static const std::map<QString, QSize> kSizes = {
        {QStringLiteral("Tabulox2K"), {9930, 4710}}, {QStringLiteral("Report1"), {5490, 7920}},
        {QStringLiteral("Length"), {8535, 1335}},    {QStringLiteral("frmAbout"), {8685, 6165}},
        {QStringLiteral("frmSplash"), {7380, 4635}},
    };
    return kSizes.at(window->objectName());
}

// The design's controls of a window: the named widgets on its client area.
QList<QWidget*> Controls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* control : ClientArea(window)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!control->objectName().isEmpty() && !qobject_cast<Announcer*>(control) && !control->isWindow())
            controls << control;
    return controls;
}

struct Reference {
    QRect Box;
    QString Family;
    double Points = 0.0;
};

// Each control's box and font at a zoom of 1, by window and design name.
using References = std::map<QString, Reference>;

QString Key(const QWidget* window, const QWidget* control) {
    return window->objectName() + QLatin1Char('.') + control->objectName();
}

References Measure(const Windows& windows) {
    References references;
    for (QWidget* window : windows.All())
        for (QWidget* control : Controls(window))
            references[Key(window, control)] = {control->geometry(), control->font().family(),
                                                control->font().pointSizeF()};
    return references;
}

bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

QString Words(const QString& text) {
    QString words = text;
    words.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    words.remove(QLatin1Char('&'));
    words.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return words;
}

// What does not fit: each text against the box its control gives it, as the style lays it out.
QStringList Clipped(QWidget* window) {
    QStringList clipped;
    const auto note = [&](const QWidget* control, const QString& text, QSize needed, QSize room) {
        if (needed.width() > room.width() || needed.height() > room.height())
            clipped << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                           .arg(Key(window, control), text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height());
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || qobject_cast<Announcer*>(label)) continue;
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        if (!label->wordWrap()) {
            note(label, label->text(), {metrics.horizontalAdvance(label->text()), metrics.height()}, room.size());
            continue;
        }
        int widest = 0;
        for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        const QRect lines =
            metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::AlignLeft | Qt::TextWordWrap, label->text());
        note(label, label->text(), {widest, lines.height()}, room.size());
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        const QStyle* style = button->style();
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const QString text = Words(button->text());
        note(button, text, {metrics.horizontalAdvance(text) + margin + 2 * frame, metrics.height()},
             {button->width(), button->height() - 2 * frame});
    }
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window)) continue;
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        const QFontMetrics metrics(box->font());
        // The widest value the box takes: its own, or as many eights as it holds.
        const QString widest = box->maxLength() < 10 ? QString(box->maxLength(), QLatin1Char('8')) : box->text();
        note(box, widest, {metrics.horizontalAdvance(widest) + 4, metrics.height()}, room.size());
    }
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        note(bar, QStringLiteral("menus"), bar->sizeHint(), {window->width(), bar->height()});
    return clipped;
}

// The report's rows: every row of every column inside its column's box, and row k of every
// column on the same line.
QStringList RowFaults(Report1& report) {
    QStringList faults;
    QList<QPlainTextEdit*> columns;
    for (const char* name : {"Text1", "Text2", "Text3", "Text4"})
        columns << report.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    for (int row = 0; row < kReportRows; ++row) {
        int firstTop = 0;
        for (QPlainTextEdit* column : columns) {
            const QTextBlock block = column->document()->findBlockByNumber(row);
            if (!block.isValid()) {
                faults << QStringLiteral("%1 has no row %2").arg(column->objectName()).arg(row + 1);
                continue;
            }
            // The cursor at the row's start spans the row's line, in the column's viewport.
            const QRectF line = column->cursorRect(QTextCursor(block));
            const QFontMetrics metrics(column->font());
            if (line.bottom() > column->viewport()->height() + 0.5 ||
                metrics.horizontalAdvance(block.text()) > column->viewport()->width())
                faults << QStringLiteral("%1 row %2 (%3) is cut off: %4 of %5 high")
                              .arg(column->objectName())
                              .arg(row + 1)
                              .arg(block.text())
                              .arg(line.bottom())
                              .arg(column->viewport()->height());
            const int top = column->viewport()->mapTo(&report, line.topLeft().toPoint()).y();
            if (column == columns.first())
                firstTop = top;
            else if (std::abs(top - firstTop) > 1)
                faults << QStringLiteral("%1 row %2 at %3, Text1's at %4")
                              .arg(column->objectName())
                              .arg(row + 1)
                              .arg(top)
                              .arg(firstTop);
        }
    }
    return faults;
}

void SaveScreenshots(const Windows& windows, const QString& row) {
    const QString folder = qEnvironmentVariable("TABULOX_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    for (QWidget* window : windows.All())
        window->grab().save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(row, window->objectName())));
}

}  // namespace

class ZoomTest : public QObject {
    Q_OBJECT

private:
    // Every window at `zoom`, or at its own smaller zoom where it is fitted to the screen.
    void CheckWindows(double zoom, bool fitted) {
        SetDesignZoom(1.0);
        References references;
        {
            const Windows reference;
            references = Measure(reference);
        }
        SetDesignZoom(zoom);
        const Windows windows;
        for (QWidget* window : windows.All()) QVERIFY(QTest::qWaitForWindowExposed(window));
        // The desktop's font comes back as the application font once the program runs; no
        // control may follow it.
        const QFont desktop(QStringLiteral("DejaVu Serif"), 17);
        QApplication::setFont(desktop);
        QCoreApplication::processEvents();
        SaveScreenshots(windows, QString::fromLatin1(QTest::currentDataTag()));

        QStringList faults;
        for (QWidget* window : windows.All()) {
            const QSize client = ClientArea(window)->size();
            const QSize design = DesignScale(1.0).Pixels(DesignClientTwips(window));
            // A window fitted to the screen keeps its proportions at a zoom of its own.
            const double own = fitted ? static_cast<double>(client.width()) / design.width() : zoom;
            // A fitted window's zoom is known from its width only to a pixel.
            const double fontTolerance = fitted ? 1.0 / design.width() : 0.0;
            qInfo("%s %s: client %dx%d, zoom %.3f", QTest::currentDataTag(), qPrintable(window->objectName()),
                  client.width(), client.height(), own);
            if (!fitted && client != DesignScale(zoom).Pixels(DesignClientTwips(window)))
                faults << QStringLiteral("%1's client area is %2x%3")
                              .arg(window->objectName())
                              .arg(client.width())
                              .arg(client.height());
            if (!Near(client.height(), design.height() * own, kRoundingPixels))
                faults << QStringLiteral("%1 is out of proportion").arg(window->objectName());
            for (QWidget* control : Controls(window)) {
                const QString key = Key(window, control);
                const Reference& at1 = references.at(key);
                const QRect box = control->geometry();
                // A line's box has room for the pen around its ends, the contact address's box the
                // address's width: their place is measured, not their size.
                const bool line = qobject_cast<DesignLine*>(control) != nullptr;
                const bool growsToText = key == QLatin1String("frmAbout.Label1");
                if ((!growsToText &&
                     !Near(box.center().x(), at1.Box.center().x() * own, kRoundingPixels + (line ? own : 0))) ||
                    !Near(box.center().y(), at1.Box.center().y() * own, kRoundingPixels + (line ? own : 0)) ||
                    (!growsToText && !Near(box.x(), at1.Box.x() * own, kRoundingPixels + (line ? 2 * own : 0))) ||
                    (!line && !Near(box.height(), at1.Box.height() * own, kRoundingPixels)) ||
                    (!line && !growsToText && !Near(box.width(), at1.Box.width() * own, kRoundingPixels)))
                    faults << QStringLiteral("%1 at %2,%3 %4x%5, at 1: %6,%7 %8x%9")
                                  .arg(Key(window, control))
                                  .arg(box.x())
                                  .arg(box.y())
                                  .arg(box.width())
                                  .arg(box.height())
                                  .arg(at1.Box.x())
                                  .arg(at1.Box.y())
                                  .arg(at1.Box.width())
                                  .arg(at1.Box.height());
                // The report's columns go a little below their design size where that keeps their
                // rows in line; the rows are checked below.
                const double points = control->font().pointSizeF();
                const bool column = qobject_cast<QPlainTextEdit*>(control) && window == windows.report1.get();
                if (control->font().family() != at1.Family || control->font().family() == desktop.family() ||
                    !Near(points, at1.Points * own, column ? at1.Points * own / 10 : fontTolerance * at1.Points + 0.01))
                    faults << QStringLiteral("%1 in %2 %3 pt, its design font at this zoom is %4 %5 pt")
                                  .arg(Key(window, control), control->font().family())
                                  .arg(control->font().pointSizeF())
                                  .arg(at1.Family)
                                  .arg(at1.Points * own);
            }
            faults << Clipped(window);
        }
        faults << RowFaults(*windows.report1);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    QFont original_;
    double desktopZoom_ = 1.0;

private slots:
    void initTestCase() {
        QApplication::setQuitOnLastWindowClosed(false);
        // The desktop row needs the desktop's font before anything replaces it.
        desktopZoom_ = (InstallFontSubstitutes(), DesignZoom());
        original_ = QApplication::font();
    }
    void cleanup() {
        QApplication::setFont(original_);
        SetDesignZoom(1.0);
    }

    void everyWindowIsItsDesignLarger_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
        QTest::newRow("desktop") << -1.0;
    }
    void everyWindowIsItsDesignLarger() {
        QFETCH(double, zoom);
        if (zoom < 0) {
            zoom = desktopZoom_;
            const QString expected = qEnvironmentVariable("TABULOX_ZOOM_EXPECTED");
            if (!expected.isEmpty()) QVERIFY2(Near(zoom, expected.toDouble(), 0.01), qPrintable(QString::number(zoom)));
        }
        // Room for every window at its design size times the zoom: none is fitted to the screen.
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry().marginsRemoved(kFrameAllowance);
        if (room.height() < DesignScale(zoom).Pixels(7920) + 60 || room.width() < DesignScale(zoom).Pixels(9930))
            QSKIP("the screen is too small for every window at this zoom; see windowsFitTheScreen");
        CheckWindows(zoom, false);
    }

    // Run on a 1920x1080 screen: at 2 the report is too tall for it.
    void windowsFitTheScreen() {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        const double zoom = 2.0;
        if (room.height() >= DesignScale(zoom).Pixels(7920) + 120) QSKIP("the screen has room for every window at 2");
        CheckWindows(zoom, true);

        SetDesignZoom(zoom);
        const Windows windows;
        bool someFitted = false;
        for (QWidget* window : windows.All()) {
            const bool frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
            const QRect frame = window->geometry().marginsAdded(frameless ? QMargins() : kFrameAllowance);
            qInfo("%s: %d,%d %dx%d with its frame, on %dx%d", qPrintable(window->objectName()), frame.x(), frame.y(),
                  frame.width(), frame.height(), room.width(), room.height());
            // A window the program does not place is placed by the window manager.
            QVERIFY2(frame.width() <= room.width() && frame.height() <= room.height(),
                     qPrintable(window->objectName()));
            if (window->testAttribute(Qt::WA_Moved)) QVERIFY2(room.contains(frame), qPrintable(window->objectName()));
            someFitted =
                someFitted || ClientArea(window)->width() < DesignScale(zoom).Pixels(DesignClientTwips(window)).width();
        }
        QVERIFY(someFitted);
    }
};

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
