// Where a window goes on the screen and how large it is, frame and all.
#pragma once

#include "design_scale.h"

#include <QMargins>
#include <QPoint>
#include <QSize>

class QFont;
class QScreen;
class QWidget;

namespace tabulox {

// The room a window manager's frame takes around a window's client area, as far as it can be known
// before the window is shown: a title bar above and thin borders.
inline constexpr QMargins kFrameAllowance{4, 32, 4, 8};

// The scale for a window that is `pixels` large (client area and menu bar) at the program's zoom:
// that zoom, or a smaller one at which the window, framed unless `frameless`, fits the available
// area of `screen` (the primary screen when null): a window too large for the screen shows
// smaller as a whole, never cut off.
DesignScale ScaleToFit(QSize pixels, bool frameless = false, const QScreen* screen = nullptr);
// The height of a menu bar in a font.
int MenuBarHeight(const QFont& font);
// Moves a top-level window, as placed, so that it and its frame lie inside the available area of
// its screen.
void KeepOnScreen(QWidget* window);

// Sizes a top-level window so that its client area is `twips` large at `scale`.
void SetClientSize(QWidget* window, QSize twips, const DesignScale& scale = DesignScale());
// Puts the top-left corner of a window's client area at a place on the screen, in twips.
void PlaceClientArea(QWidget* window, QPoint twips, const DesignScale& scale = DesignScale());
// Centres a window on its screen.
void CentreOnScreen(QWidget* window);
// Shows a window modeless, restored if it was minimised, in front and active.
void ShowInFront(QWidget& window);

}  // namespace tabulox
