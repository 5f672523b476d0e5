#pragma once

#include <QString>

namespace tabulox {

// The folder that holds the program's executable, from the executable's real path (links
// resolved), so a launcher elsewhere still finds the program's own files.
QString ApplicationFolder();

// The program's modules (the audio, synthesizer and printing libraries) and its data (the tune,
// its sound font and rendering, the cheer): folders at paths fixed when the program is built,
// relative to the application folder, so the build folder and a prefix moved as a whole both work.
QString ModuleFolder();
QString DataFolder();

}  // namespace tabulox
