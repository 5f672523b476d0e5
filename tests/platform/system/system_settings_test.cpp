/*
 * Checks in which folders the system's settings are looked for and which file gives a key its
 * value. Most tests write settings files under a temporary folder, pass those folders to
 * SystemSettings with the most important first, and compare what Value returns: a list of texts,
 * or nullopt when no folder sets the key. Another derives the folder list from XDG_CONFIG_DIRS
 * instead.
 */
#include "system_settings.h"

#include "environment_variable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <ostream>

// Texts in a failure as texts, not as their bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tabulox {
namespace {

using test::EnvironmentVariable;

// Configuration folders of the test's own, each with or without a settings file.
class Folders {
public:
    Folders() { EXPECT_TRUE(dir_.isValid()); }
    QString Folder(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QString File(const char* name) const { return Folder(name) + QLatin1Char('/') + SystemSettings::kFileName; }
    void Write(const char* name, const QByteArray& text) const {
        // Folder and File only build paths, so a folder never written to does not exist, which is
        // what the one named none relies on. The tabulox part made here has to match kFileName.
        QDir().mkpath(Folder(name) + QStringLiteral("/tabulox"));
        QFile file(File(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

private:
    QTemporaryDir dir_;
};

TEST(SystemSettings, FindsTheSystemFoldersAsTheBaseDirectoryRulesSay) {
    const EnvironmentVariable saved("XDG_CONFIG_DIRS");
    // Relative and empty entries are dropped and a trailing slash is cut, so the third row keeps
    // two of its four entries. When nothing is left, as in the last row, the default applies.
    const struct {
        std::optional<QByteArray> Value;
        QStringList Expected;
    } cases[] = {
        {std::nullopt, {"/etc/xdg"}},
        {QByteArray(""), {"/etc/xdg"}},
        {QByteArray("/opt/site/xdg:relative/xdg::/etc/xdg/"), {"/opt/site/xdg", "/etc/xdg"}},
        {QByteArray("relative:also/relative"), {"/etc/xdg"}},
    };
    for (const auto& c : cases) {
        if (c.Value) {
            qputenv("XDG_CONFIG_DIRS", *c.Value);
        } else {
            qunsetenv("XDG_CONFIG_DIRS");
        }
        EXPECT_EQ(SystemSettings::SystemFolders(), c.Expected) << (c.Value ? c.Value->constData() : "(unset)");
    }
}

// The search goes down the list until a file gives the key a value: none has no file, first lacks
// the key, blank leaves it empty, and second answers ahead of third.
TEST(SystemSettings, TheMostImportantFolderThatSetsTheKeyWins) {
    const Folders folders;
    folders.Write("first", "[General]\nOther=x\n");
    folders.Write("blank", "[General]\nSystemInfoTool=\n");
    folders.Write("second", "[General]\nSystemInfoTool=/usr/bin/second\n");
    folders.Write("third", "[General]\nSystemInfoTool=/usr/bin/third\n");
    const QStringList all{folders.Folder("none"), folders.Folder("first"), folders.Folder("blank"),
                          folders.Folder("second"), folders.Folder("third")};
    const SystemSettings settings(all);
    EXPECT_EQ(settings.Value(QStringLiteral("SystemInfoTool")), QStringList{"/usr/bin/second"});
    EXPECT_EQ(settings.Value(QStringLiteral("Missing")), std::nullopt);
    // Only none, first and blank are left, so an empty value counts as not set rather than as an
    // empty list.
    EXPECT_EQ(SystemSettings(all.mid(0, 3)).Value(QStringLiteral("SystemInfoTool")), std::nullopt);
    EXPECT_EQ(SystemSettings(QStringList()).Value(QStringLiteral("SystemInfoTool")), std::nullopt);
}

TEST(SystemSettings, ReadsAProgramAndItsArgumentsAsAListAfreshAtEveryCall) {
    const Folders folders;
    // Made before any file exists and kept for every row, so each answer has to come from the file
    // as it is at that call.
    const SystemSettings settings({folders.Folder("etc")});
    const struct {
        QByteArray Text;
        std::optional<QStringList> Expected;
    } cases[] = {
        {"SystemInfoTool=/usr/bin/hardinfo\n", QStringList{"/usr/bin/hardinfo"}},
        {"[General]\nSystemInfoTool=/usr/bin/tool, --page, about\n", QStringList{"/usr/bin/tool", "--page", "about"}},
        {"[General]\nSystemInfoTool=\"/opt/My Tools/info\", \"a, b\"\n", QStringList{"/opt/My Tools/info", "a, b"}},
        // A key of another group is not the setting.
        {"[About]\nSystemInfoTool=/usr/bin/hardinfo\n", std::nullopt},
        {"[General]\nSystemInfoTool= \n", std::nullopt},
        {"not a settings file at all\n\x01\x02", std::nullopt},
    };
    // Qt tells an edit by the file's time and size, and these edits come within a millisecond.
    QDateTime edited = QDateTime::currentDateTimeUtc().addDays(-1);
    for (const auto& c : cases) {
        folders.Write("etc", c.Text);
        edited = edited.addSecs(1);
        QFile file(folders.File("etc"));
        // The time is set after Write has closed the file, as writing would change it again;
        // ReadWrite keeps the text, which WriteOnly alone would cut.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(edited, QFileDevice::FileModificationTime));
        file.close();
        EXPECT_EQ(settings.Value(QStringLiteral("SystemInfoTool")), c.Expected) << c.Text.constData();
    }
}

TEST(SystemSettings, SomethingThatIsNotAFileIsPassedOverWithoutWaitingOnIt) {
    const Folders folders;
    folders.Write("good", "[General]\nSystemInfoTool=/usr/bin/good\n");
    QDir().mkpath(folders.File("folder"));
    QDir().mkpath(folders.Folder("fifo") + QStringLiteral("/tabulox"));
    // Opened, a pipe without a writer would wait for one for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folders.File("fifo")).constData(), 0600), 0);
    // The usable file comes last, so both others have to be passed to reach it.
    const SystemSettings settings({folders.Folder("folder"), folders.Folder("fifo"), folders.Folder("good")});
    EXPECT_EQ(settings.Value(QStringLiteral("SystemInfoTool")), QStringList{"/usr/bin/good"});
}

}  // namespace
}  // namespace tabulox
