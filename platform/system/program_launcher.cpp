#include "program_launcher.h"

#include "platform_log.h"

#include <QProcess>

namespace tabulox {

// QProcess is the same on every desktop the program runs on, so there is no per-system file here.
bool StartProgram(const QString& path, const QStringList& arguments) {
    if (path.isEmpty()) return false;
    const bool started = QProcess::startDetached(path, arguments);
    if (!started) qCInfo(lcPlatform) << "Could not start" << path << arguments;
    return started;
}

}  // namespace tabulox
