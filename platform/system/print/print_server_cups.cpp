/*
 * Turns the CUPS destination list into plain queue records. Queues copies the names and reads two
 * options of each queue before it frees the list, so the result holds no pointer into CUPS memory.
 * Find then searches that copy by exact name.
 */
#include "print_server.h"

#include <cups/cups.h>

#include <cstring>

namespace tabulox {

namespace {

// CUPS' own printer-state value for a halted queue.
constexpr const char* kStoppedState = "5";

bool IsTrue(const char* value) {
    return value != nullptr && (std::strcmp(value, "true") == 0 || std::strcmp(value, "1") == 0);
}

}  // namespace

const PrinterQueue* PrinterQueues::Find(const QString& name) const {
    for (const PrinterQueue& queue : All) {
        if (queue.Name == name) return &queue;
    }
    return nullptr;
}

PrinterQueues SystemPrintServer::Queues() const {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    PrinterQueues queues;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        // Read before instances are skipped: when the default is the instance lp/draft, Default
        // still becomes lp.
        if (dest.is_default) queues.Default = QString::fromUtf8(dest.name);
        // An instance is a set of options on a queue, not a printer of its own.
        if (dest.instance != nullptr) continue;
        PrinterQueue queue;
        queue.Name = QString::fromUtf8(dest.name);
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
        // A missing option counts as accepting, and a missing state below as not stopped, so only
        // an explicit answer rules a queue out.
        queue.AcceptsJobs = accepting == nullptr || IsTrue(accepting);
        const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
        queue.Stopped = state != nullptr && std::strcmp(state, kStoppedState) == 0;
        queues.All.push_back(queue);
    }
    cupsFreeDests(count, dests);
    return queues;
}

}  // namespace tabulox
