// report_listing JOB.Rys...: the calculation report of each job, composed as
// the program composes it (built-in default data), written as text: one line
// for every item of every page, numbers exact. The Windows build's listing is
// compared with the Linux build's line by line (.ci/windows), so that a
// report drawn on either platform is the same. Takes the report fonts of the
// build's program folder.
#include <cstdio>
#include <string>
#include <variant>

#include <QGuiApplication>

#include "app/job_file.h"
#include "base/paths.h"
#include "materials/default_data_file.h"
#include "report/calc_sheet.h"
#include "report/qt/report_fonts.h"

namespace {

using namespace rys;
using namespace rys::report;

// 17 significant digits identify a double exactly, so two values that differ in the last bit print
// differently; 0.1 becomes 0.10000000000000001. The longest result, with sign and exponent, is 24
// characters and fits the buffer.
std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Font(const FontSpec& font) {
    return font.face + " " + Number(font.size) + (font.bold ? " bold" : "");
}

std::string PenText(const Pen& pen) {
    return "pen " + std::to_string(static_cast<int>(pen.style)) + " " + std::to_string(pen.width) + " " +
           std::to_string(pen.color);
}

// The text is passed as an argument, not as the format, so a percent sign in a report prints as it
// is.
void Line(const std::string& text) { std::printf("%s\n", text.c_str()); }

// One of the List overloads that std::visit picks from in main; each kind of page item needs one,
// or the visit does not compile. Column widths come from the table as composed, row heights from
// its layout.
void List(const PlacedTable& placed) {
    const TextTable& t = placed.table;
    const TableLayout& l = placed.layout;
    std::string head = "table at " + std::to_string(l.left) + " " + std::to_string(l.top) + " columns";
    for (int w : t.columnWidths) head += " " + std::to_string(w);
    head += " rows";
    for (int h : l.rowHeights) head += " " + std::to_string(h);
    Line(head);
    for (int r = 0; r < t.RowCount(); ++r)
        for (int c = 0; c < t.ColumnCount(); ++c) {
            // The layout is indexed from 0 while the listing counts from 1, as TextTable::Cell
            // does. at() throws if the layout has fewer rows or cells than the table.
            const CellLayout& cell = l.cells.at(r).at(c);
            // The layout's font, not the table's: a cell shrunk from 10 to 5.5 points is listed
            // with 5.5.
            std::string text = "  cell " + std::to_string(r + 1) + " " + std::to_string(c + 1) + " " + Font(cell.font);
            // The brackets make leading and trailing spaces visible, which count towards the
            // measured width.
            for (const CellLine& line : cell.lines) text += " [" + line.text + "] " + Number(line.width);
            Line(text);
        }
}

void List(const LineItem& item) {
    Line("line " + std::to_string(item.x1) + " " + std::to_string(item.y1) + " " + std::to_string(item.x2) + " " +
         std::to_string(item.y2) + " " + PenText(item.pen));
}

void List(const PolygonItem& item) {
    std::string text = "polygon";
    for (const auto& [x, y] : item.points) text += " " + std::to_string(x) + "," + std::to_string(y);
    Line(text + " " + PenText(item.pen) + " fill " + std::to_string(item.fillColor) + " " +
         std::to_string(static_cast<int>(item.fill)));
}

void List(const TextItem& item) {
    Line("text " + std::to_string(item.x) + " " + std::to_string(item.y) + " " + Font(item.font) + " [" + item.text +
         "]");
}

} // namespace

int main(int argc, char** argv) {
    // The program's platform and fonts (QT_QPA_PLATFORM=offscreen: the batch tool's).
    UseFreeTypeFontEngine();
    // Qt settles its platform while this object is built and needs it for font work, hence its
    // place between the two font calls. It also removes the Qt options it recognises from argv and
    // lowers argc, so the loop below does not take them for jobs.
    QGuiApplication application(argc, argv);
    PrepareReportFonts(QStringLiteral(QUIMRYS_INSTALL_DIR));
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        // A new Job on every pass, so nothing read from one file carries over to the next.
        Job job;
        job.Defaults = BuiltInDefaults();
        job.JobPath = argv[i];
        const JobFileResult read = ReadJob(job, PathToUtf8(PathFromUtf8(argv[i]).parent_path()));
        // The problem goes to stderr to keep it out of the listing, and the remaining jobs are
        // still listed.
        if (read.status != JobFileStatus::Ok) {
            std::fprintf(stderr, "%s: %s\n", argv[i], read.problem.c_str());
            ++failed;
            continue;
        }
        auto sheet = ComposeReport(job, HighResolutionMeasurer());
        // A reference into the sheet, which must stay alive until the pages are listed.
        const ReportDocument& doc = sheet->Doc;
        // Only the file name is printed, so listings made from different folders can be equal.
        Line(std::string("job ") + PathToUtf8(PathFromUtf8(argv[i]).filename()) + " pages " +
             std::to_string(doc.PageCount()));
        const PageSetup& s = doc.Setup();
        Line("paper " + std::to_string(s.width) + " " + std::to_string(s.height) + " margins " +
             std::to_string(s.marginLeft) + " " + std::to_string(s.marginTop) + " " + std::to_string(s.marginRight) +
             " " + std::to_string(s.marginBottom));
        for (int n = 1; n <= doc.PageCount(); ++n) {
            const Page& page = doc.GetPage(n);
            Line("page " + std::to_string(n) + " " + Font(page.frame.font));
            for (const std::string& t : page.frame.header) Line("header [" + t + "]");
            for (const std::string& t : page.frame.footer) Line("footer [" + t + "]");
            // Items are listed in stored order, so a change of order alone shows as a difference.
            for (const PageItem& item : page.items) std::visit([](const auto& i) { List(i); }, item);
        }
    }
    // One failed job is enough for exit code 1; a run without arguments returns 0.
    return failed == 0 ? 0 : 1;
}
