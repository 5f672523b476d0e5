// The drill report window on a real drill: its life cycle as the drill and the learner use it,
// its design place, the print command with its confirmation, its page and its failures, and Save
// as PDF from the menu and from a failed print.
#include "report_window.h"

#include "design_colour.h"
#include "design_scale.h"
#include "drill_rig.h"
#include "fake_message_box.h"
#include "fonts.h"
#include "journal.h"
#include "qt_message_box.h"
#include "system_printer.h"
#include "translations.h"
#include "window_page.h"
#include "window_printer.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <optional>
#include <string>
#include <vector>

using namespace tabulox;
using namespace tabulox::test;

namespace {

// Paints every page it is given into an image, and notes how the window looked meanwhile.
class PageRecorder final : public WindowPrinter {
public:
    // The toolbar and background are copied at the moment of painting because the window puts both
    // back before the menu or button action returns, so a test asking the window afterwards would
    // see only the restored state.
    struct Page {
        QImage Image;
        bool ToolbarVisible = true;
        QColor Background;
    };

    // The page is recorded even when `failure` is set, so a test can see that printing was
    // reached. An empty answer counts as success: the window then shows no message after its
    // question.
    QString Print(QWidget& clientArea, const QString& /*documentName*/) override {
        pages.push_back(Record(clientArea));
        return failure;
    }

    // Writes the file for real, as the printing module does.
    QString SavePdf(QWidget& clientArea, const QString& documentName, const QString& path) override {
        // Recording comes before the writing, so `saved` counts attempts and not files. A save
        // into a missing folder still leaves one entry here, which the failure test relies on.
        saved.push_back(Record(clientArea));
        return SavePdfFile(clientArea, documentName, path);
    }

    // The image starts transparent, so any spot PaintClientArea leaves unpainted differs from
    // white and fails the check of the blank strip. The painter is ended before the page is
    // returned, so it no longer holds the image when the page is handed on.
    static Page Record(QWidget& clientArea) {
        Page page;
        page.Image = QImage(clientArea.size(), QImage::Format_ARGB32);
        page.Image.fill(Qt::transparent);
        QPainter painter(&page.Image);
        PaintClientArea(clientArea, painter, QRectF(page.Image.rect()));
        painter.end();
        // isVisible() is also false while the window itself is hidden, so a recorded false means
        // "hidden for the page" only when the test has shown the report first. A missing toolbar
        // counts as not visible too.
        const auto* toolbar = clientArea.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        page.ToolbarVisible = toolbar && toolbar->isVisible();
        page.Background = clientArea.palette().color(QPalette::Window);
        return page;
    }

    std::vector<Page> pages;
    std::vector<Page> saved;  // the pages written to PDF files
    QString failure;          // what the next prints answer
};

// A print server that lists the printers it is given.
class FakePrintServer final : public PrintServer {
public:
    // Counts how often it is asked, so that a test can tell whether the queues were looked up at
    // the print. The counter is mutable because the interface makes this method const.
    PrinterQueues Queues() const override {
        ++asked;
        return queues;
    }
    PrinterQueues queues;
    mutable int asked = 0;
};

// Answers the next Save as PDF dialog while it lives: with `path`, or cancels it when `path` is
// empty, noting the file the dialog suggested.
class FileDialogAnswer {
public:
    // Must be constructed before the action is triggered: the trigger returns only once the dialog
    // is closed, so the answer has to come from a timer running in the dialog's own event loop.
    // The timer looks every 10 ms until a visible file dialog is the active modal widget.
    explicit FileDialogAnswer(QString path) : path_(std::move(path)) {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            // Stopped before the dialog is answered, so one object answers one dialog and a second
            // one would not overwrite `suggested`.
            poll_.stop();
            // Read before the test's own path is typed, since afterwards the selection would be
            // that path. value(0) gives an empty string for an empty selection instead of failing
            // on the index.
            suggested = dialog->selectedFiles().value(0);
            if (path_.isEmpty()) return dialog->reject();
            // As the learner does: the name typed into the dialog's name box, then Save.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // The name box is looked up by the object name it has in Qt's own dialog. Without it
            // the dialog is cancelled, so the test fails on its later checks and does not wait
            // forever in the modal loop.
            if (!name) return dialog->reject();
            name->setText(path_);
            // The call is virtual, so QFileDialog's own accept still runs and takes the path from
            // the name box.
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own is protected
        });
        poll_.start(10);
    }

    QString suggested;  // empty while no dialog opened

private:
    QString path_;
    QTimer poll_;
};

// Where the dialog should first look: the Documents folder, or the home folder without one.
QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

// Looks for the PDF signature at the very start and, anywhere in the raw bytes, for the key under
// which PDF stores an embedded TrueType font. A file that cannot be opened counts as no PDF.
bool IsPdfWithEmbeddedFonts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray content = file.readAll();
    return content.startsWith("%PDF-") && content.contains("/FontFile2");
}

// Every line gets its line break, the last one included, as the report's columns hold them:
// {"6*7"} becomes "6*7\r\n", and no lines at all give an empty string.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The drill as the main window wires it, writing into a real report window.
struct Rig : DrillParts {
    // Only the address of `reports` is handed to the run, so the keeper has to outlive it. The
    // declaration order of the members below sees to that.
    Rig() : run(*this, {.report = &reports}) {}

