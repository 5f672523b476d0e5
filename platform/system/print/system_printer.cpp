#include "system_printer.h"

#include "window_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QLoggingCategory>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QWidget>

namespace tabulox {

namespace {

// The printing module's own, as it is a library apart from the platform layer; quiet as that one.
Q_LOGGING_CATEGORY(lcPrint, "tabulox.platform.print", QtCriticalMsg)

QString Quoted(const QString& name) {
    //: A printer's name in quotation marks, as it is set in the messages about printing.
    return QCoreApplication::translate("tabulox::WindowPrinter", "\u201C%1\u201D").arg(name);
}

// The paper of the learner's country, as a printer set up there would have it.
QPageSize LocalPaper() {
    const QLocale::MeasurementSystem system = QLocale().measurementSystem();
    return QPageSize(system == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

QString NotSaved(const QString& path) {
    //: %1 is the file's path, already in quotation marks.
    return QCoreApplication::translate("tabulox::WindowPrinter",
                                       "The report could not be saved as %1. Check that the folder exists and that "
                                       "you may save files in it, or choose another folder, and try again.")
        .arg(Quoted(QDir::toNativeSeparators(path)));
}

}  // namespace

QString PrintClientArea(QWidget& clientArea, QPrinter& printer) {
    // Fonts are sized for the device they are drawn on; at the widget's own resolution the
    // page's text has the size and the line breaks it has on screen.
    printer.setResolution(clientArea.logicalDpiY());
    const QString name = printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();

    QPainter painter;
    if (!painter.begin(&printer)) {
        qCWarning(lcPrint) << "cannot start a page on" << name;
        //: %1 is the printer's name, already in quotation marks.
        return QCoreApplication::translate("tabulox::WindowPrinter",
                                           "The printer %1 could not start a page, so the report was not printed. "
                                           "Check that the printer is switched on and ready, and try again.")
            .arg(Quoted(name));
    }
    const QRectF page(QPointF(), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    PaintClientArea(clientArea, painter, page);
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        qCWarning(lcPrint) << "the page could not be sent to" << name;
        //: %1 is the printer's name, already in quotation marks.
        return QCoreApplication::translate("tabulox::WindowPrinter",
                                           "The printer %1 reported an error, so the report may not have been printed. "
                                           "Check the printer and try again.")
            .arg(Quoted(name));
    }
    return {};
}

QString SavePdfFile(QWidget& clientArea, const QString& documentName, const QString& path) {
    // Written beside the file and put in its place once whole: a failure leaves nothing half
    // written, and a report saved there before stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcPrint) << "cannot write" << path << file.errorString();
        return NotSaved(path);
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(documentName);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setPageSize(LocalPaper());
        // As on the printer: at the widget's own resolution the page's text has its size on screen.
        writer.setResolution(clientArea.logicalDpiY());
        QPainter painter;
        if (!painter.begin(&writer)) {
            qCWarning(lcPrint) << "cannot start a page in" << path;
            file.cancelWriting();
            return NotSaved(path);
        }
        const QRectF page(QPointF(), writer.pageLayout().paintRectPixels(writer.resolution()).size());
        PaintClientArea(clientArea, painter, page);
        painter.end();
    }
    if (!file.commit()) {
        qCWarning(lcPrint) << "cannot finish" << path << file.errorString();
        return NotSaved(path);
    }
    return {};
}

SystemPrinter::SystemPrinter() : ownServer_(std::make_unique<SystemPrintServer>()), server_(*ownServer_) {}

SystemPrinter::SystemPrinter(const PrintServer& server) : server_(server) {}

SystemPrinter::~SystemPrinter() = default;

QString SystemPrinter::Print(QWidget& clientArea, const QString& documentName) {
    const PrinterQueues queues = server_.Queues();
    if (queues.Default.isEmpty()) {
        if (queues.All.empty())
            return QCoreApplication::translate("tabulox::WindowPrinter",
                                               "No printer is installed, so the report cannot be printed. "
                                               "Add a printer in the system's printer settings and try again.");
        return QCoreApplication::translate("tabulox::WindowPrinter",
                                           "No default printer is chosen, so the report cannot be printed. "
                                           "Choose a default printer in the system's printer settings and try again.");
    }
    const QString name = queues.Default;
    // A stopped queue would take the job and keep it; one that turns jobs away would drop it.
    // Either way no page comes out, so the learner hears of it now.
    const PrinterQueue* queue = queues.Find(name);
    // Each reason is a whole sentence of its own, so that every language can say it its way.
    QString message;
    if (queue == nullptr) {
        //: %1 is the printer's name, already in quotation marks.
        message = QCoreApplication::translate("tabulox::WindowPrinter",
                                              "The printer %1 is not available: the print server does not know it. "
                                              "The report was not printed. "
                                              "Check the printer in the system's printer settings and try again.");
    } else if (!queue->AcceptsJobs) {
        //: %1 is the printer's name, already in quotation marks.
        message = QCoreApplication::translate("tabulox::WindowPrinter",
                                              "The printer %1 is not available: it does not accept jobs at the moment. "
                                              "The report was not printed. "
                                              "Check the printer in the system's printer settings and try again.");
    } else if (queue->Stopped) {
        //: %1 is the printer's name, already in quotation marks.
        message = QCoreApplication::translate("tabulox::WindowPrinter",
                                              "The printer %1 is not available: it is stopped. "
                                              "The report was not printed. "
                                              "Check the printer in the system's printer settings and try again.");
    }
    if (!message.isEmpty()) {
        qCWarning(lcPrint) << "the default printer" << name << "cannot print:"
                           << (queue == nullptr     ? "unknown"
                               : queue->AcceptsJobs ? "stopped"
                                                    : "rejecting jobs");
        return message.arg(Quoted(name));
    }
    QPrinter printer(QPrinterInfo::printerInfo(name));
    if (!printer.isValid())
        //: %1 is the printer's name, already in quotation marks.
        return QCoreApplication::translate("tabulox::WindowPrinter",
                                           "The printer %1 is not available, so the report cannot be printed. "
                                           "Check the system's printer settings and try again.")
            .arg(Quoted(name));
    printer.setDocName(documentName);
    return PrintClientArea(clientArea, printer);
}

QString SystemPrinter::SavePdf(QWidget& clientArea, const QString& documentName, const QString& path) {
    return SavePdfFile(clientArea, documentName, path);
}

}  // namespace tabulox
