// The print server's view of its printers: which there are, which one is the default, and whether
// that one takes jobs now. Asked afresh at every print, so a printer set up, stopped or turned
// away while the program runs counts at once. On Linux the server is CUPS.
#pragma once

#include <QString>

#include <vector>

namespace tabulox {

struct PrinterQueue {
    QString Name;
    bool AcceptsJobs = true;  // false after the administrator turned jobs away (cupsreject)
    bool Stopped = false;     // true while the queue is halted (cupsdisable): jobs would only wait
};

struct PrinterQueues {
    std::vector<PrinterQueue> All;
    QString Default;  // the default printer's name, empty when none is chosen

    const PrinterQueue* Find(const QString& name) const;
};

class PrintServer {
public:
    virtual ~PrintServer() = default;
    // The printers as the server lists them now; none when there is no server to ask.
    virtual PrinterQueues Queues() const = 0;
};

// The system's print server (CUPS: its own settings, lpoptions and $CUPS_SERVER).
class SystemPrintServer final : public PrintServer {
public:
    PrinterQueues Queues() const override;
};

}  // namespace tabulox