    // Grades `answer` against the problem on screen at the next tick, noting the row it must log.
    void Tick(const std::string& answer) {
        // The expected row is put together before the clock moves, while Fields() still describes
        // the problem being graded. Verdicts follow from comparing texts, so "x" or a number with
        // other digits is "Incorrect".
        const DrillFields& f = run.Fields();
        // The drill grades an empty box as kEmptyAnswer, so the row shows that text and not a
        // blank; rowsArriveWhileWindowIsOpen sees it as "999".
        const std::string given = answer.empty() ? DrillRun::kEmptyAnswer : answer;
        expected.push_back({f.FirstFactor + "*" + f.SecondFactor, f.ProductText, given,
                            given == f.ProductText ? "Correct" : "Incorrect"});
        run.SetAnswerText(answer);
        // Runs the clock exactly to the problem timer's due time. The timer must be running for
        // DueAt() to hold a value, so a drill has to be under way before Tick is called.
        clock.RunUntil(*problemTimer.DueAt());
    }
    void TickRight() { Tick(run.Fields().ProductText); }
    // Ends the drill now, before another problem is graded.
    void RunToTimeUp() {
        // With a period of 1, advancing the clock by 1 is enough to end the drill, so no row is
        // added to `expected`. The old period is put back afterwards, or the next NewGame would
        // start a drill of length 1.
        const int period = drillTimer.Period();
        drillTimer.SetPeriod(1);
        clock.Advance(1);
        drillTimer.SetPeriod(period);
    }
    // The expected rows are dropped together with the columns a new game empties. The score is not
    // tracked here, because a new game leaves it standing.
    void NewGame() {
        expected.clear();
        run.NewGame();
    }

    // The column texts the expected rows make, for column 0 to 3.
    std::string Expected(int column) const {
        // Turns rows into one column: the pointers stand in the order of the columns on screen, so
        // column 0 is the problem and 3 the verdict. Any other number would read past the array.
        std::vector<std::string> lines;
        for (const ReportRow& row : expected) {
            const std::string* fields[] = {&row.Problem, &row.CorrectAnswer, &row.YourAnswer, &row.Verdict};
            lines.push_back(*fields[column]);
        }
        return Lines(lines);
    }

    // Null until the keeper is first used and again once the window is closed. The helpers below
    // follow this pointer unchecked, so call them only while a window exists.
    Report1* Window() const { return reports.Window(); }
    QPlainTextEdit* Column(int column) const {
        // Columns are counted from 0 in the tests but from 1 in the object names: column 0 is
        // "Text1" and column 3 is "Text4".
        return Window()->findChild<QPlainTextEdit*>(QStringLiteral("Text%1").arg(column + 1));
    }
    std::string ColumnOf(int column) const { return ColumnText(*Column(column)).toStdString(); }
    std::string Score() const { return Window()->findChild<QLabel*>(QStringLiteral("lblscore"))->text().toStdString(); }
    QAction* Action(const char* name) const { return Window()->findChild<QAction*>(QString::fromLatin1(name)); }
    QToolBar* Toolbar() const { return Window()->findChild<QToolBar*>(QStringLiteral("Toolbar1")); }
    QColor Background() const { return Window()->ClientArea()->palette().color(QPalette::Window); }

    // The order of these members matters: `reports` is built with a reference to `printer`, and
    // `run` is given the address of `reports`. They are built from top to bottom and destroyed in
    // reverse, so nothing refers to a member that is already gone.
    PageRecorder printer;
    ReportKeeper reports{messages, printer};
    RiggedRun run;
    std::vector<ReportRow> expected;
};

// The verdicts in another language, as its translation would give them.
class VerdictWords final : public QTranslator {
public:
    VerdictWords(QString correct, QString incorrect) : correct_(std::move(correct)), incorrect_(std::move(incorrect)) {}
    // A QTranslator without a loaded file calls itself empty, and Qt sends no language change
    // event when an empty one is installed. This one answers from code, so it has to say that it
    // is not empty.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        // Only the two verdicts of the report window are translated. A null string means "not
        // known here", so Qt goes on to other translators and at last to the source text; all
        // other wording stays English.
        if (qstrcmp(context, "tabulox::Report1") != 0) return {};
        if (qstrcmp(source, "Correct") == 0) return correct_;
        if (qstrcmp(source, "Incorrect") == 0) return incorrect_;
        return {};
    }

private:
    QString correct_;
    QString incorrect_;
};

// A macro and not a function, because QCOMPARE returns from the function it stands in: inside a
// helper, a failure would leave only the helper and the test would run on. The do/while makes it a
// single statement, so it can follow an `if` without braces.
#define CHECK_COLUMNS(rig)                                                          \
    do {                                                                            \
        for (int c = 0; c < 4; ++c) QCOMPARE((rig).ColumnOf(c), (rig).Expected(c)); \
    } while (false)

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once per row. Each test builds its own
// keeper and printer, so no report is carried over from one test to another.
class ReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the substitutes are in place before any report window is
    // laid out and measured.
    void initTestCase() { InstallFontSubstitutes(); }

    void firstUseCreatesHiddenWindow_data();
    void firstUseCreatesHiddenWindow();
    void beforeAnyDrillShowsEmptyReport();
    void rowsArriveWhileWindowIsOpen();
    void closingDuringDrillStartsNewReport_data();
    void closingDuringDrillStartsNewReport();
    void closingAfterTimeUpDiscardsScore();
    void newGameEmptiesColumnsKeepsScore();
    void stopTouchesNothing();
    void typedTextStays_data();
    void typedTextStays();
    void designPlace();
    void toolbarButton();
    void columnsShareOneLineAndHoldAWholeDrill_data();
    void columnsShareOneLineAndHoldAWholeDrill();
    void keyboardGoesThroughColumnsScoreAndPrint();
    void aScreenReaderHearsColumnNamesAndTheScore();

    void printCancelledChangesNothing();
    void printedPageShowsReportOnWhite();
    void otherButtonKeysDoNotPrint();
    void failedPrintRestoresWindow();
    void printerUnavailable_data();
    void printerUnavailable();
    void printQuestionAsTheLearnerSeesIt();
    void reportIsActiveAgainAfterAFailedPrint();

    void savePdfWritesThePrintersPage_data();
    void savePdfWritesThePrintersPage();
    void savePdfFailureIsToldAndLosesNothing_data();
    void savePdfFailureIsToldAndLosesNothing();
    void failedPrintOffersSavePdf_data();
    void failedPrintOffersSavePdf();
};

