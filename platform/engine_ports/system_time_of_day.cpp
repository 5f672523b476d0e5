/*
 * Divides the milliseconds since midnight by a day's 86,400,000, so noon gives 0.5.
 */
#include "system_time_of_day.h"

#include <QTime>

namespace tabulox {

double SystemTimeOfDay::FractionOfDay() {
    constexpr double kMsPerDay = 24.0 * 60.0 * 60.0 * 1000.0;
    return QTime::currentTime().msecsSinceStartOfDay() / kMsPerDay;
}

}  // namespace tabulox
