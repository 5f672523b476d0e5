/*
 * Keeps the report as four growing column texts and cuts them back into rows for tests to check.
 * Every call that changes the report is also noted in the journal, which shows its order among
 * other events.
 */
#include "fake_report.h"

#include "journal.h"

#include <stdexcept>
#include <string_view>

namespace tabulox::test {

namespace {

// "7\r\n\r\n" gives "7" and an empty line; an empty column gives none. Text after the last break
// throws.
std::vector<std::string> Lines(std::string_view column) {
    std::vector<std::string> lines;
    const std::string_view lineBreak = FakeReport::kLineBreak;
    while (!column.empty()) {
        const std::size_t end = column.find(lineBreak);
        if (end == std::string_view::npos) throw std::logic_error("report column ends without a line break");
        lines.emplace_back(column.substr(0, end));
        column.remove_prefix(end + lineBreak.size());
    }
    return lines;
}

}  // namespace

// The score and the refusal setting survive a clear.
void FakeReport::ClearColumns() {
    journal_.Note("ClearColumns");
    for (std::string& column : columns_) column.clear();
    refusedRows_ = 0;
}

void FakeReport::AppendRow(const ReportRow& row) {
    // Noted before the refusal, so the journal also lists rows that were turned away.
    journal_.Note("AppendRow " + row.Problem);
    if (refuseRows_) {
        ++refusedRows_;
        throw std::runtime_error("the report cannot take the row");
    }
    // This order fixes which column holds which field; Rows() relies on the same order.
    const std::array<const std::string*, 4> fields{&row.Problem, &row.CorrectAnswer, &row.YourAnswer, &row.Verdict};
    for (std::size_t i = 0; i < columns_.size(); ++i) columns_[i] += *fields[i] + kLineBreak;
}

void FakeReport::SetScore(const std::string& score) {
    journal_.Note("SetScore " + score);
    score_ = score;
}

std::vector<ReportRow> FakeReport::Rows() const {
    const std::vector<std::string> problems = Lines(columns_[0]);
    const std::vector<std::string> correct = Lines(columns_[1]);
    const std::vector<std::string> yours = Lines(columns_[2]);
    const std::vector<std::string> verdicts = Lines(columns_[3]);
    // A line break inside one field would give its column an extra line and be caught here.
    if (correct.size() != problems.size() || yours.size() != problems.size() || verdicts.size() != problems.size())
        throw std::logic_error("report columns of different lengths");
    std::vector<ReportRow> rows;
    for (std::size_t i = 0; i < problems.size(); ++i) rows.push_back({problems[i], correct[i], yours[i], verdicts[i]});
    return rows;
}

}  // namespace tabulox::test
