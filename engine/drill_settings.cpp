#include "drill_settings.h"

#include "number_text.h"
#include "timer.h"

namespace tabulox {

DrillSettings::DrillSettings(Timer& problemTimer, Timer& drillTimer)
    : problemTimer_(problemTimer), drillTimer_(drillTimer) {
    problemTimer_.SetPeriod(kInitialProblemPeriodMs);
    drillTimer_.SetPeriod(kInitialDrillPeriodMs);
}

void DrillSettings::ApplySpeed(int position) { problemTimer_.SetPeriod(position * kMsPerPosition); }

namespace {

// The learner sees "5 " and "  5" as the number 5: the blanks around a length are no part of it.
std::string_view WithoutBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

SettingsVerdict DrillSettings::ApplySettings(std::string_view typedLength, int position) {
    const std::string_view lengthText = WithoutBlanks(typedLength);
    const std::optional<double> length = TextToNumber(lengthText);
    if (!length) return SettingsVerdict::NotANumber;
    if (*length > kMaxLengthSeconds) return SettingsVerdict::TooLong;
    if (*length < kMinLengthSeconds) return SettingsVerdict::BelowMinimum;

    // Setting the period of a running timer restarts its count, so a running drill ends one
    // full new period after this OK.
    drillTimer_.SetPeriod(static_cast<int>(RoundHalfEven(*length * 1000.0 + 2000.0)));
    drillLength_ = std::string(lengthText.substr(0, kLengthCapacity));
    problemInterval_ = NumberToText(position);
    return SettingsVerdict::Accepted;
}

int DrillSettings::StoredPosition() const {
    const std::optional<double> position = TextToNumber(problemInterval_);
    return position ? static_cast<int>(RoundHalfEven(*position)) : kMinPosition;
}

std::optional<double> DrillSettings::ProgressMaximum() const {
    const std::optional<double> length = TextToNumber(drillLength_);
    const std::optional<double> interval = TextToNumber(problemInterval_);
    if (!length || !interval || *interval == 0.0) return std::nullopt;
    return *length / *interval + 1.0;
}

}  // namespace tabulox
