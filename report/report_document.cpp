/*
 * Builds a report in memory: table text is measured and broken into lines as it is added, and each
 * page collects items for later painting. AddTable passes each cell through layOutCell and
 * BreakLines, which hands a line that is too wide to breakParagraph. currentY_ is the shared
 * position: NewPage puts it at the top margin and AddTable moves it down, while items drawn at
 * explicit coordinates do not use it. Paper size and margins are read when a table is laid out, so
 * a later change does not move tables already added.
 */
#include "report/report_document.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/text_lines.h"

namespace rys::report {

namespace {

constexpr double MinimumShrinkSize = 4.0;  // points

} // namespace

int TextTable::Width() const {
    int width = 0;
    for (int w : columnWidths) width += w;
    return width;
}

int TableLayout::Height() const {
    int height = 0;
    for (int h : rowHeights) height += h;
    return height;
}

ReportDocument::ReportDocument(std::shared_ptr<const TextMeasurer> measurer) : measurer_(std::move(measurer)) {
    if (!measurer_) throw std::invalid_argument("ReportDocument needs a text measurer");
    currentY_ = setup_.marginTop;
}

void ReportDocument::SetPaperSize(int widthTwips, int heightTwips) {
    setup_.width = widthTwips;
    setup_.height = heightTwips;
}

void ReportDocument::SetMargins(int left, int top, int right, int bottom) {
    setup_.marginLeft = left;
    setup_.marginTop = top;
    setup_.marginRight = right;
    setup_.marginBottom = bottom;
}

void ReportDocument::StartDoc() {
    pages_.clear();
    NewPage();
}

void ReportDocument::NewPage() {
    Page page;
    // The frame is copied, so header, footer and their font carry on until changed; after StartDoc
    // there is no page to copy and they start out blank.
    if (!pages_.empty()) page.frame = pages_.back().frame;
    pages_.push_back(std::move(page));
    currentY_ = setup_.marginTop;
    // Runs after currentY_ is reset, so a handler that adds a table leaves the position below it.
    if (onNewPage_) onNewPage_(*this);
}

void ReportDocument::EndDoc() {}

Page& ReportDocument::current() {
    if (pages_.empty()) NewPage();
    return pages_.back();
}

void ReportDocument::SetHeader(std::string left, std::string centre, std::string right) {
    current().frame.header = {std::move(left), std::move(centre), std::move(right)};
}

void ReportDocument::SetFooter(std::string left, std::string centre, std::string right) {
    current().frame.footer = {std::move(left), std::move(centre), std::move(right)};
}

void ReportDocument::SetHeaderFooterFont(const FontSpec& font) { current().frame.font = font; }

TextTable ReportDocument::MakeTable(std::vector<int> columnWidths, const std::vector<HAlign>& columnAligns,
                                    int rows) const {
    TextTable table;
    table.columnWidths = std::move(columnWidths);
    table.rows.assign(static_cast<size_t>(std::max(rows, 0)), std::vector<TableCell>(table.columnWidths.size()));
    for (auto& row : table.rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            row[c].font = font_;
            row[c].hAlign = c < columnAligns.size() ? columnAligns[c] : HAlign::Left;
        }
    }
    table.fixedRowHeights.assign(table.rows.size(), 0);
    return table;
}

