/*
 * Logs why sound is missing, with one atomic flag for the whole process, so concurrent first
 * reports yield a single warning.
 */
#include "sound_log.h"

#include <atomic>

Q_LOGGING_CATEGORY(lcSound, "tabulox.sound", QtCriticalMsg)

namespace tabulox::sound {

void ReportSilence(const QString& why) {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) {
        qCWarning(lcSound).noquote() << "no sound:" << why;
    } else {
        qCDebug(lcSound).noquote() << "no sound:" << why;
    }
}

}  // namespace tabulox::sound
