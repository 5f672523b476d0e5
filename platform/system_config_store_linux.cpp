#include "system_config_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace tabulox {

QStringList SystemConfigStore::SystemFolders() {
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

SystemConfigStore::FileRead SystemConfigStore::ReadFile(const QString& path) {
    const QFileInfo info(path);
    // A link to nothing is still a name in this folder: its store, one that cannot be read.
    if (!info.exists() && !info.isSymLink()) return {ReadOutcome::Missing, {}};
    if (!info.isFile()) return {ReadOutcome::Unreadable, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {ReadOutcome::Unreadable, {}};
    // One byte more than allowed tells a file that is too large from one that just fits.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) return {ReadOutcome::Unreadable, {}};
    if (bytes.size() > kMaxFileBytes) return {ReadOutcome::TooLarge, {}};
    return {ReadOutcome::Read, std::move(bytes)};
}

}  // namespace tabulox
