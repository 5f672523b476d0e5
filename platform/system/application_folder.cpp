#include "application_folder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tabulox {

QString ApplicationFolder() {
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString real = self.canonicalFilePath();
    if (!real.isEmpty()) return QFileInfo(real).absolutePath();
    return QCoreApplication::applicationDirPath();
}

}  // namespace tabulox
