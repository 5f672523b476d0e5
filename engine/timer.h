#pragma once

#include <functional>

namespace tabulox {

// A toolkit timer as the engine sees it. While enabled with a period above 0 it calls its tick
// handler once per period; a period of 0 never fires. Setting the period of an enabled timer
// restarts its count; enabling a disabled timer starts a full period; enabling an enabled timer
// changes nothing. A negative period, or one above kMaxPeriodMs, is refused with std::out_of_range
// and changes nothing.
class Timer {
public:
    static constexpr int kMaxPeriodMs = 2'147'483;  // well above the 65000 ms the drill needs

    virtual ~Timer() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual int Period() const = 0;
    virtual void SetPeriod(int milliseconds) = 0;
    virtual void SetTickHandler(std::function<void()> handler) = 0;
};

}  // namespace tabulox
