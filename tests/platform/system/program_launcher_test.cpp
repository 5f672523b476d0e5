#include "program_launcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace tabulox {
namespace {

// What the fixture wrote, once it has: the path it was started by, then its arguments; empty
// when it has not within a few seconds.
QStringList WaitForMarker(const QString& marker) {
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(marker) && waited.elapsed() < 10'000) QThread::msleep(10);
    QFile file(marker);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class StartProgramTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        marker_ = dir_.filePath(QStringLiteral("marker"));
        qputenv("TABULOX_LAUNCH_MARKER", QFile::encodeName(marker_));
    }
    void TearDown() override { qunsetenv("TABULOX_LAUNCH_MARKER"); }

    QTemporaryDir dir_;
    QString marker_;
};

TEST_F(StartProgramTest, StartsTheProgramByItsPathAndDoesNotWaitForIt) {
    // A path and arguments with spaces and a shell's signs, started directly: a shell would split
    // them, or run what follows the ';'.
    const QString program = dir_.filePath(QStringLiteral("sys info"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TABULOX_LAUNCH_FIXTURE), program));
    const QString touched = dir_.filePath(QStringLiteral("touched"));
    const QStringList arguments{QStringLiteral("info-overview"), QStringLiteral("a b"),
                                QStringLiteral("$HOME; touch ") + touched};
    ASSERT_TRUE(StartProgram(program, arguments));
    EXPECT_EQ(WaitForMarker(marker_), QStringList{program} + arguments);
    EXPECT_FALSE(QFileInfo::exists(touched));
}

TEST_F(StartProgramTest, FailsForAnythingThatIsNotAProgram) {
    const QString plain = dir_.filePath(QStringLiteral("plain"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a program\n");
    file.close();

    for (const QString& path : {QString(), dir_.filePath(QStringLiteral("missing")), dir_.path(), plain}) {
        EXPECT_FALSE(StartProgram(path)) << path.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(marker_));
}

}  // namespace
}  // namespace tabulox