void ReportWindowTest::firstUseCreatesHiddenWindow_data() {
    // Picks which of the keeper's three calls comes first. Each of them must create the window
    // without showing it.
    QTest::addColumn<int>("operation");
    QTest::newRow("ClearColumns") << 0;
    QTest::newRow("AppendRow") << 1;
    QTest::newRow("SetScore") << 2;
}

void ReportWindowTest::firstUseCreatesHiddenWindow() {
    QFETCH(int, operation);
    Rig rig;
    QVERIFY(!rig.Window());
    if (operation == 0) rig.reports.ClearColumns();
    if (operation == 1) rig.reports.AppendRow({"6*7", "42", "41", "Incorrect"});
    if (operation == 2) rig.reports.SetScore("75");
    QVERIFY(rig.Window());
    QVERIFY(!rig.Window()->isVisible());
    // Only the chosen call may leave a trace: AppendRow fills the columns and leaves the score
    // empty, SetScore does the reverse, and ClearColumns leaves both empty.
    QCOMPARE(rig.ColumnOf(0), operation == 1 ? std::string("6*7\r\n") : std::string());
    QCOMPARE(rig.ColumnOf(3), operation == 1 ? std::string("Incorrect\r\n") : std::string());
    QCOMPARE(rig.Score(), operation == 2 ? std::string("75") : std::string());

    rig.reports.Show();
    QVERIFY(rig.Window()->isVisible());
}

void ReportWindowTest::beforeAnyDrillShowsEmptyReport() {
    Rig rig;
    // Show() also creates the window when there is none. No row is expected yet, so the column
    // check compares four empty texts.
    rig.reports.Show();
    QVERIFY(rig.Window() && rig.Window()->isVisible());
    CHECK_COLUMNS(rig);
    QCOMPARE(rig.Score(), std::string());
    QCOMPARE(rig.Window()->windowTitle(), QStringLiteral("Report"));
}

void ReportWindowTest::rowsArriveWhileWindowIsOpen() {
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    rig.Tick("");
    rig.reports.Show();
    CHECK_COLUMNS(rig);
    QCOMPARE(rig.expected.size(), 2U);
    QCOMPARE(rig.expected[1].YourAnswer, std::string("999"));

    rig.Tick("x");
    CHECK_COLUMNS(rig);
    // toPlainText() separates lines with a bare "\n", unlike ColumnText with its "\r\n". The break
    // after the last verdict shows that the column ends in an empty line, where the next row will
    // go.
    QCOMPARE(rig.Column(3)->toPlainText(), QStringLiteral("Correct\nIncorrect\nIncorrect\n"));
    QVERIFY(rig.Window()->isVisible());
}

void ReportWindowTest::closingDuringDrillStartsNewReport_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Close Report") << "menu";
    QTest::newRow("close box") << "close box";
    QTest::newRow("Escape") << "Escape";
}

void ReportWindowTest::closingDuringDrillStartsNewReport() {
    QFETCH(QString, how);
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    rig.TickRight();
    rig.reports.Show();
    // The keeper lets go of the window at once, but the object itself may be destroyed only later
    // in the event loop. The QPointer turns null at that moment, which is why it is waited for
    // below while Window() is checked directly.
    QPointer<Report1> old = rig.Window();
    if (how == QLatin1String("menu")) {
        rig.Action("close")->trigger();
    } else if (how == QLatin1String("Escape")) {
        // Where the keyboard is when the report opens.
        QVERIFY(QTest::qWaitForWindowActive(old));
        QVERIFY(QApplication::focusWidget());
        // The key goes to the widget that has the focus and not to the window, so this also covers
        // the path of Escape from the focused widget up to the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
        old->close();
    }
    QVERIFY(!rig.Window());
    QTRY_VERIFY(!old);

    // The rows logged so far went with the old window while the drill runs on. The next graded
    // problem therefore creates a new, hidden window that holds just that one row.
    rig.expected.clear();
    rig.Tick("5");
    QVERIFY(rig.Window());
    QVERIFY(!rig.Window()->isVisible());
    CHECK_COLUMNS(rig);
    QCOMPARE(rig.expected.size(), 1U);

    rig.RunToTimeUp();
    rig.reports.Show();
    CHECK_COLUMNS(rig);
    // Time up writes its score into the new window as well. It is compared with the run's own
    // figure, so the test needs no percentage of its own.
    QCOMPARE(rig.Score(), rig.run.Fields().PercentCorrect);
    QVERIFY(!rig.Score().empty());
}

void ReportWindowTest::closingAfterTimeUpDiscardsScore() {
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    rig.RunToTimeUp();
    rig.reports.Show();
    QCOMPARE(rig.Score(), std::string("100"));
    rig.Window()->close();

    // The closed window took the score of 100 with it, and with the drill over nothing writes it
    // again: the new window starts with empty columns and no score.
    rig.reports.Show();
    rig.expected.clear();
    CHECK_COLUMNS(rig);
    QCOMPARE(rig.Score(), std::string());
}

void ReportWindowTest::newGameEmptiesColumnsKeepsScore() {
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    rig.Tick("x");
    rig.RunToTimeUp();
    // One right answer out of two makes 50. The new game below empties the columns but leaves this
    // figure until the next time up, where one right answer out of one makes it 100.
    QCOMPARE(rig.Score(), std::string("50"));

    rig.NewGame();
    CHECK_COLUMNS(rig);
    QCOMPARE(rig.ColumnOf(0), std::string());
    rig.TickRight();
    rig.reports.Show();
    CHECK_COLUMNS(rig);
    QCOMPARE(rig.Score(), std::string("50"));

    rig.RunToTimeUp();
    QCOMPARE(rig.Score(), std::string("100"));
}

