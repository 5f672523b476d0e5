#pragma once

#include "time_of_day.h"

namespace tabulox {

// The local time of day, to the millisecond, as a fraction of a day.
class SystemTimeOfDay final : public TimeOfDay {
public:
    double FractionOfDay() override;
};

}  // namespace tabulox
