#include "system_info_tool.h"

#include "file_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <unistd.h>

#include <algorithm>
#include <array>

namespace tabulox {
namespace {

// Since GNOME 46 the About page is part of the System panel; before, it was a panel of its own.
// The panel's desktop entry tells which of the two the installed Settings has.
struct GnomePanel {
    const char* DesktopEntry;
    const char* Arguments;  // separated by spaces
};
constexpr std::array kGnomePanels{
    GnomePanel{"gnome-system-panel.desktop", "system about"},
    GnomePanel{"gnome-info-overview-panel.desktop", "info-overview"},
};
// Debian 12's Settings (GNOME 43).
constexpr const char* kUsualGnomePanel = "info-overview";

// An ordinary file (or a link to one) this user may run; a folder with the execute bit is not a
// program.
bool IsProgram(const QString& path) {
    return IsOrdinaryFile(path) && ::access(QFile::encodeName(path).constData(), X_OK) == 0;
}

// Absolute folders only: an empty or relative entry of PATH would mean the working folder, and a
// program is never taken from wherever the program happened to be started.
QStringList AbsoluteFolders(const QString& list) {
    QStringList folders;
    for (const QString& entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry)) folders.append(QDir::cleanPath(entry));
    }
    return folders;
}

std::optional<QString> FindProgram(const QString& name, const DesktopSession& session) {
    for (const QString& folder : AbsoluteFolders(session.Path)) {
        const QString path = folder + QLatin1Char('/') + name;
        if (IsProgram(path)) return path;
    }
    return std::nullopt;
}

QStringList GnomeAboutArguments(const DesktopSession& session) {
    const char* arguments = kUsualGnomePanel;
    for (const GnomePanel& panel : kGnomePanels) {
        const bool installed =
            std::any_of(session.DataFolders.begin(), session.DataFolders.end(), [&](const QString& data) {
                return QFileInfo(data + QStringLiteral("/applications/") + QLatin1String(panel.DesktopEntry)).isFile();
            });
        if (installed) {
            arguments = panel.Arguments;
            break;
        }
    }
    return QString::fromLatin1(arguments).split(QLatin1Char(' '));
}

QStringList NoArguments(const DesktopSession&) { return {}; }

// The desktop names of XDG_CURRENT_DESKTOP whose own tool we know.
struct DesktopTool {
    const char* Desktop;
    const char* Program;
    QStringList (*Arguments)(const DesktopSession&);
};
constexpr std::array kDesktopTools{
    DesktopTool{"GNOME", "gnome-control-center", GnomeAboutArguments},
    DesktopTool{"Unity", "gnome-control-center", GnomeAboutArguments},
    DesktopTool{"KDE", "kinfocenter", NoArguments},
    DesktopTool{"XFCE", "xfce4-about", NoArguments},
};
// Tools that do not belong to a desktop, for a session whose desktop has none.
constexpr std::array kGeneralTools{"hardinfo"};

}  // namespace

DesktopSession DesktopSession::OfThisProcess() {
    QStringList data = AbsoluteFolders(qEnvironmentVariable("XDG_DATA_DIRS"));
    if (data.isEmpty()) data = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return {qEnvironmentVariable("XDG_CURRENT_DESKTOP"), qEnvironmentVariable("PATH"), data};
}

std::optional<ProgramCall> FindSystemInfoTool(const DesktopSession& session) {
    for (const QString& desktop : session.CurrentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (const DesktopTool& tool : kDesktopTools) {
            if (desktop.compare(QLatin1String(tool.Desktop), Qt::CaseInsensitive) != 0) continue;
            const std::optional<QString> program = FindProgram(QLatin1String(tool.Program), session);
            if (!program) continue;
            return ProgramCall{*program, tool.Arguments(session)};
        }
    }
    for (const char* name : kGeneralTools) {
        if (const std::optional<QString> program = FindProgram(QLatin1String(name), session)) {
            return ProgramCall{*program, {}};
        }
    }
    return std::nullopt;
}

std::optional<ProgramCall> ProgramFromSetting(const QStringList& setting, const DesktopSession& session) {
    if (setting.isEmpty() || setting.front().isEmpty()) return std::nullopt;
    const QString& named = setting.front();
    std::optional<QString> program;
    if (QDir::isAbsolutePath(named)) {
        if (IsProgram(named)) program = named;
    } else if (!named.contains(QLatin1Char('/'))) {
        program = FindProgram(named, session);
    }
    if (!program) return std::nullopt;
    return ProgramCall{*program, setting.mid(1)};
}

}  // namespace tabulox
