// The output commands of the preview: printing all pages or the shown one on
// the canvas's printer, changing the printer, and writing the report to a
// PDF file. All of them send the pages the preview holds; nothing is
// recomposed.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>

#include "app/qt/file_chooser.h"
#include "app/qt/file_messages.h"
#include "app/qt/message_box.h"
#include "app/qt/shown_path.h"
#include "base/paths.h"
#include "report/qt/pdf_export.h"
#include "report/qt/print_report.h"
#include "ui/dialogs/installed_printers.h"
#include "ui/dialogs/printer_select.h"
#include "ui/preview/prt_paper.h"
#include "ui/preview/report_view.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

// A printer with nowhere to go: neither a device nor an output file (the
// program's printer when it was made with no printer installed).
bool HasNoDevice(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
}

// Why `printer` cannot take a job, or empty when it can.
std::string PrinterProblem(const QPrinter& printer, const InstalledPrinters& installed) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !HasNoDevice(printer)) return "";
    if (printer.outputFormat() == QPrinter::NativeFormat && installed.names.contains(printer.printerName())) return "";
    if (installed.names.isEmpty()) return "プリンターがインストールされていません。";
    // A printer that is gone, or the one that should have become current and
    // could not.
    const QString missing = HasNoDevice(printer) ? PrinterToMakeCurrent(installed) : printer.printerName();
    return "プリンター " + missing.toStdString() + " が見つかりません。";
}

} // namespace

void PrtPaper::PrintAll() {
    if (AskUser(this, std::string("作成した計算書(全ページ)をプリンターへ出力します。よろしいですか？\r\r") + ReportPaperNote,
                AskOkCancel) != AnswerOk)
        return;
    PrintPages(1, PageCount());
}

void PrtPaper::PrintThisPage() {
    if (AskUser(this, std::string("現在、表示されているページのみ印刷します。\r\r") + ReportPaperNote, AskOkCancel) !=
        AnswerOk)
        return;
    PrintPages(Paper_->Page(), Paper_->Page());
}

void PrtPaper::PrintPages(int first, int last) {
    if (printer_.outputFormat() == QPrinter::NativeFormat && !canvasPrinter_.isEmpty() &&
        printer_.printerName() != canvasPrinter_)
        printer_.setPrinterName(canvasPrinter_);
    const InstalledPrinters installed = CurrentInstalledPrinters();
    // No printer is current (none was installed when the program's printer
    // was made): the system's default, else the first installed one, becomes
    // current, and the canvas follows it.
    if (HasNoDevice(printer_) && !PrinterToMakeCurrent(installed).isEmpty()) {
        printer_.setPrinterName(PrinterToMakeCurrent(installed));
        if (!HasNoDevice(printer_)) CopyPrinterToCanvas();
    }
    const std::string problem = PrinterProblem(printer_, installed);
    if (!problem.empty()) {
        AskUser(this, problem + "\r\r計算書を印刷できません。", AskOk);
        return;
    }
    const std::string jobName =
        "QUIM-Rys " + NativeBaseNameOf(job_.JobPath).value_or(NativeFileNameOf(job_.JobPath).value_or(job_.JobPath));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const report::PrintResult printed = report::PrintReportPages(printer_, sheet_->Doc, first, last, jobName);
    QApplication::restoreOverrideCursor();
    if (!printed.ok) {
        const QString device = printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName()
                                                                              : printer_.printerName();
        AskUser(this, "計算書を印刷できませんでした。\r\rプリンター: " + device.toStdString() + "\r\r理由: " +
                          printed.problem, AskOk);
    }
}

void PrtPaper::CopyPrinterToCanvas() {
    canvasPrinter_ = printer_.printerName();
    canvasOrientation_ = printer_.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
}

void PrtPaper::ChangePrinter() {
    job_.DialogCancelled = RunPrinterSelect(this, printer_);
    // Confirmed or not, the canvas follows the current printer; the pages
    // stay as they were composed.
    CopyPrinterToCanvas();
}

QString PrtPaper::PdfStartFolder() const {
    // The desktop of the Windows installation that "winbootdir" names, else
    // the user's desktop; the first of them that is there (the home folder
    // when neither is).
    QStringList candidates;
    const QString windows = qEnvironmentVariable("winbootdir");
    if (!windows.isEmpty()) candidates << QDir::toNativeSeparators(windows + QStringLiteral("/ﾃﾞｽｸﾄｯﾌﾟ"));
    candidates << QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    for (const QString& folder : candidates)
        if (QFileInfo(folder).isDir()) return folder;
    return QDir::homePath();
}

void PrtPaper::ExportPdf() {
    job_.DialogCancelled = 0;
    const std::string baseName = NativeBaseNameOf(job_.JobPath).value_or("");
    FileRequest request;
    request.title = U("『 QUIM-Rys 計算書の PDF 出力 』");
    request.folder = PdfStartFolder();
    request.proposedName = U("Rys_" + baseName);
    request.filter = U("PDF(*.pdf);;すべてのﾌｧｲﾙ(*.*)");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> chosen = CurrentFileChooser().ChooseSaveFile(this, request);
    if (!chosen || chosen->isEmpty()) {
        job_.DialogCancelled = 1;
        return;
    }
    const QString path = *chosen;
    if (QFileInfo::exists(path)) {
        const std::string question = ShownPath(path.trimmed()).toStdString() + "\r\r" + "はすでに存在します。" + "\r\r" +
                                     "上書きしてもよろしいですか。";
        if (AskUser(this, question, AskOkCancel) != AnswerOk) return;
    }
    // The old file is replaced only by a complete new one: a failed write
    // leaves it as it was.
    repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const report::PdfResult written = report::WriteReportPdf(sheet_->Doc, path.toStdString(), windowTitle().toStdString());
    QApplication::restoreOverrideCursor();
    if (!written.ok) {
        ReportFileFailure(this, FileAction::Write, path.toStdString(), written.problem);
        return;
    }
    const std::string done = ShownPath(path).toStdString() + "\n\n" + "を作成しました。" + "\n\n" + "作成した PDF を表示しますか？";
    if (AskUser(this, done, AskYesNo, MsgTitleWide) == AnswerYes) OpenDocument(this, path.toStdString());
}

} // namespace rys
