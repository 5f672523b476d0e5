// The printing module as the program loads it at the first Print: a module that is missing or
// no library gets the learner a message instead of a crash or a silent nothing, and the real
// module prints, its own messages included.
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

}  // namespace

class PrintModuleTest : public QObject {
    Q_OBJECT

private slots:
    void unusableModuleIsReported_data();
    void unusableModuleIsReported();
    void moduleBesideTheProgramPrints();
};

void PrintModuleTest::unusableModuleIsReported_data() {
    QTest::addColumn<QByteArray>("content");  // of the file in the module's place, none if empty
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a library") << QByteArray("not a library\n");
}

void PrintModuleTest::unusableModuleIsReported() {
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!content.isEmpty()) {
        QFile file(folder.filePath(QString::fromLatin1(PrintModule::kFileName)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    PrintModule printer(folder.path());
    QWidget client;
    client.resize(50, 50);
    QCOMPARE(printer.Print(client, QStringLiteral("Report")), kModuleMissing);
    // Asked again at the next Print, with the same answer.
    QCOMPARE(printer.Print(client, QStringLiteral("Report")), kModuleMissing);
}

// ctest points CUPS at a print server that does not exist: the module's own printer answers
// that it cannot print (no printer, or a default from the user's settings that no server knows),
// so the module was loaded and asked.
void PrintModuleTest::moduleBesideTheProgramPrints() {
    PrintModule printer(QStringLiteral(TABULOX_APP_DIR));
    QWidget client;
    client.resize(50, 50);
    const QString message = printer.Print(client, QStringLiteral("Report"));
    QVERIFY2(message.startsWith(QStringLiteral("No printer is installed")) ||
                 message.startsWith(QStringLiteral("The printer \u201C")),
             qPrintable(message));
}

QTEST_MAIN(PrintModuleTest)
#include "print_module_test.moc"
