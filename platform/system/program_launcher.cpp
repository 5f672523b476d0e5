#include "program_launcher.h"

#include "platform_log.h"

#include <QProcess>

namespace tabulox {

// QProcess is the same on every desktop the program runs on, so there is no per-system file here.
bool StartProgram(const QString& path) {
    if (path.isEmpty()) return false;
    const bool started = QProcess::startDetached(path, QStringList());
    if (!started) qCInfo(lcPlatform) << "Could not start" << path;
    return started;
}

}  // namespace tabulox
