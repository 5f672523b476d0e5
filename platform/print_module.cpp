#include "print_module.h"

#include "logging.h"

#include <QCoreApplication>
#include <QFile>

#include <utility>

#include <dlfcn.h>

namespace tabulox {

namespace {

using MakePrinter = WindowPrinter* (*)();

// The module's printer, or none when the module cannot be loaded from `path`.
std::unique_ptr<WindowPrinter> LoadPrinter(const QString& path) {
    // Never unloaded: CUPS and Qt's print plugin keep state and handlers for the process.
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        qCWarning(lcPlatform) << "cannot load the printing module:" << ::dlerror();
        return nullptr;
    }
    auto make = reinterpret_cast<MakePrinter>(::dlsym(module, "tabulox_make_window_printer"));
    if (make == nullptr) {
        qCWarning(lcPlatform) << path << "has no printer";
        return nullptr;
    }
    return std::unique_ptr<WindowPrinter>(make());
}

}  // namespace

PrintModule::PrintModule(QString folder) : folder_(std::move(folder)) {}

PrintModule::~PrintModule() = default;

QString PrintModule::Print(QWidget& clientArea, const QString& documentName) {
    // Tried again at every Print until it loads: a missing module costs a failed file lookup.
    if (!printer_) printer_ = LoadPrinter(folder_ + QLatin1Char('/') + QLatin1String(kFileName));
    if (!printer_)
        //: At Print, when the program's printing library is missing or damaged: the installation is
        //: incomplete, and a printer setting would not help.
        return QCoreApplication::translate("tabulox::WindowPrinter",
                                           "A part of the program that printing needs is missing, so the report "
                                           "cannot be printed. Reinstall the program and try again.");
    return printer_->Print(clientArea, documentName);
}

}  // namespace tabulox
