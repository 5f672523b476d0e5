#pragma once

#include <QString>

namespace tabulox {

// Whether `path` names an ordinary file: it exists and is, or links to, a plain file of data, not a
// folder, a device, a pipe or a socket, and it is not hidden (its name does not start with '.').
bool IsOrdinaryFile(const QString& path);

}  // namespace tabulox
