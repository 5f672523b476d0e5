#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tabulox {

// Starts the program at `path` on its own, with `arguments` as they are and without a shell, and
// does not wait for it; the desktop gives its window the focus as it does for any program started
// by the user. False when it could not be started (no such file, not executable, or an empty path).
bool StartProgram(const QString& path, const QStringList& arguments = {});

// What starts a program for a window: StartProgram, or a test's stand-in.
using ProgramStarter = std::function<bool(const QString& path, const QStringList& arguments)>;

}  // namespace tabulox
