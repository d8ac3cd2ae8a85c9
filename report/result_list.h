// The rows of the result list ("断面算定結果 一覧表"): one fixed-width row per
// member of the report, with its overall verdict and the page it is printed
// on, in the order of the report.
#pragma once

#include <string>
#include <vector>

#include "model/job.h"
#include "report/report_sheet.h"

namespace rys::report {

// Display columns of the three fields of a row (full-width characters count
// 2, half-width 1): a space and the name, the verdict, the page.
inline constexpr size_t ResultNameColumns = 18;
inline constexpr size_t ResultVerdictColumns = 11;
inline constexpr size_t ResultPageColumns = 3;

inline constexpr const char* VerdictOk = "ＯＫ　　";
inline constexpr const char* VerdictNg = "設計不可";

struct ResultRow {
    int member = 0;  // member number in the job, 1-based
    int page = 0;    // page of the report the member is printed on
    std::string text;
};

// One row: a space, the trimmed name padded to 18 columns (a wider name is cut
// to the characters that fit in 18 columns), "ＯＫ　　" or "設計不可" padded
// to 11 columns, the page as a plain integer padded to 3 columns.
std::string ResultRowText(std::string_view name, bool ng, int page);

// The rows for members 1..MemberCount of the job without NoCalc = 1, from the
// judgement flags and pages of the report just composed.
std::vector<ResultRow> ResultRows(const Job& job, const ReportSheet& sheet);

} // namespace rys::report
