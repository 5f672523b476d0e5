/*
 * Turns one call into a start, a fallback to the default sound and, unless kAsync is given, a wait
 * that holds the calling thread and polls the player until it falls silent.
 */
#include "wave_out.h"

#include <chrono>
#include <thread>

namespace tabulox::sound {

namespace {
constexpr auto kSyncPoll = std::chrono::milliseconds(10);
}

bool WaveOut::PlaySound(const char* path, unsigned flags) {
    // Checked before the null path, so a call with unknown flags doesn't stop the sound either.
    if ((flags & ~(kAsync | kNoDefault)) != 0) return false;
    if (path == nullptr) {
        player_.Stop();
        return true;
    }
    bool started = player_.Play(path);
    if (!started && (flags & kNoDefault) == 0) started = player_.PlayDefault();
    if (started && (flags & kAsync) == 0) {
        while (player_.Playing()) std::this_thread::sleep_for(kSyncPoll);
    }
    return started;
}

}  // namespace tabulox::sound
