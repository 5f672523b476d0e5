#include "print_module.h"

#include <QCoreApplication>

#include <utility>

namespace tabulox {

PrintModule::PrintModule(ModuleFile module) : module_(std::move(module)) {}

PrintModule::~PrintModule() = default;

QString PrintModule::Print(QWidget& clientArea, const QString& documentName) {
    // Tried again at every Print until it loads: a missing module costs a failed file lookup.
    if (!printer_) {
        using MakePrinter = WindowPrinter* (*)();
        if (auto make = reinterpret_cast<MakePrinter>(module_.Entry("tabulox_make_window_printer")))
            printer_.reset(make());
    }
    if (!printer_)
        //: At Print, when the program's printing library is missing or damaged: the installation is
        //: incomplete, and a printer setting would not help.
        return QCoreApplication::translate("tabulox::WindowPrinter",
                                           "A part of the program that printing needs is missing, so the report "
                                           "cannot be printed. Reinstall the program and try again.");
    return printer_->Print(clientArea, documentName);
}

}  // namespace tabulox
