// Sends pages of a report document to a printer, and paints one page into an
// image (the preview's pages and the tests' pictures): both through the one
// page renderer, so printout, PDF and preview show the same pages.
#pragma once

#include <string>

#include <QImage>

#include "report/report_document.h"

class QPrinter;

namespace rys::report {

struct PrintResult {
    bool ok = false;
    std::string problem;  // short description when not ok
};

// Prints pages `first`..`last` (1-based, clamped to the document) of
// `document` on `printer`, as one job named `jobName`: the printer is set to
// the document's paper and full-page mode, so its origin is the paper's
// corner, and every page is painted at the printer's resolution. Nothing is
// recomposed. Fails (and prints nothing) when the range is empty or the
// printer cannot start the job.
PrintResult PrintReportPages(QPrinter& printer, const ReportDocument& document, int first, int last,
                             const std::string& jobName);

// Page `pageNumber` painted on white at `pixelsPerTwip`; the image is as
// large as the paper at that scale (rounded up to whole pixels).
QImage RenderPageImage(const ReportDocument& document, int pageNumber, double pixelsPerTwip);

} // namespace rys::report
