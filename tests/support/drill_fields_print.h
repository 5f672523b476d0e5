#pragma once

#include "drill_run.h"

#include <iosfwd>

namespace tabulox {

// How GoogleTest shows DrillFields in a failed comparison: every field by name, on one line.
void PrintTo(const DrillFields& fields, std::ostream* out);

}  // namespace tabulox
