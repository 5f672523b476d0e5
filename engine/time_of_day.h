#pragma once

namespace tabulox {

// The time of day as a fraction of a day: 0 at midnight, just below 1 before the next one.
class TimeOfDay {
public:
    virtual ~TimeOfDay() = default;

    virtual double FractionOfDay() = 0;
};

}  // namespace tabulox
