#include "system_settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <algorithm>

namespace tabulox {

SystemSettings::SystemSettings(QStringList folders) : folders_(std::move(folders)) {}

std::optional<QStringList> SystemSettings::Value(const QString& key) const {
    for (const QString& folder : folders_) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(kFileName);
        // QSettings would take a folder or a pipe for an empty file, or wait on the pipe.
        if (!QFileInfo(path).isFile()) continue;
        QSettings file(path, QSettings::IniFormat);
        // Qt keeps what it read of a file for the next QSettings on it; sync reads it again when its
        // time or size has changed since.
        file.sync();
        const QStringList value = file.value(key).toStringList();
        if (std::any_of(value.begin(), value.end(), [](const QString& text) { return !text.trimmed().isEmpty(); })) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace tabulox
