// Printing the report on the machine's real printing system. Run by tools/ci.d/30-printing.sh
// (ctest -C printing), which names the setup it made in TABULOX_PRINTER_EXPECTED: "pdf" after
// making a PDF printer the default, "nodefault" where printers are installed but none is the
// default, "none" where there is no printer, "rejecting" and "stopped" where the default printer
// turns jobs away or is halted, and "pdf-dark" for a whole drill's report printed from the
// desktop's dark theme; it then reads the page that came out. Each case runs on its own setup;
// a run with no setup named, or one not among these, fails, as it would test nothing. It prints
// as the program does, through the printing module in the program's folder.
#include "report_window.h"

#include "design_colour.h"
#include "fake_message_box.h"
#include "fonts.h"
#include "journal.h"
#include "print_module.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <iterator>
#include <string>

using namespace tabulox;
using namespace tabulox::test;

namespace {

// The rows and score the printing check looks for on the page.
const ReportRow kRows[] = {
    {"6*7", "42", "42", "Correct"},
    {"11*12", "132", "999", "Incorrect"},
    {"8*4", "32", "23", "Incorrect"},
};
constexpr const char* kScore = "33";

const char* const kSetups[] = {"pdf", "pdf-dark", "nodefault", "none", "rejecting", "stopped"};

QString Setup() { return qEnvironmentVariable("TABULOX_PRINTER_EXPECTED"); }

// Runs the case only on the printing setup it is made for.
bool Expecting(const char* setup) { return Setup() == QLatin1String(setup); }

// The report window as the program wires it, printing through the printing module beside it.
struct Printing {
    // The known rows and score, then Print, answered OK.
    void FillAndPrint() {
        for (const ReportRow& row : kRows) reports.AppendRow(row);
        reports.SetScore(kScore);
        Print();
    }
    void Print() {
        reports.Show();
        reports.Window()->findChild<QAction*>(QStringLiteral("Print"))->trigger();
    }
    // The message that followed the print question, if one did.
    std::string Failure() const { return messages.Shown().size() > 1 ? messages.Shown()[1].Text : std::string(); }

    Journal journal;
    FakeMessageBox messages{journal};
    PrintModule printer{ModuleFile(QStringLiteral(TABULOX_MODULE_DIR "/tabulox-print.so"))};
    ReportKeeper reports{messages, printer};
};

void CheckRestored(Report1& window) {
    QVERIFY(window.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->isVisible());
    QCOMPARE(window.ClientArea()->palette().color(QPalette::Window), DesignColour(kSystemActiveBorder));
    QCOMPARE(ColumnText(*window.findChild<QPlainTextEdit*>(QStringLiteral("Text2"))),
             QStringLiteral("42\r\n132\r\n32\r\n"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblscore"))->text(), QString::fromLatin1(kScore));
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printsKnownReport();
    void printsAWholeDrillFromADarkTheme();
    void reportsMissingPrinter();
    void reportsUnavailablePrinter();
};

void PrintTest::initTestCase() {
    const bool known =
        std::any_of(std::begin(kSetups), std::end(kSetups), [](const char* setup) { return Expecting(setup); });
    QVERIFY2(known, qPrintable(QStringLiteral("TABULOX_PRINTER_EXPECTED is \"%1\", not a printing setup that "
                                              "tools/ci.d/30-printing.sh makes")
                                   .arg(Setup())));
    InstallFontSubstitutes();
}

void PrintTest::printsKnownReport() {
    if (!Expecting("pdf")) QSKIP("for a machine with a PDF printer as the default, set up by tools/ci.d");
    QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "needs a default printer");
    Printing printing;
    printing.FillAndPrint();
    // The question, and no failure after it.
    QVERIFY2(printing.messages.Shown().size() == 1U, printing.Failure().c_str());
    CheckRestored(*printing.reports.Window());
}

// Row k of 32: k*7, its product, and every fourth answer wrong; the check reads them back.
void PrintTest::printsAWholeDrillFromADarkTheme() {
    if (!Expecting("pdf-dark")) QSKIP("for a PDF printer and a dark desktop theme, set up by tools/ci.d");
    QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "needs a default printer");
    const QColor window = QApplication::palette().color(QPalette::Window);
    QVERIFY2(window.lightness() < 96, qPrintable(QStringLiteral("needs a dark theme, not ") + window.name()));
    Printing printing;
    int right = 0;
    for (int k = 1; k <= 32; ++k) {
        const std::string product = std::to_string(7 * k);
        const bool correct = k % 4 != 0;
        right += correct ? 1 : 0;
        printing.reports.AppendRow(
            {std::to_string(k) + "*7", product, correct ? product : "1", correct ? "Correct" : "Incorrect"});
    }
    printing.reports.SetScore(std::to_string(100 * right / 32));
    printing.Print();
    QVERIFY2(printing.messages.Shown().size() == 1U, printing.Failure().c_str());
}

void PrintTest::reportsMissingPrinter() {
    const bool noDefault = Expecting("nodefault");
    if (!noDefault && !Expecting("none")) QSKIP("for a machine without a default printer, set up by tools/ci.d");
    QVERIFY2(QPrinterInfo::defaultPrinter().isNull(), "needs a machine without a default printer");
    Printing printing;
    printing.FillAndPrint();
    QCOMPARE(printing.messages.Shown().size(), 2U);
    const std::string text = printing.Failure();
    QVERIFY2(text.starts_with(noDefault ? "No default printer is chosen" : "No printer is installed"), text.c_str());
    // A home without a printer can have the page as a file instead.
    QVERIFY(printing.messages.Shown()[1].Buttons == MessageButtons::OkSavePdf);
    CheckRestored(*printing.reports.Window());
}

void PrintTest::reportsUnavailablePrinter() {
    const bool rejecting = Expecting("rejecting");
    if (!rejecting && !Expecting("stopped"))
        QSKIP("for a default printer that turns jobs away or is stopped, set up by tools/ci.d");
    QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "needs a default printer");
    Printing printing;
    printing.FillAndPrint();

    QCOMPARE(printing.messages.Shown().size(), 2U);
    const QString text = QString::fromStdString(printing.Failure());
    const QString expected =
        QStringLiteral("The printer \u201C%1\u201D is not available: %2.")
            .arg(QPrinterInfo::defaultPrinter().printerName(),
                 rejecting ? QStringLiteral("it does not accept jobs at the moment") : QStringLiteral("it is stopped"));
    QVERIFY2(text.startsWith(expected), qPrintable(text));
    CheckRestored(*printing.reports.Window());
}

QTEST_MAIN(PrintTest)
#include "print_test.moc"
