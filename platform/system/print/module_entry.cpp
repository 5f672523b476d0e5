// The entry of the printing module, the one symbol the program looks up when it loads it.
#include "system_printer.h"

extern "C" __attribute__((visibility("default"))) tabulox::WindowPrinter* tabulox_make_window_printer() {
    return new tabulox::SystemPrinter();
}
