// Printing through a real print queue: the test starts a CUPS scheduler of
// its own (private folders and socket, stopped at the end) with a PDF
// printer (cups-pdf), picks that printer in PrinterSelect, prints the whole
// report and one page from the preview, and reads the printed files back:
// their pages, their pictures against the PDF writer's pages, and the text
// of the job the queue received (the queue's filters turn the glyphs into
// pictures, so the printed file has no text to read). Without root, cupsd or
// cups-pdf the test is skipped with the reason.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

#include "modal_helper.h"
#include "preview_helpers.h"
#include "report/qt/pdf_export.h"
#include "ui/dialogs/printer_select.h"
#include "ui/preview/prt_paper.h"
#include "window_helpers.h"

using namespace rys;

namespace {

const QString kPrinter = QStringLiteral("QuimRysPDF");

// The folder of the scheduler; its socket is handed to every CUPS client of
// this process through CUPS_SERVER, which must be set before the first one.
QString SchedulerFolder() {
    static const QString folder =
        QDir::temp().filePath(QStringLiteral("quimrys-cups-%1").arg(QCoreApplication::applicationPid()));
    return folder;
}

bool WriteText(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// Where cups-pdf puts the files of the current user: its "Out" setting with
// ${HOME} and ${USER} filled in.
QStringList OutputFolders() {
    const passwd* user = getpwuid(getuid());
    const QString home = user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString();
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(conf.readAll()).split(QLatin1Char('\n'))) {
            const QString t = line.trimmed();
            if (t.startsWith(QLatin1String("Out "))) out = t.mid(4).trimmed();
        }
    }
    out.replace(QLatin1String("${HOME}"), home).replace(QLatin1String("${USER}"), name);
    return {out, QStringLiteral("/var/spool/cups-pdf")};
}

} // namespace

class PrintCupsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void printerDialogListsTheQueue();
    void printedJobsHaveTheRequestedPages();

private:
    bool run(const QString& program, const QStringList& args, QString* output = nullptr);
    // The printed file whose name holds `token`, once it is complete.
    QString waitForPrintedFile(const QString& token, int pages);
    // The document of job `id` as the queue received it.
    QString spooledJob(int id) const {
        return QDir(SchedulerFolder()).filePath(QStringLiteral("spool/d%1-001").arg(id, 5, 10, QLatin1Char('0')));
    }

    QString skip_;
    QStringList madeFolders_;  // output folders the backend had to make
    QProcess cupsd_;
    QDateTime started_;
    QStringList printed_;
};

bool PrintCupsTest::run(const QString& program, const QStringList& args, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return ok;
}

void PrintCupsTest::initTestCase() {
    started_ = QDateTime::currentDateTime().addSecs(-1);
    for (const QString& folder : OutputFolders())
        if (!QFileInfo::exists(folder)) madeFolders_ << folder;
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/bin"});
    if (geteuid() != 0) skip_ = QStringLiteral("a private CUPS scheduler with the cups-pdf backend needs root");
    else if (cupsd.isEmpty()) skip_ = QStringLiteral("cupsd is not installed (Debian package cups)");
    else if (!QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
        skip_ = QStringLiteral("the cups-pdf backend is not installed (Debian package printer-driver-cups-pdf)");
    if (!skip_.isEmpty()) return;

    // Folders of the scheduler, owned by the user it runs its filters as.
    QDir dir(SchedulerFolder());
    dir.removeRecursively();
    for (const char* sub : {"root/ppd", "spool/tmp", "cache", "state", "log"}) dir.mkpath(QString::fromUtf8(sub));
    const passwd* lp = getpwnam("lp");
    if (!lp) {
        skip_ = QStringLiteral("there is no user lp for the scheduler");
        return;
    }
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log"})
        if (chown(QFile::encodeName(dir.filePath(QString::fromUtf8(sub))).constData(), lp->pw_uid, lp->pw_gid) != 0)
            qWarning("chown %s failed", sub);
    QFile::setPermissions(dir.filePath(QStringLiteral("spool/tmp")), QFileDevice::Permissions(0x7777));
    const QString d = dir.absolutePath();
    QVERIFY(WriteText(dir.filePath(QStringLiteral("cups-files.conf")),
                      QStringLiteral("ServerRoot %1/root\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                     "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                                     "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nPrintcap %1/printcap\n"
                                     "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nUser lp\nGroup lp\n"
                                     "SystemGroup root\nSandboxing Relaxed\n")
                          .arg(d)));
    QVERIFY(WriteText(dir.filePath(QStringLiteral("cupsd.conf")),
                      QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nBrowsing No\nWebInterface No\nPreserveJobFiles Yes\n"
                                     "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                     "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                     "  </Limit>\n</Policy>\n")
                          .arg(d)));
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath(QStringLiteral("cupsd.conf")),
                         QStringLiteral("-s"), dir.filePath(QStringLiteral("cups-files.conf"))});
    if (!cupsd_.waitForStarted(10000)) {
        skip_ = QStringLiteral("cupsd could not start: ") + cupsd_.errorString();
        return;
    }
    QString output;
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
        QTest::qWait(100);
        up = run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &output) && output.contains(QLatin1String("is running"));
        if (cupsd_.state() == QProcess::NotRunning) break;
    }
    if (!up) {
        skip_ = QStringLiteral("cupsd did not start: ") + QString::fromLocal8Bit(cupsd_.readAll()).trimmed();
        return;
    }
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), kPrinter, QStringLiteral("-E"), QStringLiteral("-v"),
                                         QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                                         QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")},
             &output)) {
        skip_ = QStringLiteral("the PDF printer could not be added: ") + output.trimmed();
        return;
    }
    QVERIFY(run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), kPrinter}));
}

