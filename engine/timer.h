#pragma once

#include <cstdint>
#include <functional>

namespace tabulox {

// A toolkit timer as the engine sees it. While enabled with a period above 0 it calls its tick
// handler once per period; a period of 0 never fires. Setting the period of an enabled timer
// restarts its count; enabling a disabled timer starts a full period; enabling an enabled timer
// changes nothing. A negative period, or one above kMaxPeriodMs, is refused with std::out_of_range
// and changes nothing.
//
// A timer whose ticks nobody sees at their moment may count them instead of firing them, so that
// the program sleeps meanwhile (see CountTicksInstead).
class Timer {
public:
    using TickCountHandler = std::function<void(std::int64_t ticks)>;

    static constexpr int kMaxPeriodMs = 2'147'483;  // well above the 65000 ms the drill needs

    virtual ~Timer() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual int Period() const = 0;
    virtual void SetPeriod(int milliseconds) = 0;
    virtual void SetTickHandler(std::function<void()> handler) = 0;
    // Given a handler, the timer no longer fires: it counts the ticks it would have fired, one per
    // period as before, and hands their number to the handler in one call before the count ends,
    // that is when it is disabled, when its period is set and when this is called again. A call
    // hands over only ticks not handed over before, and none is made when none fell due. Ticks
    // due at the moment the count ends are handed over. An empty handler fires the ticks again.
    // The count restarts, as setting the period restarts it.
    virtual void CountTicksInstead(TickCountHandler handler) = 0;
};

}  // namespace tabulox
