// Printing a window: its client area, as it looks at that moment, on one page, on the printer or
// into a PDF file.
#pragma once

#include <QString>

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

    // Writes the same page into a PDF file at `path`, for a home without a printer. The file is
    // written whole or not at all: a file already there stays as it was when writing fails.
    // Returns an empty text when the file was written, or else a message for the learner.
    virtual QString SavePdf(QWidget& clientArea, const QString& documentName, const QString& path) = 0;
};

}  // namespace tabulox
