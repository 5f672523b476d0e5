// Loading the program's modules from a copy that may be cut short, as an interrupted copy or
// install or a full disk leaves it: such a copy is no module (the loader would map the missing
// part, and the first touch of it would end the program with SIGBUS), while a whole one loads.
#include "module_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>

#include <elf.h>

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

QTEST_MAIN(ModuleFileTest)
#include "module_file_test.moc"
