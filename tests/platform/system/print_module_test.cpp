// The printing module as the program loads it at the first Print: a module that is missing, cut
// short or no library gets the learner a message instead of a crash or a silent nothing, and the
// real module prints, its own messages included.
#include "print_module.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using namespace tabulox;

namespace {

const QString kModuleMissing = QStringLiteral(
    "A part of the program that printing needs is missing, so the report cannot be printed. "
    "Reinstall the program and try again.");
const QString kSaveModuleMissing = QStringLiteral(
    "A part of the program that saving the report needs is missing, so the report cannot be saved. "
    "Reinstall the program and try again.");
const QString kBesideTheProgram = QStringLiteral(TABULOX_MODULE_DIR "/tabulox-print.so");

}  // namespace

class PrintModuleTest : public QObject {
    Q_OBJECT

private slots:
    void unusableModuleIsReported_data();
    void unusableModuleIsReported();
    void moduleBesideTheProgramPrints();
    void moduleBesideTheProgramSavesPdf();
};

void PrintModuleTest::unusableModuleIsReported_data() {
    QFile real(kBesideTheProgram);
    QVERIFY(real.open(QIODevice::ReadOnly));
    QTest::addColumn<QByteArray>("content");  // of the file in the module's place, none if empty
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a library") << QByteArray("not a library\n");
    // An interrupted copy: the loader would map the missing part and die of it at the first touch.
    QTest::newRow("cut short") << real.read(4096);
}

void PrintModuleTest::unusableModuleIsReported() {
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QString::fromLatin1(PrintModule::kFileName));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    PrintModule printer{ModuleFile(path)};
    QWidget client;
    client.resize(50, 50);
    QCOMPARE(printer.Print(client, QStringLiteral("Report")), kModuleMissing);
    // Asked again at the next Print, with the same answer.
    QCOMPARE(printer.Print(client, QStringLiteral("Report")), kModuleMissing);
    QCOMPARE(printer.SavePdf(client, QStringLiteral("Report"), folder.filePath(QStringLiteral("r.pdf"))),
             kSaveModuleMissing);
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("r.pdf"))));
}

// ctest points CUPS at a print server that does not exist: the module's own printer answers
// that it cannot print (no printer, or a default from the user's settings that no server knows),
// so the module was loaded and asked.
void PrintModuleTest::moduleBesideTheProgramPrints() {
    PrintModule printer{ModuleFile(kBesideTheProgram)};
    QWidget client;
    client.resize(50, 50);
    const QString message = printer.Print(client, QStringLiteral("Report"));
    QVERIFY2(message.startsWith(QStringLiteral("No printer is installed")) ||
                 message.startsWith(QStringLiteral("The printer \u201C")),
             qPrintable(message));
}

// Without asking any print server: ctest's points nowhere.
void PrintModuleTest::moduleBesideTheProgramSavesPdf() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    PrintModule printer{ModuleFile(kBesideTheProgram)};
    QWidget client;
    client.resize(50, 50);
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    QCOMPARE(printer.SavePdf(client, QStringLiteral("Report"), path), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
}

QTEST_MAIN(PrintModuleTest)
#include "print_module_test.moc"
