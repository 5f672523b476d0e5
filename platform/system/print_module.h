#pragma once

#include "module_file.h"
#include "window_printer.h"

#include <QString>

#include <memory>

namespace tabulox {

// The system's default printer, through the printing module: Qt's printing support and CUPS,
// built as a library of its own that lies beside the program ("tabulox-print.so") and is loaded
// at the first Print or Save as PDF. The twenty libraries they pull in then cost a learner who
// never prints neither start-up time nor memory. Once loaded, the module stays for the rest of the
// run. CUPS is asked directly, not through Qt's printer list, because that list shows a queue that
// turns jobs away as idle, and Qt's printing then reports success for a job the server refused.
class PrintModule final : public WindowPrinter {
public:
    static constexpr const char* kFileName = "tabulox-print.so";

    // Prints through `module` (kFileName in the application folder).
    explicit PrintModule(ModuleFile module);
    ~PrintModule() override;
    Q_DISABLE_COPY_MOVE(PrintModule)

    // The module's printer prints; when the module is missing or broken, nothing is printed and
    // the learner is told so.
    QString Print(QWidget& clientArea, const QString& documentName) override;
    // Written by the module's Qt printing support too, so that the file holds the printer's page.
    QString SavePdf(QWidget& clientArea, const QString& documentName, const QString& path) override;

private:
    // The module's printer, loaded at the first call that needs it; null while the module is missing.
    WindowPrinter* Printer();

    ModuleFile module_;
    std::unique_ptr<WindowPrinter> printer_;  // the module's, from the first use that loaded it
};

}  // namespace tabulox
