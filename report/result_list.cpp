/*
 * Turns a composed report into the fixed-width rows of its result list. ResultRows walks the job's
 * members, skips those marked NoCalc and hands name, overall flag and page to ResultRowText, which
 * cuts and pads by display columns, not bytes. The flags and pages must already be filled for the
 * same job.
 */
#include "report/result_list.h"

#include <algorithm>

#include "base/text_lines.h"

namespace rys::report {

namespace {

// The text followed by spaces up to `columns` display columns.
std::string PadColumns(std::string text, size_t columns) {
    const size_t width = DisplayWidth(text);
    if (width < columns) text.append(columns - width, ' ');
    return text;
}

// The longest prefix of the text that is at most `columns` wide.
std::string_view FitColumns(std::string_view text, size_t columns) {
    size_t width = 0, end = 0;
    while (end < text.size()) {
        const size_t n = std::min(Utf8SequenceLength(static_cast<unsigned char>(text[end])), text.size() - end);
        const size_t w = DisplayWidth(text.substr(end, n));
        // A full-width character that would straddle the limit is left out whole: after 17 of 18
        // columns the loop stops, and PadColumns fills the free column with a space.
        if (width + w > columns) break;
        width += w;
        end += n;
    }
    return text.substr(0, end);
}

} // namespace

std::string ResultRowText(std::string_view name, bool ng, int page) {
    std::string row = " ";
    row += PadColumns(std::string(FitColumns(TrimSpaces(name), ResultNameColumns)), ResultNameColumns);
    row += PadColumns(ng ? VerdictNg : VerdictOk, ResultVerdictColumns);
    row += PadColumns(std::to_string(page), ResultPageColumns);
    return row;
}

std::vector<ResultRow> ResultRows(const Job& job, const ReportSheet& sheet) {
    std::vector<ResultRow> rows;
    // Keeps m − 1 inside the page table even when the count is damaged.
    const int count = std::clamp<int>(job.Info.MemberCount, 0, MaxMembers);
    for (int m = 1; m <= count; ++m) {
        if (job.Beam(m).NoCalc == 1) continue;
        const int page = sheet.MemberPage[static_cast<size_t>(m - 1)];
        const bool ng = job.Judgement[static_cast<size_t>(m - 1)][JudgeAny] == 1;
        rows.push_back({m, page, ResultRowText(job.Beam(m).Name, ng, page)});
    }
    return rows;
}

} // namespace rys::report
