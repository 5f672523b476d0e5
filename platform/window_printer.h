// Printing a window: its client area, as it looks at that moment, on one page.
//
// The page is drawn as the widgets' own paint commands, not as a screenshot, so text stays text
// and lines stay lines: the printer renders them at its own resolution. The window appears at its
// size on screen (an inch on screen is an inch on paper), shrunk to fit when the page is smaller.
#pragma once

#include <QString>

class QPainter;
class QRectF;
class QWidget;

namespace tabulox {

// Where a window's page goes. The report window prints through this, so tests can look at the
// page without a printer.
class WindowPrinter {
public:
    virtual ~WindowPrinter() = default;

    // Prints `clientArea` as it looks now, on one page. Returns an empty text when the page went
    // to the printer, or else a message for the learner that names what went wrong.
    virtual QString Print(QWidget& clientArea, const QString& documentName) = 0;
};

// Draws `clientArea` and its visible children into `page` of the painter's device: at the size
// it has on screen when the painter's device has the widget's resolution, shrunk to fit `page`
// when it is larger. Text boxes draw no text cursor on the page.
void PaintClientArea(QWidget& clientArea, QPainter& painter, const QRectF& page);

}  // namespace tabulox
