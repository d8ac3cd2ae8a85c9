// The report canvas: a paged document kept in memory as one display list per
// page, in twips (1/1440 inch) from the top-left corner of the paper. The
// report composition draws text tables, lines, polygons and texts on the
// current page; the renderer paints a page onto any paint device (preview,
// printer, PDF), so all of them show the same pages.
//
// Text is measured while composing, through a TextMeasurer of the device the
// document is composed for; table rows keep the line breaks and heights found
// then, so a page never re-flows on another device.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/palette.h"

namespace rys::report {

inline constexpr int TwipsPerInch = 1440;
inline constexpr double TwipsPerPoint = 20.0;

// A font as the report names it ("ＭＳ 明朝" and so on); the renderer maps the
// face onto an installed font (InstalledFontFamily).
struct FontSpec {
    std::string face = "ＭＳ 明朝";
    double size = 10;  // points
    bool bold = false;

    bool operator==(const FontSpec&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class PenStyle { Solid, Dotted };
// Values as the report names them: 0 none, 1 solid, 4 vertical hatching,
// 6 diagonal hatching.
enum class FillStyle { None = 0, Solid = 1, Vertical = 4, Diagonal = 6 };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 0;  // twips; 0 = the thinnest line the device draws
    Rgb color = 0;  // 0xRRGGBB

    bool operator==(const Pen&) const = default;
};

// Measures text in twips for a font. Implemented on the font metrics of a
// paint device (QtTextMeasurer); tests may use a fixed-pitch one.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double TextWidth(const FontSpec& font, std::string_view utf8) const = 0;
    virtual double LineHeight(const FontSpec& font) const = 0;  // ascent + descent
    virtual double Ascent(const FontSpec& font) const = 0;
};

// A cell as composed: its text and how it is set.
struct TableCell {
    std::string text;  // "\n" separates lines
    FontSpec font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    // Instead of breaking a line that is too wide, AddTable lowers the font
    // size until it fits (numbers stay on one line).
    bool shrinkToFit = false;

    bool operator==(const TableCell&) const = default;
};

// A text table as composed: rows of cells under fixed column widths. Rows are
// sized to their text unless given a fixed height; the rules are thin lines
// around and between all cells.
struct TextTable {
    std::vector<int> columnWidths;            // twips
    std::vector<std::vector<TableCell>> rows;  // rows[r][c], 0-based
    std::vector<int> fixedRowHeights;          // per row: twips, 0 = from its text
    int headerRows = 0;
    int cellMarginX = 30;  // twips between a rule and the text
    int cellMarginY = 10;
    int ruleWidth = 3;     // twips

    int RowCount() const { return static_cast<int>(rows.size()); }
    int ColumnCount() const { return static_cast<int>(columnWidths.size()); }
    // 1-based row and column, as the composition counts them.
    TableCell& Cell(int row, int column) { return rows.at(row - 1).at(column - 1); }
    const TableCell& Cell(int row, int column) const { return rows.at(row - 1).at(column - 1); }
    void SetRowHeight(int row, int twips) { fixedRowHeights.at(row - 1) = twips; }
    int Width() const;

    bool operator==(const TextTable&) const = default;
};

// One line of a cell's text and its width in twips, trailing spaces included.
struct CellLine {
    std::string text;
    double width = 0;

    bool operator==(const CellLine&) const = default;
};

// What adding a table computes for one of its cells: the font the text is
// drawn in (smaller than the cell's own when it shrank to fit) and the text
// broken into lines.
struct CellLayout {
    FontSpec font;
    std::vector<CellLine> lines;

    bool operator==(const CellLayout&) const = default;
};

// What adding a table computes: its place on the page, the height of each
// row and the layout of each cell.
struct TableLayout {
    int left = 0, top = 0;
    std::vector<int> rowHeights;
    std::vector<std::vector<CellLayout>> cells;  // cells[r][c], 0-based, one for every column

    // 1-based, as TextTable::Cell.
    const CellLayout& Cell(int row, int column) const { return cells.at(row - 1).at(column - 1); }
    int Height() const;

    bool operator==(const TableLayout&) const = default;
};

// A table on a page: the table as composed and the layout found when it was
// added, which the renderer draws without measuring again.
struct PlacedTable {
    TextTable table;
    TableLayout layout;

    bool operator==(const PlacedTable&) const = default;
};

struct LineItem {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Pen pen;

    bool operator==(const LineItem&) const = default;
};

// A closed polygon through its points, outlined with the pen and filled.
struct PolygonItem {
    std::vector<std::pair<int, int>> points;
    Pen pen;
    Rgb fillColor = 0;
    FillStyle fill = FillStyle::None;

