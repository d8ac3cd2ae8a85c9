/*
 * Shows the pages of a report document in a scroll area, at a zoom that is either fixed or worked
 * out from the viewport. Layout() places the pages in content pixels, and the scroll ranges,
 * painting and click test all read from it, so they agree. Page and zoom setters change the state
 * first, then call UpdateScrollBars(), then request a repaint. Wheel, keys and thumbnail clicks
 * turn pages through StepTo(), which reports page by page to the owner. The document is held by
 * pointer and must stay alive while it is set.
 */
#include "ui/preview/report_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "report/qt/print_report.h"
#include "report/qt/report_renderer.h"

namespace rys {

namespace {

// Screen twips between pages and around them.
constexpr double PageGapX = ReportView::WidthAllowance / 2;
constexpr double PageGapY = ReportView::HeightAllowance / 2;
constexpr int ThumbnailColumns = 4;
// Pages up to this size are kept as images for repainting; larger ones (high
// zooms) are painted straight into the visible part.
constexpr qsizetype CachedImageBytes = 24 << 20;
// One cached image is at most 24 MiB, so the newest always fits in this budget; two of that size
// do not.
constexpr qsizetype CacheBudgetBytes = 32 << 20;

} // namespace

ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent) {
    // With the vertical bar permanently there, the viewport's width does not depend on the
    // content's height, so a zoom fitted to the width cannot change its own input by making the
    // bar come or go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

// Cached images are keyed by page and scale only, so they must go when the document changes, or
// old pages would be painted. A null or empty document gives page 0, for which Layout() is empty.
void ReportView::SetDocument(const report::ReportDocument* document) {
    document_ = document;
    DropCache();
    page_ = PageCount() > 0 ? 1 : 0;
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

int ReportView::PageCount() const { return document_ ? document_->PageCount() : 0; }

// Clamps the page and emits no PageScrolled, so the owner can call it from that signal's handler.
// Asking for the page already shown keeps the scroll position.
void ReportView::ShowPage(int page) {
    page = PageCount() > 0 ? std::clamp(page, 1, PageCount()) : 0;
    if (page == page_) return;
    page_ = page;
    UpdateScrollBars();
    if (mode_ != ZoomMode::Thumbnails) verticalScrollBar()->setValue(0);
    viewport()->update();
}

void ReportView::SetZoomMode(ZoomMode mode) {
    mode_ = mode;
    UpdateScrollBars();
    viewport()->update();
}

// The floor of 1 % keeps the scale positive. The range from SetZoomRange() is not applied here,
// only in ZoomBy().
void ReportView::SetZoomPercent(double percent) {
    mode_ = ZoomMode::Percent;
    percent_ = std::max(percent, 1.0);
    UpdateScrollBars();
    viewport()->update();
}

void ReportView::SetZoomRange(double minimum, double maximum, double step) {
    // The maximum is raised to the minimum if needed, because std::clamp in ZoomBy() requires them
    // in order.
    minZoom_ = std::max(minimum, 1.0);
    maxZoom_ = std::max(maximum, minZoom_);
    zoomStep_ = std::max(step, 1.0);
}

double ReportView::ScreenTwipsPerPixel() const {
    // At 96 dpi this is 1440 / 96 = 15 twips per pixel.
    return report::TwipsPerInch / static_cast<double>(std::max(logicalDpiX(), 1));
}

// At 15 twips per pixel, 150 % gives 1.5 / 15 = 0.1 pixel per twip; ZoomFor() is the inverse.
double ReportView::ScaleFor(double zoomPercent) const { return zoomPercent / 100.0 / ScreenTwipsPerPixel(); }

double ReportView::ZoomFor(double pixelsPerTwip) const { return pixelsPerTwip * ScreenTwipsPerPixel() * 100.0; }

double ReportView::WidthFitZoom() const {
    if (!document_) return 100;
    // The allowance covers the gaps on both sides. If 6000 twips stay free for a page 12000 wide,
    // the zoom is 50. The floor of 1 twip below keeps it positive in a tiny viewport.
    const double free = viewport()->width() * ScreenTwipsPerPixel() - WidthAllowance;
    return std::max(free, 1.0) / document_->Setup().width * 100.0;
}

double ReportView::HeightFitZoom() const {
    if (!document_) return 100;
    const double free = viewport()->height() * ScreenTwipsPerPixel() - HeightAllowance;
    return std::max(free, 1.0) / document_->Setup().height * 100.0;
}

double ReportView::Zoom() const {
    if (!document_) return 100;
    const double tpp = ScreenTwipsPerPixel();
    const double width = document_->Setup().width;
    const double freeWidth = std::max(viewport()->width() * tpp - WidthAllowance, 1.0);
    switch (mode_) {
    case ZoomMode::WholePage: return std::min(WidthFitZoom(), HeightFitZoom());
    case ZoomMode::PageWidth: return WidthFitZoom();
    case ZoomMode::Percent: return percent_;
    case ZoomMode::TwoPages:
        // freeWidth already excludes the outer gaps, so only the gap between the two pages comes
        // off before halving; the lower of the width and height fits wins.
        return std::min(std::max(freeWidth - PageGapX, 1.0) / 2 / width * 100.0, HeightFitZoom());
    case ZoomMode::Thumbnails:
        // Four columns have three gaps between them.
        return std::max(freeWidth - (ThumbnailColumns - 1) * PageGapX, 1.0) / ThumbnailColumns / width * 100.0;
    }
    return 100;
}

double ReportView::PixelsPerTwip() const { return ScaleFor(Zoom()); }

// Rectangles are in content pixels, before scrolling or centring; ContentOrigin() turns them into
// viewport positions.
std::vector<std::pair<int, QRect>> ReportView::Layout() const {
    std::vector<std::pair<int, QRect>> pages;
    if (!document_ || page_ < 1) return pages;
    const double s = PixelsPerTwip();
    const double tpp = ScreenTwipsPerPixel();
    // Whole pixels rounded down, so that a page that fits by its zoom never
    // needs a scroll bar.
    const int gx = static_cast<int>(PageGapX / tpp);
    const int gy = static_cast<int>(PageGapY / tpp);
    const int w = std::max(1, static_cast<int>(document_->Setup().width * s));
    const int h = std::max(1, static_cast<int>(document_->Setup().height * s));
    switch (mode_) {
    case ZoomMode::TwoPages:
        pages.push_back({page_, QRect(gx, gy, w, h)});
        // The last page stands alone on the left.
        if (page_ + 1 <= PageCount()) pages.push_back({page_ + 1, QRect(2 * gx + w, gy, w, h)});
        break;
    case ZoomMode::Thumbnails: {
        // Each column takes a page and one gap after the leading gap: viewport 850, gap 10 and
        // page 200 give 840 / 210 = 4. Page 6 then has i = 5, so it lands in the second column of
        // the second row.
        const int columns = std::max(1, (viewport()->width() - gx) / (w + gx));
        for (int n = 1; n <= PageCount(); ++n) {
            const int i = n - 1;
            pages.push_back({n, QRect(gx + (i % columns) * (w + gx), gy + (i / columns) * (h + gy), w, h)});
        }
        break;
    }
    default:
        pages.push_back({page_, QRect(gx, gy, w, h)});
        break;
    }
    return pages;
}

QSize ReportView::ContentSize() const {
    const double tpp = ScreenTwipsPerPixel();
    const int gx = static_cast<int>(PageGapX / tpp);
    const int gy = static_cast<int>(PageGapY / tpp);
    QRect bounds;
    for (const auto& [n, rect] : Layout()) bounds = bounds.united(rect);
    // QRect::right() is the last pixel inside, hence the + 1: a page at 10 that is 200 wide ends
    // at 209, and the content is 209 + 1 + 10 = 220 wide.
    return bounds.isNull() ? QSize() : QSize(bounds.right() + 1 + gx, bounds.bottom() + 1 + gy);
}

QPoint ReportView::ContentOrigin() const {
    const QSize content = ContentSize();
    const QSize view = viewport()->size();
    const int x = content.width() < view.width() ? (view.width() - content.width()) / 2
                                                 : -horizontalScrollBar()->value();
    // Thumbnails start at the top, like a page of text; pages are centred.
    const bool centred = mode_ != ZoomMode::Thumbnails && content.height() < view.height();
    const int y = centred ? (view.height() - content.height()) / 2 : -verticalScrollBar()->value();
    return {x, y};
}

// In viewport coordinates; a null rectangle for a page the current mode does not lay out.
QRect ReportView::PageRect(int page) const {
    for (const auto& [n, rect] : Layout())
        if (n == page) return rect.translated(ContentOrigin());
    return {};
}

// Needed after whatever changes Layout(): page, mode, zoom or viewport size. Content 1200 high in
// a view of 800 scrolls from 0 to 400, and Qt pulls the current value into the new range.
void ReportView::UpdateScrollBars() {
    const QSize content = ContentSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

int ReportView::PageTop() const {
    for (const auto& [n, rect] : Layout())
        if (n == page_) return rect.top();
    return 0;
}

void ReportView::SetScrollTwips(double twips) {
    // The range must be current first, or setValue() would clamp to the old one. With the page top
    // at 10 and 0.1 pixel per twip, 1500 twips scroll to 160.
    UpdateScrollBars();
    // The page lies below the gap above it: the line's place in the content
    // is the page's top plus the line's distance on the paper.
    const int value = twips > 0 ? static_cast<int>(std::lround(PageTop() + twips * PixelsPerTwip())) : 0;
    verticalScrollBar()->setValue(value);
    viewport()->update();
}

double ReportView::ScrollTwips() const {
    const double s = PixelsPerTwip();
    // Inverse of SetScrollTwips(); a position within the gap above the page reads as 0.
    return s > 0 ? std::max(0.0, (verticalScrollBar()->value() - PageTop()) / s) : 0;
}

void ReportView::StepTo(int target) {
    if (PageCount() == 0) return;
    target = std::clamp(target, 1, PageCount());
    // Each step is reported on its own; the owner shows the page it decides.
    const int start = page_;
    // A handler of PageScrolled may change page_ through ShowPage(), so the loop rereads it, and
    // the guard ends it after at most PageCount() steps.
    for (int guard = PageCount(); page_ != target && guard > 0; --guard) {
        const int before = page_;
        page_ += target > page_ ? 1 : -1;
        UpdateScrollBars();
        emit PageScrolled(before, page_);
    }
    // A new page is shown from its top.
    if (page_ != start && mode_ != ZoomMode::Thumbnails) verticalScrollBar()->setValue(0);
    viewport()->update();
}

void ReportView::ZoomBy(double steps) {
    // Starts from the zoom in effect, so stepping from a fitted mode at 63 with a step of 10 gives
    // 73, within the range, and switches to Percent mode.
    const double zoom = std::clamp(Zoom() + steps * zoomStep_, minZoom_, maxZoom_);
    SetZoomPercent(zoom);
}

void ReportView::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        if (delta != 0) ZoomBy(delta > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    // A page that fits entirely has the range 0 to 0, so it counts as being at both ends and a
    // wheel event turns the page at once.
    if (mode_ != ZoomMode::Thumbnails && delta < 0 && bar->value() >= bar->maximum() && page_ < PageCount()) {
        StepTo(page_ + 1);
        bar->setValue(0);
        event->accept();
        return;
    }
    if (mode_ != ZoomMode::Thumbnails && delta > 0 && bar->value() <= 0 && page_ > 1) {
        StepTo(page_ - 1);
        // Must follow StepTo(), which scrolls to the top: going backwards continues from the
        // bottom of the previous page.
        bar->setValue(bar->maximum());
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void ReportView::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown: StepTo(page_ + 1); break;
    case Qt::Key_PageUp: StepTo(page_ - 1); break;
    case Qt::Key_Home:
        if (!ctrl) return QAbstractScrollArea::keyPressEvent(event);
        StepTo(1);
        break;
    case Qt::Key_End:
        if (!ctrl) return QAbstractScrollArea::keyPressEvent(event);
        StepTo(PageCount());
        break;
    case Qt::Key_Plus:
    // Lets Ctrl zoom in without Shift on layouts where plus and equals share a key.
    case Qt::Key_Equal:
        if (!ctrl) return QAbstractScrollArea::keyPressEvent(event);
        ZoomBy(1);
        break;
    case Qt::Key_Minus:
        if (!ctrl) return QAbstractScrollArea::keyPressEvent(event);
        ZoomBy(-1);
        break;
    default: return QAbstractScrollArea::keyPressEvent(event);
    }
    event->accept();
}

void ReportView::mousePressEvent(QMouseEvent* event) {
    if (mode_ == ZoomMode::Thumbnails && event->button() == Qt::LeftButton) {
        const QPoint origin = ContentOrigin();
        // Layout() returns its own list, so handlers run by StepTo() cannot disturb this loop.
        for (const auto& [n, rect] : Layout()) {
            if (rect.translated(origin).contains(event->position().toPoint())) {
                StepTo(n);
                break;
            }
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

// Painting reads the scroll bars through ContentOrigin(), so a repaint is enough to move the
// pages.
void ReportView::scrollContentsBy(int, int) { viewport()->update(); }

void ReportView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Fitted zooms follow the viewport, so the content size can change along with it.
    UpdateScrollBars();
}

const QImage& ReportView::PageImage(int page, double scale) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->page == page && it->scale == scale) {
            // The list runs from most to least recently used; splice moves the entry without
            // copying its image.
            cache_.splice(cache_.begin(), cache_, it);
            return cache_.front().image;
        }
    }
    cache_.push_front({page, scale, report::RenderPageImage(*document_, page, scale)});
    qsizetype bytes = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        bytes += it->image.sizeInBytes();
        // bytes is not reduced on erasing, so everything after the first overflow goes too: images
        // of 20, 8, 10 and 2 MiB leave the first two.
        if (it != cache_.begin() && bytes > CacheBudgetBytes)
            it = cache_.erase(it);
        else
            ++it;
    }
    return cache_.front().image;
}

void ReportView::DropCache() { cache_.clear(); }

void ReportView::paintEvent(QPaintEvent* event) {
    if (!document_) return;
    QPainter painter(viewport());
    const double s = PixelsPerTwip();
    // A page image has the screen's own pixels: on a screen scaled above
    // 100 % (Windows at 150 %) it is rendered at the scaled size, not drawn
    // at ours and stretched.
    const double ratio = viewport()->devicePixelRatioF();
    const double deviceScale = s * ratio;
    const QPoint origin = ContentOrigin();
    // Estimates four bytes per pixel, with each side rounded up, before anything is rendered.
    const qsizetype pageBytes = static_cast<qsizetype>(document_->Setup().width * deviceScale + 1) *
                                static_cast<qsizetype>(document_->Setup().height * deviceScale + 1) * 4;
    for (const auto& [n, content] : Layout()) {
        const QRect rect = content.translated(origin);
        // The 3 extra pixels are the shadow drawn right and below.
        if (!rect.adjusted(0, 0, 3, 3).intersects(event->rect())) continue;
        painter.fillRect(rect.translated(3, 3), QColor(64, 64, 64));
        if (pageBytes <= CachedImageBytes) {
            const QImage& image = PageImage(n, deviceScale);
            // The source is measured in device pixels, so the image is copied one to one.
            painter.drawImage(QRectF(rect), image, QRectF(0, 0, rect.width() * ratio, rect.height() * ratio));
        } else {
            painter.save();
            painter.setClipRect(rect.intersected(event->rect()));
            painter.fillRect(rect, Qt::white);
            painter.translate(rect.topLeft());
            // Takes s, not deviceScale, because the painter already maps to device pixels itself.
            report::RenderPage(painter, *document_, n, s);
            painter.restore();
        }
        if (mode_ == ZoomMode::Thumbnails && n == page_) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(-2, -2, 1, 1));
        }
        // Emitted for pages touching the exposed area, while the painter is still active on the
        // viewport.
        emit PagePainted(n);
    }
}

} // namespace rys