void ReportWindowTest::stopTouchesNothing() {
    Rig rig;
    rig.NewGame();
    rig.Tick("x");
    rig.RunToTimeUp();
    rig.NewGame();
    rig.TickRight();
    rig.TickRight();
    // The first drill ended with its only answer wrong, so the score is "0". Both answers of this
    // second drill are right, so a score written by StopDrill would show up as "100"; the two rows
    // must also stay.
    rig.run.StopDrill();
    CHECK_COLUMNS(rig);
    QCOMPARE(rig.Score(), std::string("0"));

    rig.NewGame();
    CHECK_COLUMNS(rig);
    QCOMPARE(rig.ColumnOf(1), std::string());
    QCOMPARE(rig.Score(), std::string("0"));
}

void ReportWindowTest::typedTextStays_data() {
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keptAs");
    // What the learner types stays, and the next row follows the column's last character.
    QTest::newRow("at the end, no line break") << true << QStringLiteral("ok") << QStringLiteral("ok");
    // A "\r" in `typed` stands for the Enter key. It comes back as "\r\n" in the column's text, so
    // the next row then starts on a line of its own.
    QTest::newRow("at the end, with Enter") << true << QStringLiteral("ok\r") << QStringLiteral("ok\r\n");
    QTest::newRow("at the start") << false << QStringLiteral("x") << QStringLiteral("x");
}

void ReportWindowTest::typedTextStays() {
    QFETCH(bool, atEnd);
    QFETCH(QString, typed);
    QFETCH(QString, keptAs);
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    rig.reports.Show();
    // Taken before the second problem is graded, as Expected(0) would contain its row from then
    // on.
    const std::string first = rig.Expected(0);

    QPlainTextEdit* text1 = rig.Column(0);
    text1->setFocus();
    text1->moveCursor(atEnd ? QTextCursor::End : QTextCursor::Start);
    for (const QChar ch : typed) {
        if (ch == QLatin1Char('\r'))
            QTest::keyClick(text1, Qt::Key_Return);
        else
            QTest::keyClicks(text1, QString(ch));
    }
    // The cursor still stands where the learner left it, at the start of the text in the last
    // case, and the new row must be appended at the end all the same.
    rig.TickRight();
    const std::string next = Lines({rig.expected[1].Problem});

    const std::string kept = keptAs.toStdString();
    // With "6*7" logged, "ok" typed at the end and "3*4" to come, the column reads
    // "6*7\r\nok3*4\r\n". With "x" typed at the start it reads "x6*7\r\n3*4\r\n".
    QCOMPARE(rig.ColumnOf(0), atEnd ? first + kept + next : kept + first + next);
    // The other columns go on as before.
    for (int c = 1; c < 4; ++c) QCOMPARE(rig.ColumnOf(c), rig.Expected(c));
}

void ReportWindowTest::designPlace() {
    Rig rig;
    rig.reports.Show();
    Report1* window = rig.Window();
    // The position on screen can be relied on only once the window system has shown the window, so
    // this wait must come before the comparison.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Not centred: the client area, below the menu bar, opens at its design place and size.
    QWidget* client = window->ClientArea();
    QCOMPARE(client->mapToGlobal(QPoint(0, 0)), TwipsToPixels(QPoint(450, 765)));
    QCOMPARE(client->size(), TwipsToPixels(QSize(5490, 7920)));
    QCOMPARE(rig.Column(0)->geometry(), TwipsToPixels(QRect(0, 1200, 735, 6615)));
    QCOMPARE(rig.Column(0)->font().family(), QStringLiteral("Courier"));
    QVERIFY(window->windowFlags().testFlag(Qt::Tool));

    QMenu* file = window->findChild<QMenu*>(QStringLiteral("File"));
    QVERIFY(file);
    QCOMPARE(file->title(), QStringLiteral("File"));
    // Save as PDF..., a separator, Close Report; none with a shortcut key.
    QCOMPARE(file->actions().size(), 3);
    // The object names matter beyond this test: Action() finds the menu items by them, so renaming
    // one breaks the other tests that trigger it.
    QCOMPARE(file->actions()[0]->objectName(), QStringLiteral("savePdf"));
    QCOMPARE(file->actions()[0]->text(), QStringLiteral("Save as PDF..."));
    QVERIFY(file->actions()[1]->isSeparator());
    QCOMPARE(file->actions()[2]->objectName(), QStringLiteral("close"));
    QCOMPARE(file->actions()[2]->text(), QStringLiteral("Close Report"));
    for (const QAction* action : file->actions()) QVERIFY(action->shortcut().isEmpty());
}

void ReportWindowTest::toolbarButton() {
    Rig rig;
    rig.reports.Show();
    QToolBar* toolbar = rig.Toolbar();
    QCOMPARE(toolbar->geometry(), TwipsToPixels(QRect(0, 0, 5490, 420)));
    QCOMPARE(toolbar->actions().size(), 1);
    QAction* print = toolbar->actions().front();
    // The data is the key by which the window tells its toolbar buttons apart;
    // otherButtonKeysDoNotPrint checks that nothing but this exact text prints.
    QCOMPARE(print->data().toString(), QStringLiteral("Print"));
    QCOMPARE(print->toolTip(), QStringLiteral("Print"));

    // The picture comes from the image list under its key, its light grey background see-through.
    QVERIFY(rig.Window()->ToolbarIcons().Contains(QStringLiteral("Print")));
    // The pixel ratio of 1.0 is given so that the picture is 16 by 16 on a high-resolution screen
    // too.
    const QImage picture = print->icon().pixmap(QSize(16, 16), 1.0).toImage();
    QCOMPARE(picture.size(), QSize(16, 16));
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
    // A fully transparent picture would pass the corner check above. More than 40 of the 256
    // pixels must therefore be solid.
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) opaque += picture.pixelColor(x, y).alpha() == 255 ? 1 : 0;
    QVERIFY2(opaque > 40, "the printer itself is drawn");
    QVERIFY(picture.pixelColor(0, 0) != QColor(0xC0, 0xC0, 0xC0));
}

