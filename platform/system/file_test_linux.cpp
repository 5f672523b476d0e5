#include "file_test.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tabulox {

bool IsOrdinaryFile(const QString& path) {
    if (path.isEmpty()) return false;
    if (QFileInfo(path).fileName().startsWith(QLatin1Char('.'))) return false;
    // stat follows links, so a link an administrator made to the real program counts as the program.
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return false;
    return S_ISREG(status.st_mode);
}

}  // namespace tabulox
