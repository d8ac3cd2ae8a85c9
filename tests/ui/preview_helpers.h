// Shared pieces of the preview tests: a job of plain members, the modal
// windows acted on in turn, and the poppler tools on a PDF file.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "../report/report_fixtures.h"
#include "modal_helper.h"
#include "model/job.h"
#include "ui/preview/prt_paper.h"
#include "ui/preview/report_view.h"

// A job of `members` simple beams named "G1", "G2" ..., in conventional
// units, job file "/data/jobs/beam01.Rys": member n carries a uniform load
// and n − 1 small point loads, so that every page looks different.
inline std::unique_ptr<rys::Job> PreviewJob(int members) {
    using namespace rys::report::testing;
    auto job = std::make_unique<rys::Job>(NewJob(0));
    job->JobPath = "/data/jobs/beam01.Rys";
    for (int n = 1; n <= members; ++n) {
        rys::BeamRecord b = RectangleBeam("G" + std::to_string(n), 120, 240, 3.64f);
        AddLoad(b, 4, 0.2f, 0, 3.64f, 0, 0, 0.91f);
        for (int i = 1; i < n && i < rys::MaxLoadRows; ++i) AddLoad(b, 1, 0.02f, 0.15f * static_cast<float>(i % 20));
        AddMember(*job, b);
    }
    return job;
}

// Closes the preview of `owner` as soon as it shows, while the watch lives,
// and notes that it showed: for a command that returns only when its preview
// is closed.
class PreviewCloser {
public:
    explicit PreviewCloser(QWidget& owner) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, &owner] {
            if (auto* p = owner.findChild<rys::PrtPaper*>(); p && p->isVisible()) {
                shown = true;
                p->close();
            }
        });
        timer_.start();
    }
    bool shown = false;

private:
    QTimer timer_;
};

using ModalStep = std::function<void(QWidget*)>;

// Runs step i on the i-th modal window that becomes active (a window counts
// again when it becomes active again after another one). The watch ends
// when every step ran or after `timeoutMs`; the returned count says how many
// ran.
inline std::shared_ptr<int> ActOnModalsInTurn(std::vector<ModalStep> steps, int timeoutMs = 8000) {
    auto done = std::make_shared<int>(0);
    auto elapsed = std::make_shared<int>(0);
    auto last = std::make_shared<QPointer<QWidget>>(QApplication::activeModalWidget());
    auto* timer = new QTimer(qApp);  // a watch left running ends with the application
    const WatchScope scope;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        *elapsed += 10;
        if (*done >= static_cast<int>(steps.size()) || *elapsed > timeoutMs || scope.Ended()) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == last->data()) return;
        *last = w;
        // The step runs from the event loop, not inside this timer: a step
        // that opens the next modal window (a question) blocks until that
        // one is answered, and this timer must go on watching meanwhile.
        ModalStep step = steps[static_cast<size_t>((*done)++)];
        QTimer::singleShot(0, w, [=] {
            ActivateModal(w);
            step(w);
            // A check that failed inside the step left its window open:
            // close the modal windows so that the test function can end.
            if (QTest::currentTestFailed()) {
                *done = static_cast<int>(steps.size());
                while (QWidget* open = QApplication::activeModalWidget()) open->close();
            }
        });
    });
    timer->start();
    return done;
}

// Clicks the button captioned `caption` in `window`.
inline void ClickButton(QWidget* window, const QString& caption) {
    for (auto* b : window->findChildren<QAbstractButton*>()) {
        if (b->text() == caption && b->isEnabled()) {
            b->click();
            return;
        }
    }
    qWarning("no button %s", qPrintable(caption));
    window->close();
}

// Output of a poppler tool (pdfinfo, pdftotext ...) on `args`; empty when
// it failed.
inline QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pages of a PDF file as pdfinfo reads them; -1 when it cannot.
inline int PdfPageCount(const QString& path) {
    const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// The text of a PDF file, pages separated by form feeds.
inline QString PdfText(const QString& path) { return RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}); }

// Page `page` of a PDF file rendered by pdftoppm at `dpi` (a PNG beside
// `prefix`).
inline QImage PdfPageImage(const QString& pdf, int page, int dpi, const QString& prefix) {
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// Grey levels of an image, averaged over blocks of `block` × `block` pixels.
inline QImage Blocks(const QImage& image, int block) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QImage out(grey.width() / block, grey.height() / block, QImage::Format_Grayscale8);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            int sum = 0;
            for (int dy = 0; dy < block; ++dy)
                for (int dx = 0; dx < block; ++dx) sum += grey.constScanLine(y * block + dy)[x * block + dx];
            out.scanLine(y)[x] = static_cast<uchar>(sum / (block * block));
        }
    }
    return out;
}

// Share of the blocks (4 × 4 pixels) of two pictures of a page whose grey
// levels differ by more than `tolerance`: anti-aliasing differs between
// rasterisers along the edges of glyphs and rules, whole glyphs do not.
inline double DifferingShare(const QImage& a, const QImage& b, int tolerance = 64) {
    const QImage ba = Blocks(a, 4), bb = Blocks(b, 4);
    const int w = std::min(ba.width(), bb.width()), h = std::min(ba.height(), bb.height());
    if (w == 0 || h == 0) return 1;
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::abs(int(ba.constScanLine(y)[x]) - int(bb.constScanLine(y)[x])) > tolerance) ++differing;
    return double(differing) / (double(w) * h);
}

// Sets the preview to 0.1 pixel per twip: 144 dpi, the pictures of
// "pdftoppm -r 144". The window must be wide enough for the page (1400
// pixels).
inline void ZoomTo144Dpi(rys::PrtPaper& preview) {
    QComboBox* combo = preview.findChild<QComboBox*>(QStringLiteral("Combo1"));
    combo->setCurrentIndex(rys::ZoomPageWidth);
    emit combo->activated(rys::ZoomPageWidth);
    rys::ReportView* paper = preview.Paper();
    paper->SetZoomPercent(0.1 * 1440.0 / paper->logicalDpiX() * 100);
}

// What the preview shows of page `page` scrolled `scrollTwips` down, and
// where that part lies on the whole page (pixels from its corner).
inline std::pair<QImage, QPoint> ShownPart(rys::PrtPaper& preview, int page, int scrollTwips) {
    preview.GoToPage(1);
    for (int i = 1; i < page; ++i) preview.GoToPage(3);
    rys::ReportView* paper = preview.Paper();
    paper->SetScrollTwips(scrollTwips);
    QApplication::processEvents();
    const QRect whole = paper->PageRect(page);
    const QRect rect = whole.intersected(paper->viewport()->rect());
    return {paper->viewport()->grab(rect).toImage(), rect.topLeft() - whole.topLeft()};
}
