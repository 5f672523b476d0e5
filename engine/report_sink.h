#pragma once

#include <string>

namespace tabulox {

// The four texts logged for one graded problem.
struct ReportRow {
    std::string Problem;        // "6*7"
    std::string CorrectAnswer;  // "42"
    std::string YourAnswer;     // as graded, "999" for an empty box
    std::string Verdict;        // "Correct" or "Incorrect"

    friend bool operator==(const ReportRow&, const ReportRow&) = default;
};

// Where graded problems and the final score go. Each operation creates the report, hidden, if
// it does not exist yet.
class ReportSink {
public:
    virtual ~ReportSink() = default;

    virtual void ClearColumns() = 0;
    virtual void AppendRow(const ReportRow& row) = 0;
    virtual void SetScore(const std::string& score) = 0;
};

}  // namespace tabulox
