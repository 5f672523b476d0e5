// Where this machine's system information tool is: the administrator's choice when there is one,
// otherwise the tool of the desktop the learner is on, or a general one, as the session's desktop
// names and program folders find it.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tabulox {

// A program and its arguments, started as they are: no shell reads them.
struct ProgramCall {
    QString Program;  // an absolute path
    QStringList Arguments;

    bool operator==(const ProgramCall&) const = default;
};

// What the finder looks at of the session it runs in.
struct DesktopSession {
    QString CurrentDesktop;   // as XDG_CURRENT_DESKTOP: desktop names separated by ':'
    QString Path;             // as PATH
    QStringList DataFolders;  // as XDG_DATA_DIRS, most important first; their "applications" folders

    static DesktopSession OfThisProcess();
};

// The desktop's own tool, for the first of the session's desktops that has one installed, and
// otherwise a general tool; nothing when none is installed.
std::optional<ProgramCall> FindSystemInfoTool(const DesktopSession& session);

// The program an administrator named, with its arguments: an absolute path to an executable file,
// or a bare name found in the session's program folders. Nothing when it names no such program, so
// that a mistaken setting is noticed rather than passed over.
std::optional<ProgramCall> ProgramFromSetting(const QStringList& setting, const DesktopSession& session);

}  // namespace tabulox
