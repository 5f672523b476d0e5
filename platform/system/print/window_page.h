// A window's printed page: its client area, as it looks at that moment.
//
// The page is drawn as the widgets' own paint commands, not as a screenshot, so text stays text
// and lines stay lines: the printer renders them at its own resolution. The window appears at its
// size on screen (an inch on screen is an inch on paper), shrunk to fit when the page is smaller.
#pragma once

class QPainter;
class QRectF;
class QWidget;

namespace tabulox {

// Draws `clientArea` and its visible children into `page` of the painter's device: at the size
// it has on screen when the painter's device has the widget's resolution, shrunk to fit `page`
// when it is larger. Text boxes draw no text cursor on the page.
void PaintClientArea(QWidget& clientArea, QPainter& painter, const QRectF& page);

}  // namespace tabulox
