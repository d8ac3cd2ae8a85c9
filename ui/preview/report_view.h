// The page preview of the report: shows the pages of a report document
// through the one page renderer, at a zoom mode (whole page, page width, a
// zoom percentage, two pages side by side, thumbnails), with its own
// scrolling and paging by scroll bar, wheel and keys.
//
// The view reports every page change it makes by itself, one page at a
// time, through PageScrolled; the window that owns it decides the page shown
// (ShowPage). Zoom percentages are relative to the paper's real size on the
// screen: at 100 % a twip of the paper is a twip of the screen.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <list>

#include "report/report_document.h"

namespace rys {

class ReportView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { WholePage, PageWidth, Percent, TwoPages, Thumbnails };

    // Screen twips the zoom formulas leave free around a page: horizontally
    // (page width, zoom percentages) and vertically (whole page height).
    static constexpr double WidthAllowance = 350;
    static constexpr double HeightAllowance = 360;

    explicit ReportView(QWidget* parent = nullptr);

    // The document shown; it must outlive the view (or be replaced first).
    void SetDocument(const report::ReportDocument* document);
    const report::ReportDocument* Document() const { return document_; }
    int PageCount() const;

    // The page shown (1-based; 0 without pages).
    int Page() const { return page_; }
    // Shows page `page` (clamped); a new page starts at its top.
    void ShowPage(int page);

    ZoomMode Mode() const { return mode_; }
    // Whole page, page width, two pages or thumbnails; the zoom follows the
    // size of the view.
    void SetZoomMode(ZoomMode mode);
    // A fixed zoom percentage.
    void SetZoomPercent(double percent);
    // The zoom in effect, percent.
    double Zoom() const;
    // The zoom at which a page width fills the view less WidthAllowance, and
    // the one at which a page height fills it less HeightAllowance.
    double WidthFitZoom() const;
    double HeightFitZoom() const;
    // The range and step (percent) of the user's own zooming (Ctrl + wheel,
    // Ctrl + "+" / "-").
    void SetZoomRange(double minimum, double maximum, double step);
    double MinimumZoom() const { return minZoom_; }
    double MaximumZoom() const { return maxZoom_; }

    // Scrolls so that the line `twips` down the shown page lies at the top
    // of the view, as far as the view scrolls; 0 (or less) scrolls to the
    // top, where the gap above the page shows.
    void SetScrollTwips(double twips);
    // The line of the shown page at the top of the view, in twips of the
    // paper (0 while the gap above the page shows).
    double ScrollTwips() const;

    // Where a page is drawn in the viewport (empty when it is not laid out).
    QRect PageRect(int page) const;
    // Pixels of the viewport per twip of the paper at the zoom in effect.
    double PixelsPerTwip() const;

signals:
    // The user paged with the view's own controls; one signal per page step.
    void PageScrolled(int before, int after);
    // A page was painted on the screen (for the speed measurements).
    void PagePainted(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct CachedPage {
        int page;
        double scale;
        QImage image;
    };

    double ScreenTwipsPerPixel() const;
    double ScaleFor(double zoomPercent) const;
    double ZoomFor(double pixelsPerTwip) const;
    // The pages laid out in content coordinates at the current scale.
    std::vector<std::pair<int, QRect>> Layout() const;
    QSize ContentSize() const;
    QPoint ContentOrigin() const;
    // The top of the shown page in content coordinates.
    int PageTop() const;
    void UpdateScrollBars();
    void StepTo(int target);  // pages one step at a time, reporting each
    void ZoomBy(double steps);
    const QImage& PageImage(int page, double scale);
    void DropCache();

    const report::ReportDocument* document_ = nullptr;
    int page_ = 0;
    ZoomMode mode_ = ZoomMode::PageWidth;
    double percent_ = 100;
    double minZoom_ = 10, maxZoom_ = 400, zoomStep_ = 10;
    std::list<CachedPage> cache_;  // most recently used first
};

} // namespace rys
