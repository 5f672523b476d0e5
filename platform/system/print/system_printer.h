// The system's default printer, and printing a window on a printer of Qt's. The code that needs
// Qt's printing support and CUPS, and with them some twenty libraries: the program does not link
// it, it loads it as the printing module (print_module.h) when the learner first prints.
#pragma once

#include "print_server.h"
#include "window_printer.h"

#include <memory>

class QPrinter;

namespace tabulox {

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
    // Needs no printer and asks the print server nothing.
    QString SavePdf(QWidget& clientArea, const QString& documentName, const QString& path) override;

private:
    std::unique_ptr<PrintServer> ownServer_;
    const PrintServer& server_;
};

// Prints `clientArea` on one page of a printer that is already set up (the default printer, or a
// PDF file). Returns an empty text on success, else the learner's message.
QString PrintClientArea(QWidget& clientArea, QPrinter& printer);

// Writes `clientArea`'s page into a PDF file at `path` on the learner's paper size, whole or not
// at all. Returns an empty text on success, else the learner's message.
QString SavePdfFile(QWidget& clientArea, const QString& documentName, const QString& path);

}  // namespace tabulox