void ReportWindowTest::keyboardGoesThroughColumnsScoreAndPrint() {
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    rig.reports.Show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.Window()));
    rig.Window()->activateWindow();
    // Activation arrives through the event loop, so the focus is waited for. The first column has
    // it without any key being pressed.
    QTRY_COMPARE(QApplication::focusWidget(), rig.Column(0));

    // Tab leaves a column without typing into it, column by column, then to the score and Print.
    auto* score = rig.Window()->findChild<QLabel*>(QStringLiteral("lblscore"));
    QWidget* print = rig.Toolbar()->widgetForAction(rig.Action("Print"));
    const QWidget* expected[] = {rig.Column(1), rig.Column(2), rig.Column(3), score, print};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Had a Tab been typed into a column and not moved the focus, the texts would now differ from
    // the expected rows.
    CHECK_COLUMNS(rig);
    // The mouse does not take the focus away to the button.
    QCOMPARE(print->focusPolicy(), Qt::TabFocus);

    // Enter and Space press it: the print question comes up.
    rig.messages.Answer({MessageAnswer::Cancel, MessageAnswer::Cancel});
    QTest::keyClick(print, Qt::Key_Return);
    QCOMPARE(rig.messages.Shown().size(), 1U);
    QTest::keyClick(print, Qt::Key_Space);
    QCOMPARE(rig.messages.Shown().size(), 2U);
    QCOMPARE(rig.messages.Shown()[1].Text, std::string("Do you want to print?"));
    QVERIFY(rig.printer.pages.empty());
}

void ReportWindowTest::aScreenReaderHearsColumnNamesAndTheScore() {
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    rig.RunToTimeUp();
    auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
    const char* names[] = {"Problem", "Correct Answer", "Your Answer", "Verdict"};
    for (int c = 0; c < 4; ++c) QCOMPARE(name(rig.Column(c)), QString::fromLatin1(names[c]));
    // The label's visible text is only the number, as Score() reads it elsewhere, so the
    // accessible name has to add the word for a listener.
    QCOMPARE(name(rig.Window()->findChild<QLabel*>(QStringLiteral("lblscore"))), QStringLiteral("Score: 100"));
    QCOMPARE(name(rig.Toolbar()->widgetForAction(rig.Action("Print"))), QStringLiteral("Print"));
}

void ReportWindowTest::printCancelledChangesNothing() {
    Rig rig;
    rig.reports.Show();
    // The colour is noted before the question. After Cancel it must still be the application's
    // ordinary window colour, so the change to white and then to the active border's colour may
    // start only after OK.
    const QColor before = rig.Background();
    rig.messages.Answer({MessageAnswer::Cancel});
    rig.Action("Print")->trigger();

    QCOMPARE(rig.messages.Shown().size(), 1U);
    QCOMPARE(rig.messages.Shown()[0].Text, std::string("Do you want to print?"));
    QCOMPARE(rig.messages.Shown()[0].Title, std::string("Printing..."));
    QVERIFY(rig.messages.Shown()[0].Buttons == MessageButtons::OkCancel);
    QVERIFY(rig.printer.pages.empty());
    QVERIFY(rig.Toolbar()->isVisible());
    QCOMPARE(rig.Background(), before);
    QCOMPARE(before, QApplication::palette().color(QPalette::Window));
}

void ReportWindowTest::printedPageShowsReportOnWhite() {
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    rig.Tick("x");
    rig.RunToTimeUp();
    rig.reports.Show();
    // The drill may have shown messages of its own by now, for instance at time up, so the test
    // counts from here. Exactly one more, the question, means that the print succeeded without a
    // further word.
    const std::size_t before = rig.messages.Shown().size();
    // No answer is queued here: the fake message box then answers in a way that lets the print go
    // ahead.
    rig.Action("Print")->trigger();

    QCOMPARE(rig.printer.pages.size(), 1U);
    const PageRecorder::Page& page = rig.printer.pages[0];
    QVERIFY(!page.ToolbarVisible);
    QCOMPARE(page.Background, QColor(Qt::white));
    // Afterwards the toolbar is back and the background is the active border's colour.
    QVERIFY(rig.Toolbar()->isVisible());
    QCOMPARE(rig.Background(), DesignColour(kSystemActiveBorder));
    QCOMPARE(rig.messages.Shown().size(), before + 1);
    CHECK_COLUMNS(rig);

    // A blank white strip where the toolbar was; dark text beside "Score:".
    const QImage& image = page.Image;
    const int strip = TwipsToPixels(420);
    // Samples every third row and every seventh column, which is close enough to catch a leftover
    // button without comparing every pixel.
    for (int y = 0; y < strip; y += 3)
        for (int x = 0; x < image.width(); x += 7) QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
    const QRect score = TwipsToPixels(QRect(0, 480, 975, 255));
    int dark = 0;
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence the "<=" in
    // both loops.
    for (int y = score.top(); y <= score.bottom(); ++y)
        for (int x = score.left(); x <= score.right(); ++x) dark += image.pixelColor(x, y).lightness() < 96 ? 1 : 0;
    QVERIFY(dark > 20);
}

