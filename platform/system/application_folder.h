#pragma once

#include <QString>

namespace tabulox {

// The folder that holds the program's executable, from the executable's real path (links
// resolved), so a launcher elsewhere still finds the files that lie beside the program.
QString ApplicationFolder();

}  // namespace tabulox
