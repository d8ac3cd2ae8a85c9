// Printing through a real print queue (cups_queue.h): picks its printer in
// PrinterSelect, prints the whole report and one page from the preview, and
// reads the printed files back: their pages, their pictures against the PDF
// writer's pages, and the text of the job the queue received. Without root,
// cupsd or cups-pdf the test is skipped with the reason.
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "cups_queue.h"
#include "modal_helper.h"
#include "preview_helpers.h"
#include "report/qt/pdf_export.h"
#include "ui/dialogs/printer_select.h"
#include "ui/preview/prt_paper.h"
#include "window_helpers.h"

using namespace rys;

namespace {

// Two tests share one private print queue, started once before them and stopped after them. The
// first drives the selection dialog and checks that it moves a printer object onto the queue. The
// second opens a preview on that queue, prints three pages and then one, and compares the rendered
// results with a reference PDF written from the same document. The spooled jobs are looked up by
// number, so the order of the prints matters.
const QString kPrinter = PrivateCupsQueue::Printer;

} // namespace

class PrintCupsTest : public QObject {
    Q_OBJECT
private slots:
    // An empty string means the queue is running; otherwise it holds the reason, which each test
    // passes to QSKIP before touching a printer.
    void initTestCase() { skip_ = queue_.Start(); }
    // Qt runs this after a failed start too, so Stop() is also called when the tests were skipped.
    void cleanupTestCase() { queue_.Stop(); }
    void printerDialogListsTheQueue();
    void printedJobsHaveTheRequestedPages();

private:
    QString skip_;
    PrivateCupsQueue queue_;
};

void PrintCupsTest::printerDialogListsTheQueue() {
    if (!skip_.isEmpty()) QSKIP(qPrintable(skip_));
    QVERIFY(QPrinterInfo::availablePrinterNames().contains(kPrinter));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);  // not on the queue yet
    // Set up before RunPrinterSelect, which does not return until its modal dialog has been
    // answered.
    auto done = ActOnModalsInTurn({[](QWidget* w) {
        auto* list = Child<QListWidget>(*w, "List1");
        const auto found = list->findItems(kPrinter, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->setCurrentItem(found.first());
        ClickButton(w, QStringLiteral("O K"));
    }});
    QCOMPARE(RunPrinterSelect(nullptr, printer), 0);
    QCOMPARE(*done, 1);
    // The printer began on PDF output, so this shows that the dialog switched it rather than left
    // it alone.
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    QCOMPARE(printer.printerName(), kPrinter);
}

void PrintCupsTest::printedJobsHaveTheRequestedPages() {
    if (!skip_.isEmpty()) QSKIP(qPrintable(skip_));
    // The process id goes into the job's file name, and the wait for printed files searches by it.
    const QString token = QStringLiteral("cupsjob%1").arg(QCoreApplication::applicationPid());
    // Two members a page: G1 and G2, G3 and G4, then G5 alone.
    auto job = PreviewJob(5);  // 3 pages
    job->JobPath = "/data/jobs/" + token.toStdString() + ".Rys";
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(kPrinter);
    PreviewOptions options;
    options.noCloseConfirm = true;
    PrtPaper preview(*job, printer, options);
    preview.show();
    QCOMPARE(preview.CanvasPrinterName(), kPrinter);

    QTemporaryDir scratch;
    const QString reference = scratch.filePath(QStringLiteral("reference.pdf"));
    QVERIFY(report::WriteReportPdf(preview.Sheet().Doc, reference.toStdString()).ok);

    auto ok = AnswerNextModal(QStringLiteral("OK"));
    Child<QPushButton>(preview, "Command1_1")->click();
    QVERIFY(ok->seen);
    const QString all = queue_.WaitForPrintedFile(token, 3);
    QVERIFY2(!all.isEmpty(), "the printed job did not arrive with 3 pages");
    // The printed pages are the report's pages, in order.
    for (int page = 1; page <= 3; ++page) {
        const QImage printed = PdfPageImage(all, page, 72, scratch.filePath(QStringLiteral("printed%1").arg(page)));
        const QImage expected = PdfPageImage(reference, page, 72, scratch.filePath(QStringLiteral("expected%1").arg(page)));
        // Sizes must agree before the pictures are compared.
        QVERIFY(!printed.isNull() && printed.size() == expected.size());
        const double differing = DifferingShare(printed, expected);
        QVERIFY2(differing < 0.002, qPrintable(QStringLiteral("page %1: %2").arg(page).arg(differing)));
    }
    // Form feeds separate the pages, and one after the last page would add an empty part, hence at
    // least 3 below.
    const QStringList pages = PdfText(PrivateCupsQueue::SpooledJob(1)).split(QLatin1Char('\f'));
    QVERIFY(pages.size() >= 3);
    QVERIFY(pages.at(0).contains(QStringLiteral("G1")) && pages.at(0).contains(QStringLiteral("G2")));
    QVERIFY(pages.at(1).contains(QStringLiteral("G3")) && pages.at(2).contains(QStringLiteral("G5")));
    QVERIFY(pages.at(0).contains(QStringLiteral("梁桁断面算定結果")));
    // The next print carries the same token, so the earlier file must not be there to be found.
    QFile::remove(all);

    // The shown page only: page 2.
    preview.GoToPage(3);
    ok = AnswerNextModal(QStringLiteral("OK"));
    preview.findChild<QAction*>(QStringLiteral("MenuFile_PrintPage"))->trigger();
    QVERIFY(ok->seen);
    const QString one = queue_.WaitForPrintedFile(token, 1);
    QVERIFY2(!one.isEmpty(), "the printed page did not arrive");
    // The file holds a single page, so its page 1 is set against the reference's page 2.
    const QImage printed = PdfPageImage(one, 1, 72, scratch.filePath(QStringLiteral("one")));
    const double same = DifferingShare(printed, PdfPageImage(reference, 2, 72, scratch.filePath(QStringLiteral("expected2"))));
    const double other = DifferingShare(printed, PdfPageImage(reference, 1, 72, scratch.filePath(QStringLiteral("expected1"))));
    QVERIFY2(same < 0.002, qPrintable(QString::number(same)));
    // The wrong page must differ clearly more: with same at 0.001, other must exceed 0.011. The
    // added 0.001 still demands a real difference when same is 0.
    QVERIFY2(other > 10 * same + 0.001, qPrintable(QString::number(other)));
    const QString text = PdfText(PrivateCupsQueue::SpooledJob(2));
    QVERIFY(text.contains(QStringLiteral("G3")) && text.contains(QStringLiteral("G4")));
    QVERIFY(!text.contains(QStringLiteral("G5")));
}

int main(int argc, char** argv) {
    // Comes before QApplication so that the scheduler is chosen before Qt can look for printers.
    UseOwnCupsScheduler();
    QApplication app(argc, argv);
    PrintCupsTest test;
    // The exit code is nonzero when a test fails; skipped tests do not count as failures.
    return QTest::qExec(&test, argc, argv);
}

#include "print_cups_test.moc"