// The problem column's font is taller for its size than the others': with its own line pitch,
// row k of that column would stand beside another row of the others, and the last rows of a
// 32-problem drill would fall below the column's bottom edge.
void ReportWindowTest::columnsShareOneLineAndHoldAWholeDrill_data() {
    QTest::addColumn<QString>("locale");  // empty: English
    // The translated word for "Correct" comes first and the one for "Incorrect" second; the test
    // picks them by index. The English row leaves the list empty, and no translator is installed.
    QTest::addColumn<QStringList>("verdicts");
    QTest::newRow("English") << QString() << QStringList();
    // The digits and the verdicts in fonts whose lines are taller than the stand-ins'.
    QTest::newRow("Arabic, Egypt") << "ar_EG" << QStringList{"\u0635\u062D", "\u062E\u0637\u0623"};
    QTest::newRow("Hebrew") << "he_IL" << QStringList{"\u05E0\u05DB\u05D5\u05DF", "\u05E9\u05D2\u05D5\u05D9"};
    QTest::newRow("Chinese") << "zh_CN" << QStringList{"\u6B63\u786E", "\u9519\u8BEF"};
}

void ReportWindowTest::columnsShareOneLineAndHoldAWholeDrill() {
    QFETCH(QString, locale);
    QFETCH(QStringList, verdicts);
    std::optional<WritingConventions> conventions;
    std::optional<VerdictWords> words;
    if (!locale.isEmpty()) {
        // The language is the part before the underscore, "ar" out of "ar_EG", while the whole
        // name goes to QLocale. Both optionals stay empty for English.
        conventions.emplace(locale.section(u'_', 0, 0), QLocale(locale));
        words.emplace(verdicts[0], verdicts[1]);
        QCoreApplication::installTranslator(&*words);
    }
    // Runs even when a failed check returns early. It is declared after `words` and before the
    // rig, so the window goes first, then the translator is removed, and only then is the object
    // it points to destroyed.
    const auto uninstall = qScopeGuard([&] {
        if (words) QCoreApplication::removeTranslator(&*words);
    });
    Rig rig;
    rig.NewGame();
    // Rows 0, 3, 6 and so on up to 30, eleven of the 32, are answered with "1" and the rest with
    // the product, so both verdicts turn up in the last column.
    for (int i = 0; i < 32; ++i) rig.Tick(i % 3 == 0 ? "1" : rig.run.Fields().ProductText);
    rig.reports.Show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.Window()));
    // The expected rows are in English with plain digits, so the texts can be compared only in the
    // English case. For the others it is enough that the translated verdict appears.
    if (locale.isEmpty()) CHECK_COLUMNS(rig);
    if (words) QVERIFY(rig.Column(3)->toPlainText().contains(verdicts[1]));

    // Gives the top edge of a row's line in the coordinates of the column's viewport. Each row is
    // a paragraph of its own, so the row number is also the block number.
    const auto lineTop = [&rig](int column, int row) {
        QTextCursor cursor(rig.Column(column)->document()->findBlockByNumber(row));
        return rig.Column(column)->cursorRect(cursor).top();
    };
    for (int column = 0; column < 4; ++column) {
        const int pitch = lineTop(column, 1) - lineTop(column, 0);
        qInfo("Text%d: %s %.2f pt, line pitch %d px", column + 1,
              qPrintable(QFontInfo(rig.Column(column)->font()).family()), rig.Column(column)->font().pointSizeF(),
              pitch);
        // Every row is compared with the same row of the second column. Comparing only the pitch
        // would miss columns that start at different heights.
        for (int row = 0; row < 32; ++row) QCOMPARE(lineTop(column, row), lineTop(1, row));
        // The last row's line ends inside the box.
        QTextCursor last(rig.Column(column)->document()->findBlockByNumber(31));
        // Row 31 is the last of 32. The rectangle is measured against the viewport, so a bottom
        // edge beyond its height would mean that the learner has to scroll to see the row.
        QVERIFY(rig.Column(column)->cursorRect(last).bottom() < rig.Column(column)->viewport()->height());
    }
    // The problem column keeps its own typeface, only smaller.
    QCOMPARE(QFontInfo(rig.Column(0)->font()).family(), QFontInfo(QFont(QStringLiteral("Courier"))).family());
    QVERIFY(QFontInfo(rig.Column(0)->font()).fixedPitch());
    QVERIFY(rig.Column(0)->font().pointSizeF() <= 9.75);

    // And it shows: the last problem's digits are drawn in the box.
    const QImage image = rig.Column(0)->viewport()->grab().toImage();
    QTextCursor last(rig.Column(0)->document()->findBlockByNumber(31));
    // Across the whole line: a mirrored column starts its lines at the right.
    const QRect start = rig.Column(0)->cursorRect(last);
    // Three pixels are left out on either side, so that whatever stands at the very edge of the
    // box does not count as ink. Cutting the line to the image keeps pixelColor() from being asked
    // for a point outside it.
    const QRect line = QRect(0, start.top(), image.width() - 3, start.height()) & image.rect();
    int ink = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left() + 3; x <= line.right(); ++x) ink += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    QVERIFY2(ink > 10, "the last problem is not drawn");
}

void ReportWindowTest::otherButtonKeysDoNotPrint() {
    Rig rig;
    rig.reports.Show();
    // The key is compared exactly.
    QAction* other = rig.Toolbar()->addAction(QStringLiteral("print"));
    other->setData(QStringLiteral("print"));
    other->trigger();
    QVERIFY(rig.messages.Shown().empty());
    QVERIFY(rig.printer.pages.empty());
}

void ReportWindowTest::failedPrintRestoresWindow() {
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    // The score is set directly and the drill is not run to its end, so the question and the
    // failure are the only two messages to count.
    rig.reports.SetScore("88");
    rig.reports.Show();
    rig.printer.failure = QStringLiteral("The printer \u201CDesk\u201D reported an error.");
    rig.Action("Print")->trigger();

    QCOMPARE(rig.messages.Shown().size(), 2U);
    QCOMPARE(rig.messages.Shown()[1].Text, rig.printer.failure.toStdString());
    // The failure carries the application's title, unlike the question before it, which is titled
    // "Printing...".
    QCOMPARE(rig.messages.Shown()[1].Title, std::string(MessageBox::kApplicationTitle));
    QVERIFY(rig.Toolbar()->isVisible());
    QCOMPARE(rig.Background(), DesignColour(kSystemActiveBorder));
    CHECK_COLUMNS(rig);
    QCOMPARE(rig.Score(), std::string("88"));
    QVERIFY(rig.Window()->isVisible());
}

