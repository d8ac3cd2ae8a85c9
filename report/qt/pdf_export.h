// Writes a report document to a PDF file.
#pragma once

#include <string>

#include "report/report_document.h"

namespace rys::report {

struct PdfResult {
    bool ok = false;
    std::string problem;  // short English description when not ok
};

// Writes pages 1..PageCount of `document`, in order, to the PDF file at
// `path` (UTF-8): one page per document page, of the document's paper size,
// fonts embedded as subsets and text extractable. The PDF goes to a
// temporary file in the target's folder that replaces `path` only when it is
// complete and flushed (WriteFileAtomically); on failure an existing file at
// `path` is left as it was and no temporary file remains.
// Needs a QGuiApplication.
PdfResult WriteReportPdf(const ReportDocument& document, const std::string& path, const std::string& title = {});

} // namespace rys::report
