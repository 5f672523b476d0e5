#include "url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace tabulox {

// QDesktopServices asks the desktop's own URL handler on every system, so there is no per-system
// file here.
int OpenUrl(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid()) return kUrlNotOpened;
    return QDesktopServices::openUrl(parsed) ? kUrlOpened : kUrlNotOpened;
}

}  // namespace tabulox
