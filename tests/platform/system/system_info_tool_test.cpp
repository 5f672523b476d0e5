/*
 * Checks which program is started to show system information, either the tool that fits the
 * desktop or one named in a setting, and how a session is read from the environment. The look-up
 * tests build a temporary tree of program and data folders, put small scripts and entries in it
 * and pass the tree's paths in a DesktopSession. Results are compared as whole ProgramCall values,
 * with nullopt for nothing to start. Two tests change state of the whole process: the working
 * folder in one, environment variables in the other.
 */
#include "system_info_tool.h"

#include "environment_variable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <initializer_list>
#include <optional>
#include <ostream>

namespace tabulox {

// GoogleTest finds this overload through the namespace of its argument, so it stands in tabulox
// and not in the unnamed namespace below.
void PrintTo(const ProgramCall& call, std::ostream* out) {
    *out << call.Program.toStdString();
    for (const QString& argument : call.Arguments) *out << " [" << argument.toStdString() << "]";
}

namespace {

// A machine of the test's own: program folders and a data folder, into which each test puts the
// tools and desktop entries it wants installed.
class FakeMachine {
public:
    FakeMachine() {
        EXPECT_TRUE(dir_.isValid());
        for (const char* folder : {"bin", "usr/bin", "share/applications", "cwd"}) QDir().mkpath(Path(folder));
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Path(const char* name) const { return Path(QString::fromLatin1(name)); }

    // A small script that would run; mode 0644 makes one that may not be run.
    QString Install(const QString& relative, QFile::Permissions permissions = Executable) const {
        const QString path = Path(relative);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        EXPECT_TRUE(file.setPermissions(permissions));
        return path;
    }
    // An entry gets the script text too, so the tests cover its name and place and not its
    // content.
    void AddEntry(const char* name) const { Install(QStringLiteral("share/applications/") + QLatin1String(name)); }

    // The session names share, while entries lie in share/applications: the look-up adds that last
    // part itself.
    DesktopSession Session(const QString& desktop) const {
        return {desktop, Path("bin") + QLatin1Char(':') + Path("usr/bin"), {Path("share")}};
    }

    static constexpr QFile::Permissions Executable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    static constexpr QFile::Permissions NotExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;

private:
    QTemporaryDir dir_;
};

// The lists do not own their elements. Copies of a row stay valid because kDesktopCases and the
// arrays behind its lists last as long as the program; a row built inside a function would leave
// its copies dangling.
struct DesktopCase {
    const char* Name;
    const char* Desktop;  // XDG_CURRENT_DESKTOP
    std::initializer_list<const char*> Tools;
    std::initializer_list<const char*> Entries;
    const char* Expected;  // the tool started, or nullptr for none
    // Compared in order; not looked at when Expected is nullptr.
    std::initializer_list<const char*> Arguments;
};

void PrintTo(const DesktopCase& c, std::ostream* out) { *out << c.Name; }

const char* const kAll[] = {"gnome-control-center", "kinfocenter", "xfce4-about", "hardinfo"};

// The rows fix the order of choice: the tool of the first named desktop that has one installed,
// then hardinfo, then nothing. For X-Mine:GNOME:KDE with kinfocenter alone, the first two names
// yield nothing and KDE's tool is taken. Another desktop's tool is no substitute, so GNOME with
// kinfocenter and xfce4-about gives nullopt. For gnome-control-center, an installed
// gnome-system-panel.desktop selects the arguments system and about, even beside the other entry;
// otherwise the argument is info-overview.
const DesktopCase kDesktopCases[] = {
    {"GnomeSettingsWithItsOwnPanel",
     "GNOME",
     {"gnome-control-center", "hardinfo"},
     {"gnome-info-overview-panel.desktop"},
     "gnome-control-center",
     {"info-overview"}},
    {"GnomeSettingsWhereAboutIsInTheSystemPanel",
     "ubuntu:GNOME",
     {"gnome-control-center"},
     {"gnome-system-panel.desktop", "gnome-info-overview-panel.desktop"},
     "gnome-control-center",
     {"system", "about"}},
    {"GnomeSettingsWithoutEntriesTakesThisSystemsPanel",
     "GNOME",
     {"gnome-control-center"},
     {},
     "gnome-control-center",
     {"info-overview"}},
    {"UnityUsesGnomeSettings", "Unity", {"gnome-control-center"}, {}, "gnome-control-center", {"info-overview"}},
    {"GnomeWithoutSettingsTakesTheGeneralTool", "GNOME", {"hardinfo", "kinfocenter"}, {}, "hardinfo", {}},
    {"GnomeWithAnotherDesktopsToolOnly", "GNOME", {"kinfocenter", "xfce4-about"}, {}, nullptr, {}},
    {"Kde", "KDE", {"kinfocenter", "hardinfo", "gnome-control-center"}, {}, "kinfocenter", {}},
    {"KdeWithNothing", "KDE", {}, {}, nullptr, {}},
    {"KdeWithoutInfoCenter", "KDE", {"hardinfo"}, {}, "hardinfo", {}},
    {"Xfce", "XFCE", {"xfce4-about", "hardinfo"}, {}, "xfce4-about", {}},
    {"NamesIgnoreCase", "kde", {"kinfocenter"}, {}, "kinfocenter", {}},
    {"TheFirstDesktopWithAToolInstalled", "X-Mine:GNOME:KDE", {"kinfocenter"}, {}, "kinfocenter", {}},
    {"BareSessionTakesTheGeneralTool", "", {"gnome-control-center", "kinfocenter", "hardinfo"}, {}, "hardinfo", {}},
    {"BareSessionWithDesktopToolsOnly", "", {"gnome-control-center", "kinfocenter", "xfce4-about"}, {}, nullptr, {}},
    {"UnknownDesktop", "X-Cinnamon", {"hardinfo"}, {}, "hardinfo", {}},
    {"UnknownDesktopWithNothing", "X-Cinnamon", {}, {}, nullptr, {}},
};

class FindsTheDesktopsTool : public testing::TestWithParam<DesktopCase> {};

TEST_P(FindsTheDesktopsTool, OnThisSession) {
    const DesktopCase& c = GetParam();
    const FakeMachine machine;
    for (const char* tool : c.Tools) machine.Install(QStringLiteral("usr/bin/") + QLatin1String(tool));
    for (const char* entry : c.Entries) machine.AddEntry(entry);

    const std::optional<ProgramCall> found = FindSystemInfoTool(machine.Session(QString::fromLatin1(c.Desktop)));
    if (c.Expected == nullptr) {
        EXPECT_EQ(found, std::nullopt);
        return;
    }
    ProgramCall expected{machine.Path(QStringLiteral("usr/bin/") + QLatin1String(c.Expected)), {}};
    for (const char* argument : c.Arguments) expected.Arguments.append(QLatin1String(argument));
    EXPECT_EQ(found, expected);
}

// The row names become parts of test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Desktops, FindsTheDesktopsTool, testing::ValuesIn(kDesktopCases),
                         [](const testing::TestParamInfo<DesktopCase>& row) { return row.param.Name; });

TEST(FindSystemInfoTool, TakesOnlyRunnableFilesFromAbsoluteFoldersOfThePathInTheirOrder) {
    const FakeMachine machine;
    // In the first folder: a folder and a file that may not be run, both under the tool's name.
    QDir().mkpath(machine.Path("bin/kinfocenter"));
    machine.Install(QStringLiteral("bin/hardinfo"), FakeMachine::NotExecutable);
    // The working folder holds every tool, which an empty or relative PATH entry would reach.
    for (const char* tool : kAll) machine.Install(QStringLiteral("cwd/") + QLatin1String(tool));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(machine.Path("cwd")));
    DesktopSession session = machine.Session(QStringLiteral("KDE"));
    // The list now has an empty entry at each end and two relative ones, with those at the front
    // ahead of the absolute folders.
    session.Path = QStringLiteral(":.:cwd:") + session.Path + QLatin1Char(':');
    // The bin folder holds both names, kinfocenter as a folder and hardinfo without execute
    // permission, so neither counts.
    EXPECT_EQ(FindSystemInfoTool(session), std::nullopt);

