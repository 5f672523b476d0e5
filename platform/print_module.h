#pragma once

#include "window_printer.h"

#include <QString>

#include <memory>

namespace tabulox {

// The system's default printer, through the printing module: Qt's printing support and CUPS,
// built as a library of its own that lies beside the program ("tabulox-print.so") and is loaded
// at the first Print. The twenty libraries they pull in then cost a learner who never prints
// neither start-up time nor memory. Once loaded, the module stays for the rest of the run.
class PrintModule final : public WindowPrinter {
public:
    static constexpr const char* kFileName = "tabulox-print.so";

    // Looks for the module in `folder` (the application folder).
    explicit PrintModule(QString folder);
    ~PrintModule() override;
    Q_DISABLE_COPY_MOVE(PrintModule)

    // The module's printer prints; when the module is missing or broken, nothing is printed and
    // the learner is told so.
    QString Print(QWidget& clientArea, const QString& documentName) override;

private:
    QString folder_;
    std::unique_ptr<WindowPrinter> printer_;  // the module's, from the first Print that loaded it
};

}  // namespace tabulox
