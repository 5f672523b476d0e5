#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabulox {

class Timer;

enum class SettingsVerdict {
    Accepted,
    TooLong,       // above 60 seconds
    NotANumber,    // the length text does not read as a number, an empty text included
    BelowMinimum,  // below -2 seconds, whose drill period would be negative
};

// The drill length and the problem interval, kept as texts, and the two drill timers' periods
// derived from them. A slider click sets the problem period at once (ApplySpeed); OK stores both
// settings and sets the drill period (ApplySettings). Neither touches what the other sets.
class DrillSettings {
public:
    static constexpr double kMaxLengthSeconds = 60.0;
    static constexpr double kMinLengthSeconds = -2.0;
    static constexpr int kMinPosition = 2;
    static constexpr int kMaxPosition = 10;
    static constexpr int kMsPerPosition = 1100;
    static constexpr std::size_t kLengthCapacity = 3;
    static constexpr int kInitialProblemPeriodMs = 2000;
    static constexpr int kInitialDrillPeriodMs = 65000;

    DrillSettings(Timer& problemTimer, Timer& drillTimer);

    void ApplySpeed(int position);
    // Reads the length without the spaces and tabs around it, and stores it so.
    SettingsVerdict ApplySettings(std::string_view lengthText, int position);

    const std::string& DrillLength() const { return drillLength_; }
    const std::string& ProblemInterval() const { return problemInterval_; }
    // The stored position as the dialog's slider takes it.
    int StoredPosition() const;
    // DrillLength / ProblemInterval + 1, or nothing when either text is not a number or the
    // interval is 0.
    std::optional<double> ProgressMaximum() const;

private:
    Timer& problemTimer_;
    Timer& drillTimer_;
    std::string drillLength_ = "60";
    std::string problemInterval_ = "2";
};

}  // namespace tabulox
