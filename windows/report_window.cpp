#include "report_window.h"

namespace tabulox {

ReportKeeper::ReportKeeper(MessageBox& messages) : messages_(messages) {}
ReportKeeper::~ReportKeeper() = default;

void ReportKeeper::ClearColumns() {}
void ReportKeeper::AppendRow(const ReportRow& /*row*/) {}
void ReportKeeper::SetScore(const std::string& /*score*/) {}
void ReportKeeper::Show() {}

}  // namespace tabulox
