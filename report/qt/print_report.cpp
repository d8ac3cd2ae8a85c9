/*
 * Prints a range of report pages, or paints a single page into an image, by handing each page to
 * RenderPage. Printing puts the document's paper on the printer for the length of the job, and the
 * pages are picked by the loop here, not by the printer's own range.
 */
#include "report/qt/print_report.h"

#include <algorithm>
#include <cmath>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "report/qt/report_renderer.h"

namespace rys::report {

namespace {

QPageSize PaperOf(const ReportDocument& document) {
    const PageSetup& setup = document.Setup();
    return QPageSize(QSizeF(setup.width * 72.0 / TwipsPerInch, setup.height * 72.0 / TwipsPerInch), QPageSize::Point,
                     QString(), QPageSize::FuzzyMatch);
}

} // namespace

PrintResult PrintReportPages(QPrinter& printer, const ReportDocument& document, int first, int last,
                             const std::string& jobName) {
    PrintResult result;
    // A request for 0 to 99 on a 5-page document becomes 1 to 5; an empty document gives last = 0
    // and ends in the error below.
    first = std::max(first, 1);
    last = std::min(last, document.PageCount());
    if (first > last) {
        result.problem = "印刷するページがありません";
        return result;
    }
    // The pages were composed for this paper: they print on it, upright,
    // whatever the printer would choose by itself. The printer's own set-up
    // is put back afterwards.
    const QPageLayout ownLayout = printer.pageLayout();
    const bool ownFullPage = printer.fullPage();
    // Puts the layout and full-page mode back on each way out. It is declared before the painter,
    // so it is destroyed after it, when painting is over; ownLayout, which it holds by reference,
    // outlives it.
    struct Restore {
        QPrinter& printer;
        const QPageLayout& layout;
        bool fullPage;
        ~Restore() {
            printer.setFullPage(fullPage);
            printer.setPageLayout(layout);
        }
    } restore{printer, ownLayout, ownFullPage};
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(PaperOf(document), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // Clears a range left in the printer, since the loop below already selects the pages.
    printer.setFromTo(0, 0);
    printer.setCopyCount(1);
    printer.setDocName(QString::fromStdString(jobName));

    QPainter painter;
    if (!painter.begin(&printer)) {
        result.problem = "プリンターへの出力を開始できません";
        return result;
    }
    for (int n = first; n <= last; ++n) {
        if (n > first && !printer.newPage()) {
            // Aborting before the painter ends drops the job instead of finishing it with some
            // pages lacking.
            printer.abort();
            painter.end();
            result.problem = "ページを送れません";
            return result;
        }
        RenderPage(painter, document, n);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        result.problem = "プリンターへの出力に失敗しました";
        return result;
    }
    result.ok = true;
    return result;
}

QImage RenderPageImage(const ReportDocument& document, int pageNumber, double pixelsPerTwip) {
    const PageSetup& setup = document.Setup();
    // Rounded up so that the last partial pixel is kept: 11906 by 16838 twips at 0.1 gives 1191 by
    // 1684.
    const QSize size(static_cast<int>(std::ceil(setup.width * pixelsPerTwip)),
                     static_cast<int>(std::ceil(setup.height * pixelsPerTwip)));
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined contents, so the paper's white has to be painted first.
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPage(painter, document, pageNumber, pixelsPerTwip);
    return image;
}

} // namespace rys::report
