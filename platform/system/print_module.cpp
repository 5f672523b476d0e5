#include "print_module.h"

#include <QCoreApplication>

#include <utility>

namespace tabulox {

PrintModule::PrintModule(ModuleFile module) : module_(std::move(module)) {}

PrintModule::~PrintModule() = default;

WindowPrinter* PrintModule::Printer() {
    // Tried again at every use until it loads: a missing module costs a failed file lookup.
    if (!printer_) {
        using MakePrinter = WindowPrinter* (*)();
        if (auto make = reinterpret_cast<MakePrinter>(module_.Entry("tabulox_make_window_printer")))
            printer_.reset(make());
    }
    return printer_.get();
}

QString PrintModule::Print(QWidget& clientArea, const QString& documentName) {
    WindowPrinter* printer = Printer();
    if (printer == nullptr)
        //: At Print, when the program's printing library is missing or damaged: the installation is
        //: incomplete, and a printer setting would not help.
        return QCoreApplication::translate("tabulox::WindowPrinter",
                                           "A part of the program that printing needs is missing, so the report "
                                           "cannot be printed. Reinstall the program and try again.");
    return printer->Print(clientArea, documentName);
}

QString PrintModule::SavePdf(QWidget& clientArea, const QString& documentName, const QString& path) {
    WindowPrinter* printer = Printer();
    if (printer == nullptr)
        //: At Save as PDF, when the program's printing library, which also writes the PDF file, is
        //: missing or damaged: the installation is incomplete.
        return QCoreApplication::translate("tabulox::WindowPrinter",
                                           "A part of the program that saving the report needs is missing, so the "
                                           "report cannot be saved. Reinstall the program and try again.");
    return printer->SavePdf(clientArea, documentName, path);
}

}  // namespace tabulox
