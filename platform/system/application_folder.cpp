/*
 * Locates the running executable through Linux's /proc and derives the module and data folders
 * from its folder, afresh at each call.
 */
#include "application_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tabulox {

namespace {

QString BesideTheProgram(const char* relative) {
    return QDir::cleanPath(ApplicationFolder() + QLatin1Char('/') + QLatin1String(relative));
}

}  // namespace

QString ApplicationFolder() {
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString real = self.canonicalFilePath();
    // The canonical path is empty when the link cannot be resolved; Qt's own answer then serves.
    if (!real.isEmpty()) return QFileInfo(real).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString ModuleFolder() { return BesideTheProgram(TABULOX_MODULES_FROM_PROGRAM); }

QString DataFolder() { return BesideTheProgram(TABULOX_DATA_FROM_PROGRAM); }

}  // namespace tabulox
