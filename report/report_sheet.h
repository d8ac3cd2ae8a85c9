// The calculation report being composed: the document and the values that
// live with it while the preview shows it.
#pragma once

#include <array>
#include <memory>

#include "model/rys_type.h"
#include "report/report_document.h"

namespace rys::report {

struct ReportSheet {
    explicit ReportSheet(std::shared_ptr<const TextMeasurer> measurer) : Doc(std::move(measurer)) {}

    ReportDocument Doc;
    double PrintWidthCm = 0;   // printable width, cm (set by SetupReportPage)
    double PrintHeightCm = 0;  // printable height, cm
    double CharWidth = 0;      // width of "A" in the base font at 10 pt, cm (MeasureChar)
    double CharHeight = 0;     // 1.3 × its height, cm
    std::array<int, MaxMembers> MemberPage{};  // page of member m at [m − 1]; 0 = not in the report
    int PageCount = 0;
};

} // namespace rys::report
