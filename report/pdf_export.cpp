/*
 * Paints the pages of a composed report into a PDF through a QSaveFile, which collects the output
 * in a temporary file and replaces the target on commit. Each failure returns before the commit
 * with a text in `problem`, so an earlier file at the path stays as it was.
 */
#include "report/pdf_export.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "report/report_renderer.h"

namespace rys::report {

PdfResult WriteReportPdf(const ReportDocument& document, const std::string& path, const std::string& title) {
    PdfResult result;
    if (document.PageCount() == 0) {
        result.problem = "the report has no pages";
        return result;
    }
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        result.problem = "cannot create the file: " + file.errorString().toStdString();
        return result;
    }
    {
        // At this resolution one device unit is one twip, which is why the pages are rendered at
        // scale 1.0.
        QPdfWriter writer(&file);
        writer.setResolution(TwipsPerInch);
        writer.setCreator(QStringLiteral("QUIM-Rys"));
        if (!title.empty()) writer.setTitle(QString::fromStdString(title));
        const PageSetup& setup = document.Setup();
        // Twips to points: an A4 width of 11906 twips becomes 595.3. The fuzzy match still takes
        // such a rounded size for the standard paper.
        const QPageSize size(QSizeF(setup.width / 1440.0 * 72.0, setup.height / 1440.0 * 72.0), QPageSize::Point,
                             QString(), QPageSize::FuzzyMatch);
        QPageLayout layout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        writer.setPageLayout(layout);

        // Declared after the writer, so it is destroyed first; both are gone before the file is
        // checked and committed below.
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            result.problem = "cannot start the PDF writer";
            return result;
        }
        for (int n = 1; n <= document.PageCount(); ++n) {
            // The writer starts with its first page open; a call for page 1 would put a blank page
            // in front.
            if (n > 1 && !writer.newPage()) {
                painter.end();
                file.cancelWriting();
                result.problem = "cannot add a page to the PDF";
                return result;
            }
            RenderPage(painter, document, n, 1.0);
        }
        if (!painter.end()) {
            file.cancelWriting();
            result.problem = "writing the PDF failed";
            return result;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        result.problem = "writing the file failed: " + file.errorString().toStdString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.problem = "cannot replace the file: " + file.errorString().toStdString();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace rys::report
