#pragma once

#include "time_of_day.h"

namespace tabulox::test {

// A time of day that stays where the test puts it, counting how often it was read.
class FixedTimeOfDay final : public TimeOfDay {
public:
    explicit FixedTimeOfDay(double fraction = 0.5) : fraction_(fraction) {}

    double FractionOfDay() override {
        ++readings_;
        return fraction_;
    }
    void Set(double fraction) { fraction_ = fraction; }
    int Readings() const { return readings_; }

private:
    double fraction_;
    int readings_ = 0;
};

}  // namespace tabulox::test
