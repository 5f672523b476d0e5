#pragma once

#include "report_sink.h"

#include <array>
#include <string>
#include <vector>

namespace tabulox::test {

class Journal;

// The report as the drill fills it: four column texts, one CRLF-terminated line per row, and the
// score. It can be told to refuse rows, as a report that cannot take an append would.
class FakeReport final : public ReportSink {
public:
    static constexpr const char* kLineBreak = "\r\n";

    explicit FakeReport(Journal& journal) : journal_(journal) {}

    void ClearColumns() override;
    void AppendRow(const ReportRow& row) override;
    void SetScore(const std::string& score) override;

    // Column 1 to 4: Problem, CorrectAnswer, YourAnswer, Verdict.
    const std::string& Column(int number) const { return columns_.at(static_cast<std::size_t>(number - 1)); }
    // The rows read back from the columns, oldest first. Throws std::logic_error when the columns
    // do not hold the same number of whole lines.
    std::vector<ReportRow> Rows() const;
    const std::string& Score() const { return score_; }
    // While set, AppendRow throws std::runtime_error and changes nothing.
    void RefuseRows(bool refuse) { refuseRows_ = refuse; }
    // Rows refused since the columns were last cleared.
    int RefusedRows() const { return refusedRows_; }

private:
    Journal& journal_;
    std::array<std::string, 4> columns_;
    std::string score_;
    bool refuseRows_ = false;
    int refusedRows_ = 0;
};

}  // namespace tabulox::test