    bool operator==(const PolygonItem&) const = default;
};

// One line of text; (x, y) is the top-left corner of its box.
struct TextItem {
    int x = 0, y = 0;
    std::string text;
    FontSpec font;

    bool operator==(const TextItem&) const = default;
};

using PageItem = std::variant<PlacedTable, LineItem, PolygonItem, TextItem>;

// Header and footer texts of a page: left, centre, right.
struct PageFrame {
    std::array<std::string, 3> header;
    std::array<std::string, 3> footer;
    FontSpec font;

    bool operator==(const PageFrame&) const = default;
};

struct Page {
    std::vector<PageItem> items;
    PageFrame frame;

    bool operator==(const Page&) const = default;
};

struct PageSetup {
    int width = 11906;   // A4 portrait
    int height = 16838;
    int marginLeft = 1440, marginTop = 1440, marginRight = 1440, marginBottom = 1440;

    bool operator==(const PageSetup&) const = default;
};

enum class TablePlacement { LeftMargin, RightMargin };

class ReportDocument {
public:
    explicit ReportDocument(std::shared_ptr<const TextMeasurer> measurer);

    // Page set-up; applies to the whole document.
    void SetPaperSize(int widthTwips, int heightTwips);
    void SetMargins(int left, int top, int right, int bottom);
    const PageSetup& Setup() const { return setup_; }
    int PrintableWidth() const { return setup_.width - setup_.marginLeft - setup_.marginRight; }
    int PrintableHeight() const { return setup_.height - setup_.marginTop - setup_.marginBottom; }

    // Called each time a page starts (the first page included), after the
    // page exists: the handler sets that page's header and footer.
    void SetNewPageHandler(std::function<void(ReportDocument&)> handler) { onNewPage_ = std::move(handler); }

    // Drops every page and starts page 1.
    void StartDoc();
    // Starts the next page; the current position goes back to the top margin.
    void NewPage();
    void EndDoc();

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const Page& GetPage(int n) const { return pages_.at(n - 1); }  // 1-based
    const std::vector<Page>& Pages() const { return pages_; }

    // Current font and position.
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font) { font_ = font; }
    void SetFontName(std::string face) { font_.face = std::move(face); }
    void SetFontSize(double points) { font_.size = points; }
    void SetFontBold(bool bold) { font_.bold = bold; }
    int CurrentY() const { return currentY_; }
    void SetCurrentY(int twips) { currentY_ = twips; }

    // Header and footer of the current page.
    void SetHeader(std::string left, std::string centre, std::string right);
    void SetFooter(std::string left, std::string centre, std::string right);
    void SetHeaderFooterFont(const FontSpec& font);

    // A table of `rows` rows under the column widths, every cell in the
    // current font with its column's alignment (vertical: top).
    TextTable MakeTable(std::vector<int> columnWidths, const std::vector<HAlign>& columnAligns, int rows) const;
    // Breaks the cells into lines, sizes the rows, places the table at the
    // current position against the left or right margin, adds it with that
    // layout to the current page and moves the current position below it.
    // Every row gets one cell per column (missing ones empty).
    void AddTable(TextTable table, TablePlacement placement = TablePlacement::LeftMargin);

    // Drawing on the current page, in page twips.
    void DrawLine(int x1, int y1, int x2, int y2, const Pen& pen);
    void DrawPolygon(std::vector<std::pair<int, int>> points, const Pen& pen, Rgb fillColor, FillStyle fill);
    void DrawText(int x, int y, std::string text);  // current font

    // Measuring in the current font, twips.
    double TextWidth(std::string_view utf8) const { return measurer_->TextWidth(font_, utf8); }
    double TextHeight() const { return measurer_->LineHeight(font_); }
    const TextMeasurer& Measurer() const { return *measurer_; }

    // Breaks `text` into lines at "\n" (also "\r\n" and "\r") and wherever a
    // line would be wider than `width` twips (between characters).
    std::vector<std::string> BreakLines(const FontSpec& font, std::string_view text, double width) const;

private:
    Page& current();
    TableLayout layOut(const TextTable& table, TablePlacement placement) const;
    CellLayout layOutCell(const TableCell& cell, double available) const;
    void breakParagraph(const FontSpec& font, std::string_view paragraph, double width,
                        std::vector<std::string>& lines) const;

    std::shared_ptr<const TextMeasurer> measurer_;
    std::function<void(ReportDocument&)> onNewPage_;
    PageSetup setup_;
    std::vector<Page> pages_;
    FontSpec font_;
    int currentY_ = 0;
};

} // namespace rys::report