    machine.Install(QStringLiteral("usr/bin/hardinfo"));
    // The same session is asked again after each install, so an answer kept from an earlier call
    // would fail.
    EXPECT_EQ(FindSystemInfoTool(session), (ProgramCall{machine.Path("usr/bin/hardinfo"), {}}));
    machine.Install(QStringLiteral("usr/bin/kinfocenter"));
    EXPECT_EQ(FindSystemInfoTool(session), (ProgramCall{machine.Path("usr/bin/kinfocenter"), {}}));
    // Without this, later tests in the process would start in a folder that the machine's
    // destructor removes. The checks above are EXPECTs, so a failed one still gets here.
    ASSERT_TRUE(QDir::setCurrent(previous));
}

TEST(ProgramFromSetting, TakesARunnableProgramByPathOrByNameAndNothingElse) {
    const FakeMachine machine;
    const QString tool = machine.Install(QStringLiteral("usr/bin/sysinfo-tool"));
    const QString plain = machine.Install(QStringLiteral("plain"), FakeMachine::NotExecutable);
    const DesktopSession session = machine.Session(QStringLiteral("GNOME"));
    // The first element is the program, as an absolute path or a bare name searched for in the
    // session's PATH. A relative path with a slash is refused, and an empty first element gives
    // nullopt even though a runnable path follows it.
    const struct {
        QStringList Setting;
        std::optional<ProgramCall> Expected;
    } cases[] = {
        {{tool}, ProgramCall{tool, {}}},
        // The arguments go as they are: spaces stay inside one.
        {{tool, QStringLiteral("--page"), QStringLiteral("a b")},
         ProgramCall{tool, {QStringLiteral("--page"), QStringLiteral("a b")}}},
        {{QStringLiteral("sysinfo-tool"), QStringLiteral("-x")}, ProgramCall{tool, {QStringLiteral("-x")}}},
        {{machine.Path("usr/bin/missing")}, std::nullopt},
        {{QStringLiteral("missing")}, std::nullopt},
        {{plain}, std::nullopt},
        {{machine.Path("usr/bin")}, std::nullopt},
        {{QStringLiteral("usr/bin/sysinfo-tool")}, std::nullopt},
        {{QString(), tool}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgramFromSetting(c.Setting, session), c.Expected) << c.Setting.join(QLatin1Char('|')).toStdString();
    }
}

TEST(DesktopSession, IsReadFromTheEnvironmentAsTheBaseDirectoryRulesSay) {
    const test::EnvironmentVariable desktop("XDG_CURRENT_DESKTOP");
    const test::EnvironmentVariable path("PATH");
    const test::EnvironmentVariable data("XDG_DATA_DIRS");
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    qputenv("PATH", "/opt/bin:/usr/bin");
    // Unset and empty both give the default folders. In the last row the trailing slash is cut
    // from /opt/share/, and the relative and the empty entry are dropped, which leaves two of
    // four.
    const struct {
        std::optional<QByteArray> Value;
        QStringList Expected;
    } cases[] = {
        {std::nullopt, {"/usr/local/share", "/usr/share"}},
        {QByteArray(""), {"/usr/local/share", "/usr/share"}},
        {QByteArray("/opt/share/:relative::/usr/share"), {"/opt/share", "/usr/share"}},
    };
    for (const auto& c : cases) {
        if (c.Value) {
            qputenv("XDG_DATA_DIRS", *c.Value);
        } else {
            qunsetenv("XDG_DATA_DIRS");
        }
        const DesktopSession session = DesktopSession::OfThisProcess();
        EXPECT_EQ(session.CurrentDesktop.toStdString(), "ubuntu:GNOME");
        EXPECT_EQ(session.Path.toStdString(), "/opt/bin:/usr/bin");
        EXPECT_EQ(session.DataFolders, c.Expected) << (c.Value ? c.Value->constData() : "(unset)");
    }
}

}  // namespace
}  // namespace tabulox