void PrintCupsTest::cleanupTestCase() {
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }
    QDir(SchedulerFolder()).removeRecursively();
    for (const QString& file : printed_) QFile::remove(file);
    for (const QString& folder : madeFolders_) QDir().rmdir(folder);  // only when empty
}

QString PrintCupsTest::waitForPrintedFile(const QString& token, int pages) {
    // The backend writes the file when the job has passed its filters.
    for (int i = 0; i < 600; ++i) {
        for (const QString& folder : OutputFolders()) {
            QDirIterator it(folder, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo file(it.next());
                if (!file.fileName().contains(token) || file.lastModified() < started_) continue;
                if (!printed_.contains(file.absoluteFilePath())) printed_ << file.absoluteFilePath();
                if (PdfPageCount(file.absoluteFilePath()) == pages) return file.absoluteFilePath();
            }
        }
        QTest::qWait(100);
    }
    return {};
}

void PrintCupsTest::printerDialogListsTheQueue() {
    if (!skip_.isEmpty()) QSKIP(qPrintable(skip_));
    QVERIFY(QPrinterInfo::availablePrinterNames().contains(kPrinter));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);  // not on the queue yet
    auto done = ActOnModalsInTurn({[](QWidget* w) {
        auto* list = Child<QListWidget>(*w, "List1");
        const auto found = list->findItems(kPrinter, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->setCurrentItem(found.first());
        ClickButton(w, QStringLiteral("O K"));
    }});
    QCOMPARE(RunPrinterSelect(nullptr, printer), 0);
    QCOMPARE(*done, 1);
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    QCOMPARE(printer.printerName(), kPrinter);
}

void PrintCupsTest::printedJobsHaveTheRequestedPages() {
    if (!skip_.isEmpty()) QSKIP(qPrintable(skip_));
    const QString token = QStringLiteral("cupsjob%1").arg(QCoreApplication::applicationPid());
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
    const QString all = waitForPrintedFile(token, 3);
    QVERIFY2(!all.isEmpty(), "the printed job did not arrive with 3 pages");
    // The printed pages are the report's pages, in order.
    for (int page = 1; page <= 3; ++page) {
        const QImage printed = PdfPageImage(all, page, 72, scratch.filePath(QStringLiteral("printed%1").arg(page)));
        const QImage expected = PdfPageImage(reference, page, 72, scratch.filePath(QStringLiteral("expected%1").arg(page)));
        QVERIFY(!printed.isNull() && printed.size() == expected.size());
        const double differing = DifferingShare(printed, expected);
        QVERIFY2(differing < 0.002, qPrintable(QStringLiteral("page %1: %2").arg(page).arg(differing)));
    }
    const QStringList pages = PdfText(spooledJob(1)).split(QLatin1Char('\f'));
    QVERIFY(pages.size() >= 3);
    QVERIFY(pages.at(0).contains(QStringLiteral("G1")) && pages.at(0).contains(QStringLiteral("G2")));
    QVERIFY(pages.at(1).contains(QStringLiteral("G3")) && pages.at(2).contains(QStringLiteral("G5")));
    QVERIFY(pages.at(0).contains(QStringLiteral("梁桁断面算定結果")));
    QFile::remove(all);

    // The shown page only: page 2.
    preview.GoToPage(3);
    ok = AnswerNextModal(QStringLiteral("OK"));
    preview.findChild<QAction*>(QStringLiteral("MenuFile_PrintPage"))->trigger();
    QVERIFY(ok->seen);
    const QString one = waitForPrintedFile(token, 1);
    QVERIFY2(!one.isEmpty(), "the printed page did not arrive");
    const QImage printed = PdfPageImage(one, 1, 72, scratch.filePath(QStringLiteral("one")));
    const double same = DifferingShare(printed, PdfPageImage(reference, 2, 72, scratch.filePath(QStringLiteral("expected2"))));
    const double other = DifferingShare(printed, PdfPageImage(reference, 1, 72, scratch.filePath(QStringLiteral("expected1"))));
    QVERIFY2(same < 0.002, qPrintable(QString::number(same)));
    QVERIFY2(other > 10 * same + 0.001, qPrintable(QString::number(other)));
    const QString text = PdfText(spooledJob(2));
    QVERIFY(text.contains(QStringLiteral("G3")) && text.contains(QStringLiteral("G4")));
    QVERIFY(!text.contains(QStringLiteral("G5")));
}

int main(int argc, char** argv) {
    qputenv("CUPS_SERVER", QFile::encodeName(SchedulerFolder() + QStringLiteral("/cups.sock")));
    QApplication app(argc, argv);
    PrintCupsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "print_cups_test.moc"
