// Paints one page of a report document with QPainter. The preview, the
// printer and the PDF writer all paint through this one function, so they
// show the same page.
#pragma once

#include "report/report_document.h"

class QPainter;

namespace rys::report {

// Paints page `pageNumber` (1-based) of `document`: its display list, its
// header and its footer. The painter's coordinate system must have its
// origin at the top-left corner of the paper; twips are scaled to device
// units by `unitsPerTwip`, or, when it is 0, by the resolution of the
// painter's device. The page background is not painted.
//
// A QPdfWriter at 1440 dpi with zero margins paints twips 1:1. A QPrinter
// must be set to full-page mode so that its origin is the paper's corner. A
// preview translates and scales the painter itself and passes the zoom as
// `unitsPerTwip`.
void RenderPage(QPainter& painter, const ReportDocument& document, int pageNumber, double unitsPerTwip = 0);

} // namespace rys::report
