// Printing a window: its client area, as it looks at that moment, on one page.
//
// The page is drawn as the widgets' own paint commands, not as a screenshot, so text stays text
// and lines stay lines: the printer renders them at its own resolution. The window appears at its
// size on screen (an inch on screen is an inch on paper), shrunk to fit when the page is smaller.
#pragma once

#include "print_server.h"

#include <QString>

#include <memory>

class QPainter;
class QPrinter;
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

// The system's default printer (through CUPS on Linux). Before a page is started it checks with
// the print server that there is a default printer and that it takes jobs now: a queue that turns
// jobs away or is stopped gets the learner a message, not a job that never prints.
class SystemPrinter final : public WindowPrinter {
public:
    SystemPrinter();
    // Asks `server`, which must outlive the printer, about the printers.
    explicit SystemPrinter(const PrintServer& server);
    ~SystemPrinter() override;
    SystemPrinter(const SystemPrinter&) = delete;
    SystemPrinter& operator=(const SystemPrinter&) = delete;

    QString Print(QWidget& clientArea, const QString& documentName) override;

private:
    std::unique_ptr<PrintServer> ownServer_;
    const PrintServer& server_;
};

// Draws `clientArea` and its visible children into `page` of the painter's device: at the size
// it has on screen when the painter's device has the widget's resolution, shrunk to fit `page`
// when it is larger. Text boxes draw no text cursor on the page.
void PaintClientArea(QWidget& clientArea, QPainter& painter, const QRectF& page);

// Prints `clientArea` on one page of a printer that is already set up (the default printer, or a
// PDF file). Returns an empty text on success, else the learner's message.
QString PrintClientArea(QWidget& clientArea, QPrinter& printer);

}  // namespace tabulox
