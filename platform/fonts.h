#pragma once

namespace tabulox {

// The window designs name classic desktop fonts. Map each to a free stand-in with the same
// metrics or character (Liberation, Roboto Slab), and make the design's default window font the
// application font, so the windows look alike on every machine.
void InstallFontSubstitutes();

}  // namespace tabulox
