#include "system_settings.h"

#include <QDir>
#include <QtGlobal>

namespace tabulox {

QStringList SystemSettings::SystemFolders() {
    // XDG base directory rules: relative entries are to be ignored, and an unset or empty
    // variable means /etc/xdg.
    QStringList folders;
    const QStringList entries = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        if (QDir::isAbsolutePath(entry)) folders.append(QDir::cleanPath(entry));
    }
    if (folders.isEmpty()) folders.append(QStringLiteral("/etc/xdg"));
    return folders;
}

}  // namespace tabulox
