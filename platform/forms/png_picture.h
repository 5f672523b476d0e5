// Pictures read as PNGs alone, and the style that reads its own pictures so.
#pragma once

#include <QPixmap>
#include <QString>

namespace tabulox {

// A PNG picture as it is, or a null pixmap. Read by Qt's own PNG reader alone: a pixmap or an icon
// made from the file's name would first ask every image plugin whether it reads the file, which
// loads them all and the codec libraries they link, and would keep the picture in the pixmap cache.
QPixmap PngPicture(const QString& path);

// Puts the desktop's style behind one that reads the pictures of the extension buttons every menu
// bar and toolbar makes (Qt's own, for Qt's own styles) with PngPicture: read by their file names,
// they would load every image plugin at the first menu bar. Called once, before the first window.
void UseStyleWithPngPictures();
// The name of the desktop's style, behind the program's.
QString DesktopStyleName();

}  // namespace tabulox