// Empty text gives one empty line, and a line end at the very end gives one more: "a\n" becomes
// "a" and "".
std::vector<std::string> ReportDocument::BreakLines(const FontSpec& font, std::string_view text, double width) const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find_first_of("\r\n", start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (width == std::numeric_limits<double>::infinity() || measurer_->TextWidth(font, paragraph) <= width) {
            lines.emplace_back(paragraph);
        } else {
            breakParagraph(font, paragraph, width, lines);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
        // Steps over the "\n" of "\r\n", which would otherwise add an empty line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

void ReportDocument::breakParagraph(const FontSpec& font, std::string_view paragraph, double width,
                                    std::vector<std::string>& lines) const {
    // Between characters, where the line gets too wide. Trailing spaces never
    // force a break: they only line up right-aligned numbers.
    std::string line;
    for (size_t i = 0; i < paragraph.size();) {
        const size_t n = std::min(Utf8SequenceLength(static_cast<unsigned char>(paragraph[i])), paragraph.size() - i);
        const std::string_view ch = paragraph.substr(i, n);
        std::string candidate = line;
        candidate.append(ch);
        std::string_view visible(candidate);
        while (!visible.empty() && visible.back() == ' ') visible.remove_suffix(1);
        // A character too wide on its own still goes on the empty line, so no empty line is pushed
        // ahead of it. In a fixed-pitch font with room for three characters, "12  3" gives "12  "
        // and "3": the spaces stay, the digit breaks.
        if (!line.empty() && ch != " " && measurer_->TextWidth(font, visible) > width) {
            lines.push_back(std::move(line));
            line.assign(ch);
        } else {
            line = std::move(candidate);
        }
        i += n;
    }
    lines.push_back(std::move(line));
}

CellLayout ReportDocument::layOutCell(const TableCell& cell, double available) const {
    CellLayout layout;
    layout.font = cell.font;
    std::vector<std::string> lines;
    if (cell.shrinkToFit) {
        lines = BreakLines(cell.font, cell.text, std::numeric_limits<double>::infinity());
        auto widest = [&] {
            double w = 0;
            for (const auto& line : lines) w = std::max(w, measurer_->TextWidth(layout.font, line));
            return w;
        };
        // Goes down by half a point, from 10 to 9.5 and so on, and stops at 4 even if the text is
        // still too wide; a font of 4 points or less keeps its size.
        while (layout.font.size > MinimumShrinkSize && widest() > available)
            layout.font.size = std::max(MinimumShrinkSize, layout.font.size - 0.5);
    } else {
        lines = BreakLines(cell.font, cell.text, available);
    }
    layout.lines.reserve(lines.size());
    for (auto& line : lines) {
        const double width = line.empty() ? 0.0 : measurer_->TextWidth(layout.font, line);
        layout.lines.push_back(CellLine{std::move(line), width});
    }
    return layout;
}

TableLayout ReportDocument::layOut(const TextTable& table, TablePlacement placement) const {
    TableLayout layout;
    layout.rowHeights.assign(table.rows.size(), 0);
    layout.cells.resize(table.rows.size());
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        auto& cells = layout.cells[r];
        cells.reserve(row.size());
        double textHeight = 0;
        for (size_t c = 0; c < row.size(); ++c) {
            const TableCell& cell = row[c];
            // A 1000-twip column with margins of 30 leaves 940; the floor of 1 keeps the width
            // positive when the margins take up the whole column.
            const double available = std::max(table.columnWidths[c] - 2.0 * table.cellMarginX, 1.0);
            cells.push_back(layOutCell(cell, available));
            // An empty cell still has one line, which must not raise the row; a row of empty cells
            // is just twice cellMarginY high.
            if (!cell.text.empty())
                textHeight = std::max(textHeight, cells.back().lines.size() * measurer_->LineHeight(cells.back().font));
        }
        const int fixed = table.fixedRowHeights[r];
        // A fixed height wins even over taller text. Otherwise 601.2 twips of text round up to 602
        // and, with margins of 10, give 622.
        layout.rowHeights[r] = fixed > 0 ? fixed : static_cast<int>(std::ceil(textHeight)) + 2 * table.cellMarginY;
    }
    layout.left = placement == TablePlacement::RightMargin ? setup_.width - setup_.marginRight - table.Width()
                                                           : setup_.marginLeft;
    layout.top = currentY_;
    return layout;
}

void ReportDocument::AddTable(TextTable table, TablePlacement placement) {
    // layOut indexes heights by row and widths by column, so the sizes must match first. Cells
    // beyond the last column are dropped.
    table.fixedRowHeights.resize(table.rows.size(), 0);
    for (auto& row : table.rows) row.resize(table.columnWidths.size());
    // Must come before currentY_ moves, since the table's top is taken from there. The bottom
    // margin is not checked: the composition has to start a new page itself.
    TableLayout layout = layOut(table, placement);
    currentY_ += layout.Height();
    current().items.emplace_back(PlacedTable{std::move(table), std::move(layout)});
}

void ReportDocument::DrawLine(int x1, int y1, int x2, int y2, const Pen& pen) {
    current().items.emplace_back(LineItem{x1, y1, x2, y2, pen});
}

void ReportDocument::DrawPolygon(std::vector<std::pair<int, int>> points, const Pen& pen, Rgb fillColor,
                                 FillStyle fill) {
    current().items.emplace_back(PolygonItem{std::move(points), pen, fillColor, fill});
}

void ReportDocument::DrawText(int x, int y, std::string text) {
    // The font is copied, so a later SetFont leaves this text as it is.
    current().items.emplace_back(TextItem{x, y, std::move(text), font_});
}

} // namespace rys::report
