#include "length_dialog.h"

namespace tabulox {

LengthOpener::LengthOpener(DrillSettings& settings, MessageBox& messages) : settings_(settings), messages_(messages) {}
LengthOpener::~LengthOpener() = default;

void LengthOpener::Open() {}

}  // namespace tabulox
