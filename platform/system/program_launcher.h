#pragma once

#include <QString>

namespace tabulox {

// Starts the program at `path` on its own, without arguments and without a shell, and does not
// wait for it; the desktop gives its window the focus as it does for any program started by the
// user. False when it could not be started (no such file, not executable, or an empty path).
bool StartProgram(const QString& path);

}  // namespace tabulox
