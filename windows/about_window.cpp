#include "about_window.h"

namespace tabulox {

AboutOpener::AboutOpener(MessageBox& messages) : messages_(messages) {}
AboutOpener::~AboutOpener() = default;

void AboutOpener::Open() {}

}  // namespace tabulox