void ReportWindowTest::printerUnavailable_data() {
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<QString>("defaultPrinter");
    QTest::addColumn<QString>("refusing");  // "rejects", "stopped" or none, for the default
    QTest::addColumn<QString>("message");   // how the message starts
    QTest::newRow("no printer") << QStringList() << QString() << QString() << "No printer is installed";
    QTest::newRow("no default") << QStringList{"Desk", "Hall"} << QString() << QString()
                                << "No default printer is chosen";
    QTest::newRow("the default turns jobs away")
        << QStringList{"Desk", "Hall"} << "Hall"
        << "rejects"
        << "The printer \u201CHall\u201D is not available: it does not accept jobs at the moment.";
    QTest::newRow("the default is stopped") << QStringList{"Desk"} << "Desk"
                                            << "stopped"
                                            << "The printer \u201CDesk\u201D is not available: it is stopped.";
}

void ReportWindowTest::printerUnavailable() {
    QFETCH(QStringList, printers);
    QFETCH(QString, defaultPrinter);
    QFETCH(QString, refusing);
    QFETCH(QString, message);
    // The system's printer, with a print server of the test's own: no real printer is reached.
    FakePrintServer server;
    for (const QString& name : printers) {
        const bool isDefault = name == defaultPrinter;
        // The two flags say whether the queue accepts jobs and whether it is stopped. With "Hall"
        // as the default that rejects, the list becomes Desk {true, false} and Hall {false,
        // false}: only the default is ever unavailable, and the healthy one beside it must not be
        // used instead.
        server.queues.All.push_back({name, !(isDefault && refusing == QLatin1String("rejects")),
                                     isDefault && refusing == QLatin1String("stopped")});
    }
    server.queues.Default = defaultPrinter;
    SystemPrinter printer(server);
    Journal journal;
    FakeMessageBox messages(journal);
    ReportKeeper reports(messages, printer);
    reports.AppendRow({"3*4", "12", "12", "Correct"});
    reports.Show();
    reports.Window()->findChild<QAction*>(QStringLiteral("Print"))->trigger();

    QCOMPARE(server.asked, 1);  // afresh, at the print
    QCOMPARE(messages.Shown().size(), 2U);
    // Only the beginning is compared, so the message may go on with further advice after the
    // reason.
    QVERIFY2(messages.Shown()[1].Text.starts_with(message.toStdString()), messages.Shown()[1].Text.c_str());
    QVERIFY(reports.Window()->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->isVisible());
    QCOMPARE(reports.Window()->ClientArea()->palette().color(QPalette::Window), DesignColour(kSystemActiveBorder));
    QCOMPARE(ColumnText(*reports.Window()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))),
             QStringLiteral("3*4\r\n"));
}

