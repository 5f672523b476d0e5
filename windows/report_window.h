#pragma once

#include "report_sink.h"

namespace tabulox {

class MessageBox;

// Keeps the one drill report window: creates Report1 hidden at its first use by the drill, shows
// it on request, and lets it go when the learner closes it.
class ReportKeeper final : public ReportSink {
public:
    explicit ReportKeeper(MessageBox& messages);
    ~ReportKeeper() override;

    void ClearColumns() override;
    void AppendRow(const ReportRow& row) override;
    void SetScore(const std::string& score) override;

    // The main window's "&Drill Report" command.
    void Show();

private:
    MessageBox& messages_;
};

}  // namespace tabulox
