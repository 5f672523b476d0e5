// Loading the program's modules from a copy that may be cut short, as an interrupted copy or
// install or a full disk leaves it: such a copy is no module (the loader would map the missing
// part, and the first touch of it would end the program with SIGBUS), while a whole one loads.
// And what is no regular file in a module's place (a FIFO, a folder, a device) is no module, found
// so at once: a FIFO opened as a file waits for a writer, and would hold the window for good.
#include "module_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tabulox;

namespace {

struct Module {
    const char* File;
    const char* Entry;
};
const Module kModules[] = {{"tabulox-audio.so", "tabulox_make_audio_backend"},
                           {"tabulox-synth.so", "tabulox_make_synthesizer"},
                           {"tabulox-print.so", "tabulox_make_window_printer"}};

// Where the last segment the loader maps ends in the file.
qsizetype EndOfLoadedSegments(const QByteArray& image) {
    Elf64_Ehdr header;
    std::memcpy(&header, image.constData(), sizeof header);
    qsizetype end = 0;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, image.constData() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD) end = std::max(end, qsizetype(segment.p_offset + segment.p_filesz));
    }
    return end;
}

}  // namespace

class ModuleFileTest : public QObject {
    Q_OBJECT

private slots:
    void aCopyLoadsOnlyWhenWhole_data();
    void aCopyLoadsOnlyWhenWhole();
    void aMissingFileIsNoModule();
    void noRegularFileIsAModuleAndNoneIsWaitedFor_data();
    void noRegularFileIsAModuleAndNoneIsWaitedFor();
};

void ModuleFileTest::aCopyLoadsOnlyWhenWhole_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    for (const Module& module : kModules) {
        QFile real(QStringLiteral(TABULOX_MODULE_DIR "/") + QLatin1String(module.File));
        QVERIFY2(real.open(QIODevice::ReadOnly), qPrintable(real.fileName()));
        const QByteArray image = real.readAll();
        const qsizetype segmentsEnd = EndOfLoadedSegments(image);
        QVERIFY(segmentsEnd > 4096 && segmentsEnd <= image.size());
        const struct {
            const char* Name;
            qsizetype Size;
            bool Loads;
        } cuts[] = {
            {"whole", image.size(), true},
            // The section headers at the end are not loaded: without them it still loads.
            {"to the end of its last loaded segment", segmentsEnd, true},
            {"one byte short of its last loaded segment", segmentsEnd - 1, false},
            {"to half its loaded segments", segmentsEnd / 2, false},
            {"to 4 KiB", 4096, false},
            {"within its program headers", qsizetype(sizeof(Elf64_Ehdr) + 20), false},
            {"within its file header", 20, false},
            {"to nothing", 0, false},
        };
        for (const auto& cut : cuts)
            QTest::addRow("%s %s", module.File, cut.Name)
                << QString::fromLatin1(module.File) << QByteArray(module.Entry) << image.left(cut.Size) << cut.Loads;
    }
}

void ModuleFileTest::aCopyLoadsOnlyWhenWhole() {
    QFETCH(QString, file);
    QFETCH(QByteArray, entry);
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile copy(folder.filePath(file));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    QCOMPARE(copy.write(content), content.size());
    copy.close();

    const ModuleFile module(copy.fileName());
    QCOMPARE(module.Entry(entry.constData()) != nullptr, loads);
    // Asked again, the same answer: a copy cut short stays refused, a loaded one stays loaded.
    QCOMPARE(module.Entry(entry.constData()) != nullptr, loads);
}

void ModuleFileTest::aMissingFileIsNoModule() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const ModuleFile module(folder.filePath(QStringLiteral("tabulox-print.so")));
    QVERIFY(module.Entry("tabulox_make_window_printer") == nullptr);
    // A file that is whole but not the module asked for: a library without that entry.
    const ModuleFile other(QStringLiteral(TABULOX_MODULE_DIR "/tabulox-print.so"));
    QVERIFY(other.Entry("tabulox_make_audio_backend") == nullptr);
}

void ModuleFileTest::noRegularFileIsAModuleAndNoneIsWaitedFor_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"fifo", "folder", "/dev/zero", "/dev/null"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void ModuleFileTest::noRegularFileIsAModuleAndNoneIsWaitedFor() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("tabulox-print.so"));
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else {
        QVERIFY(QFile::link(kind, path));
    }
    const ModuleFile module(path);
    auto entry = std::async(std::launch::async, [&module] { return module.Entry("tabulox_make_window_printer"); });
    // Bounded, so that a fault fails here instead of hanging the test; a reader still waiting on
    // the FIFO is let go by opening its other end.
    const bool answered = entry.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) {
        const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    QVERIFY(entry.get() == nullptr);
    QVERIFY2(answered, "still opening after 10 s");
}

QTEST_MAIN(ModuleFileTest)
#include "module_file_test.moc"
