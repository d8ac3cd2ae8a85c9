#include "report/qt/pdf_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "base/file_io.h"
#include "report/qt/report_renderer.h"

namespace rys::report {

namespace {

// Paints every page into `pdf`; false when the writer fails.
bool RenderPdf(const ReportDocument& document, const std::string& title, QByteArray& pdf, std::string& problem) {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(TwipsPerInch);  // one device unit = one twip
    writer.setCreator(QStringLiteral("QUIM-Rys"));
    if (!title.empty()) writer.setTitle(QString::fromStdString(title));
    const PageSetup& setup = document.Setup();
    const QPageSize size(QSizeF(setup.width * 72.0 / TwipsPerInch, setup.height * 72.0 / TwipsPerInch),
                         QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));

    QPainter painter;
    if (!painter.begin(&writer)) {
        problem = "PDF の作成を始められません";
        return false;
    }
    for (int n = 1; n <= document.PageCount(); ++n) {
        if (n > 1 && !writer.newPage()) {
            painter.end();
            problem = "PDF にページを加えられません";
            return false;
        }
        RenderPage(painter, document, n, 1.0);
    }
    if (!painter.end()) {
        problem = "PDF を作れませんでした";
        return false;
    }
    return true;
}

} // namespace

PdfResult WriteReportPdf(const ReportDocument& document, const std::string& path, const std::string& title) {
    PdfResult result;
    if (document.PageCount() == 0) {
        result.problem = "計算書のページがありません";
        return result;
    }
    // The whole PDF is made in memory (a few hundred kilobytes for a full
    // job) and then saved in one go: temporary file, flush, rename.
    QByteArray pdf;
    if (!RenderPdf(document, title, pdf, result.problem)) return result;
    const SaveResult saved = WriteFileAtomically(PathFromUtf8(path), std::string_view(pdf.constData(), pdf.size()));
    if (!saved.ok()) {
        result.problem = saved.problem;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace rys::report
