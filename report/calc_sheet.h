// The calculation report ("計算書"): the page set-up, the members two per
// page, the page header and footer, and each member's calculation table.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "model/job.h"
#include "report/report_sheet.h"

namespace rys::report {

inline constexpr double ReportFontSize = 10;
inline constexpr const char* ReportFontName = "ＭＳ 明朝";

// A4 portrait, margins left 2.5, top 2.0, right 2.0, bottom 2.5 cm, base font
// "ＭＳ 明朝" 10 pt; sets PrintWidthCm and PrintHeightCm.
void SetupReportPage(ReportSheet& sheet);

// What the report holds beyond its members' pages, as the print settings
// choose; the default is the report without them.
struct ReportOptions {
    // The appendix of the lines along the span (span_appendix.h).
    bool spanAppendix = false;

    bool operator==(const ReportOptions&) const = default;
};

// Composes the whole report: every member 1..MemberCount whose NoCalc is not
// 1, recalculated, two per page (upper and lower slot), then the pages of the
// load combinations when a member is checked by them (combination_pages.h),
// then the appendix when the options ask for it. Sets MemberPage and
// PageCount.
void BuildReport(Job& job, ReportSheet& sheet, const ReportOptions& options = {});

// One member's block at the slot offset (cm): the calculation table, the
// beam drawing and the load table; records the member's page.
void ComposeMember(Job& job, ReportSheet& sheet, int m, double offset);

// The calculation table of member m from job.CalcResult and its judgement.
void ComposeCalcTable(const Job& job, ReportSheet& sheet, int m, double offset);

// The header and footer of the page being started.
void WritePageHeaderFooter(const Job& job, ReportDocument& doc);

// The 29 rows of the calculation table: labels and values.
struct CalcTableTexts {
    std::array<std::string, 29> label;
    std::array<std::string, 29> value;
};
CalcTableTexts CalcTableText(const Job& job, int m);

// The version text of the footer: "QUIM-Rys／Ver.2.0.6".
std::string ReportVersionText();

// The job file's name without folder (after the last "\" or "/").
std::string JobFileName(const std::string& path);

// Sets up the page and composes the report of `job` measured with
// `measurer`: exactly what the preview shows.
std::unique_ptr<ReportSheet> ComposeReport(Job& job, std::shared_ptr<const TextMeasurer> measurer,
                                           const ReportOptions& options = {});

} // namespace rys::report