void ReportWindowTest::printQuestionAsTheLearnerSeesIt() {
    QtMessageBox messages;
    PageRecorder printer;
    ReportKeeper reports(messages, printer);
    reports.Show();

    // The values are copied out while the box is open, since it is gone by the time the trigger
    // returns and the checks run.
    struct Seen {
        QString text, title;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon = QMessageBox::Information;
    };
    std::optional<Seen> seen;
    // Scheduled before the trigger, which does not return until the box is answered. The call then
    // runs inside the box's own event loop, reads it and presses Cancel, so nothing is printed.
    QTimer::singleShot(0, reports.Window(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = Seen{box->text(), box->windowTitle(), box->standardButtons(), box->icon()};
        box->button(QMessageBox::Cancel)->click();
    });
    reports.Window()->findChild<QAction*>(QStringLiteral("Print"))->trigger();

    QVERIFY(seen.has_value());
    QCOMPARE(seen->text, QStringLiteral("Do you want to print?"));
    QCOMPARE(seen->title, QStringLiteral("Printing..."));
    QCOMPARE(seen->buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QVERIFY(printer.pages.empty());
}

void ReportWindowTest::reportIsActiveAgainAfterAFailedPrint() {
    QWidget main;  // the main window, which the desktop would rather give the focus to
    main.show();
    QtMessageBox messages;
    PageRecorder printer;
    printer.failure = QStringLiteral("The printer \u201CDesk\u201D is not available: it is stopped.");
    ReportKeeper reports(messages, printer);
    reports.Show();
    reports.Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(reports.Window()));

    // The question, then the failure: OK to each, as they come.
    QStringList seen;
    // A repeating timer, because two boxes have to be answered one after the other while the
    // single trigger call below is still running.
    QTimer answer;
    answer.setTimerType(Qt::PreciseTimer);
    connect(&answer, &QTimer::timeout, &answer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        seen.append(box->text());
        // Activating the other window just before the box closes leaves the report without the
        // focus, so the last check passes only if the report takes it back.
        main.activateWindow();  // as a desktop may, when the box goes
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(10);
    reports.Window()->findChild<QAction*>(QStringLiteral("Print"))->trigger();
    answer.stop();

    QCOMPARE(seen, (QStringList{QStringLiteral("Do you want to print?"), printer.failure}));
    // Activation takes effect through the event loop, so the result is waited for and not read at
    // once.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(reports.Window()));
}

void ReportWindowTest::savePdfWritesThePrintersPage_data() {
    QTest::addColumn<bool>("printedBefore");  // the background is then the active border's
    QTest::addColumn<bool>("cancel");
    QTest::newRow("saved") << false << false;
    QTest::newRow("saved after a print") << true << false;
    QTest::newRow("dialog cancelled") << false << true;
}

void ReportWindowTest::savePdfWritesThePrintersPage() {
    QFETCH(bool, printedBefore);
    QFETCH(bool, cancel);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    rig.Tick("x");
    rig.RunToTimeUp();
    rig.reports.Show();
    // A print leaves the window in the active border's colour. Saving must then give back that
    // colour and not the one the window opened with, so `before` is read only after this step.
    if (printedBefore) rig.Action("Print")->trigger();
    const QColor before = rig.Background();
    const std::size_t messagesBefore = rig.messages.Shown().size();

    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    const FileDialogAnswer answer(cancel ? QString() : path);
    rig.Action("savePdf")->trigger();

    // Today's name in the Documents folder.
    const QFileInfo suggestion(answer.suggested);
    // The suggestion is noted before the dialog is answered, so the name and folder are checked in
    // the cancelled case too.
    QCOMPARE(suggestion.fileName(),
             QStringLiteral("drill-report-%1.pdf").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    QCOMPARE(suggestion.absolutePath(), QDir(DocumentsFolder()).absolutePath());
    QCOMPARE(rig.messages.Shown().size(), messagesBefore);
    // Saving goes through SavePdf() alone: the only page in `pages` may be the one from the
    // earlier print.
    QVERIFY(rig.printer.pages.size() == (printedBefore ? 1U : 0U));
    if (cancel) {
        QVERIFY(rig.printer.saved.empty());
        QVERIFY(!QFile::exists(path));
    } else {
        // The printer's page: no toolbar, on white; the window looks as before afterwards.
        QCOMPARE(rig.printer.saved.size(), 1U);
        QVERIFY(!rig.printer.saved[0].ToolbarVisible);
        QCOMPARE(rig.printer.saved[0].Background, QColor(Qt::white));
        QVERIFY(IsPdfWithEmbeddedFonts(path));
    }
    QVERIFY(rig.Toolbar()->isVisible());
    QCOMPARE(rig.Background(), before);
    CHECK_COLUMNS(rig);
}

void ReportWindowTest::savePdfFailureIsToldAndLosesNothing_data() {
    QTest::addColumn<QString>("target");  // in a fresh folder, where "plain" is a file
    QTest::newRow("no such folder") << "missing/report.pdf";
    QTest::newRow("a file in the folder's place") << "plain/report.pdf";
    QTest::newRow("a folder nobody may write in, root included") << "/proc/report.pdf";
}

void ReportWindowTest::savePdfFailureIsToldAndLosesNothing() {
    QFETCH(QString, target);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // An empty file that takes the folder's place in the second case, where the target is
    // "plain/report.pdf". It exists in every case, so the listing at the end is the same for all
    // three.
    QFile plain(folder.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A target with a leading slash is used as it stands; the others are placed in the fresh
    // folder, so "missing/report.pdf" lies in a subfolder that does not exist.
    const QString path = target.startsWith(QLatin1Char('/')) ? target : folder.filePath(target);
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    rig.RunToTimeUp();
    rig.reports.Show();
    const std::size_t before = rig.messages.Shown().size();
    const FileDialogAnswer answer(path);
    rig.Action("savePdf")->trigger();

    // One recorded page shows that the save was attempted and failed in the writing, not that it
    // was given up before.
    QCOMPARE(rig.printer.saved.size(), 1U);
    QCOMPARE(rig.messages.Shown().size(), before + 1);
    const QString message = QString::fromStdString(rig.messages.Shown().back().Text);
    QVERIFY2(message.startsWith(QStringLiteral("The report could not be saved as \u201C%1\u201D.").arg(path)),
             qPrintable(message));
    QVERIFY(!QFileInfo(path).isFile());
    // Nothing half written is left beside it either.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("plain")});
    QVERIFY(rig.Toolbar()->isVisible());
    CHECK_COLUMNS(rig);
    QVERIFY(rig.Window()->isVisible());
}

void ReportWindowTest::failedPrintOffersSavePdf_data() {
    QTest::addColumn<bool>("choose");  // Save as PDF, or OK
    QTest::newRow("Save as PDF") << true;
    QTest::newRow("OK") << false;
}

void ReportWindowTest::failedPrintOffersSavePdf() {
    QFETCH(bool, choose);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Rig rig;
    rig.NewGame();
    rig.TickRight();
    rig.reports.Show();
    rig.printer.failure = QStringLiteral("No printer is installed, so the report cannot be printed.");
    // The answers are used in order: OK to the question whether to print, then the choice offered
    // with the failure.
    rig.messages.Answer({MessageAnswer::Ok, choose ? MessageAnswer::SavePdf : MessageAnswer::Ok});
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    // Should a dialog open after OK, it is cancelled, and the check below sees that it opened.
    const FileDialogAnswer answer(choose ? path : QString());
    rig.Action("Print")->trigger();

    QCOMPARE(rig.messages.Shown().size(), 2U);
    QVERIFY(rig.messages.Shown()[1].Buttons == MessageButtons::OkSavePdf);
    // The dialog's suggestion is empty only if no dialog opened, so this checks both directions:
    // Save as PDF opens it, and plain OK does not.
    QCOMPARE(answer.suggested.isEmpty(), !choose);
    QCOMPARE(rig.printer.saved.size(), choose ? 1U : 0U);
    QCOMPARE(QFile::exists(path), choose);
    if (choose) QVERIFY(IsPdfWithEmbeddedFonts(path));
    QVERIFY(rig.Toolbar()->isVisible());
    // The failed print has already set this colour before the save begins, and the save puts back
    // what it found, so both choices end with the same background.
    QCOMPARE(rig.Background(), DesignColour(kSystemActiveBorder));
    CHECK_COLUMNS(rig);
}

// Supplies main() with a QApplication, which the widgets need. The generated .moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
