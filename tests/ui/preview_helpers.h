// Shared pieces of the preview tests: a job of plain members, the modal
// windows acted on in turn, and the poppler tools on a PDF file.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "../report/report_fixtures.h"
#include "model/job.h"

// A job of `members` simple beams named "G1", "G2" ..., each with one
// uniform load, in conventional units; job file "/data/jobs/beam01.Rys".
inline std::unique_ptr<rys::Job> PreviewJob(int members) {
    using namespace rys::report::testing;
    auto job = std::make_unique<rys::Job>(NewJob(0));
    job->JobPath = "/data/jobs/beam01.Rys";
    for (int n = 1; n <= members; ++n) {
        rys::BeamRecord b = RectangleBeam("G" + std::to_string(n), 120, 240, 3.64f);
        AddLoad(b, 4, 0.2f, 0, 3.64f, 0, 0, 0.91f);
        AddMember(*job, b);
    }
    return job;
}

using ModalStep = std::function<void(QWidget*)>;

// Runs step i on the i-th modal window that becomes active (a window counts
// again when it becomes active again after another one). The watch ends
// when every step ran or after `timeoutMs`; the returned count says how many
// ran.
inline std::shared_ptr<int> ActOnModalsInTurn(std::vector<ModalStep> steps, int timeoutMs = 8000) {
    auto done = std::make_shared<int>(0);
    auto elapsed = std::make_shared<int>(0);
    auto last = std::make_shared<QPointer<QWidget>>();
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        *elapsed += 10;
        if (*done >= static_cast<int>(steps.size()) || *elapsed > timeoutMs) {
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
