// Getting the report out of the preview: the print questions and the
// printed page range (QPrinter's PDF output), the message when no printer is
// there, the printer dialog and the canvas following the printer, the PDF
// export with its file dialog, overwrite question and failure message; and
// from the main window the print settings dialog (with the program's
// appendix option, kept across starts) and "計算書" handing the screen to
// the preview.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "file_bytes.h"
#include "app/qt/file_chooser.h"
#include "app/qt/install_folder.h"
#include "app/program_options_file.h"
#include "base/file_io.h"
#include "modal_helper.h"
#include "preview_helpers.h"
#include "ui/dialogs/installed_printers.h"
#include "ui/dialogs/printer_select.h"
#include "ui/main/main_form.h"
#include "ui/preview/prt_paper.h"
#include "ui/preview/report_view.h"
#include "window_helpers.h"

using namespace rys;

namespace {

// Answers the save dialog with a fixed path (or a cancel) and notes what it
// was asked.
class ScriptedChooser : public FileChooser {
public:
    std::optional<QString> answer;
    FileRequest asked;
    int calls = 0;
    std::optional<QString> ChooseOpenFile(QWidget*, const FileRequest&) override { return std::nullopt; }
    std::optional<QString> ChooseSaveFile(QWidget*, const FileRequest& request) override {
        ++calls;
        asked = request;
        return answer;
    }
};

struct Preview {
    std::unique_ptr<Job> job;
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<PrtPaper> window;

    explicit Preview(int members) : job(PreviewJob(members)) {
        PreviewOptions options;
        options.noCloseConfirm = true;
        options.screenSize = QSize(1280, 1024);
        window = std::make_unique<PrtPaper>(*job, printer, options);
        window->show();
    }
    void Trigger(const char* action) const {
        QAction* a = window->findChild<QAction*>(QString::fromUtf8(action));
        if (!a) qFatal("no action %s", action);
        a->trigger();
    }
};

// The window with `count` members of the preview job, as after reading it:
// the member commands are on.
void ShowMembers(MainForm& form, Job& job, int count) {
    auto members = PreviewJob(count);
    job.Defaults = members->Defaults;
    job.Info = members->Info;
    job.Beams = members->Beams;
    job.Factors = members->Factors;
    job.JobPath = members->JobPath;
    // Members as the window stores them: with deflection limits, which the
    // member check asks for when the command selects the member again.
    for (int n = 1; n <= job.Info.MemberCount; ++n) {
        BeamRecord& b = job.Beam(n);
        b.DeflLimitLong = 2.0f;
        b.DeflLimitShort = 3.0f;
        b.SpanRatioLong = 300;
        b.SpanRatioShort = 200;
    }
    form.RefreshAfterJobRead();
}

// The preview "計算書" opens, closed at once: its page label.
QString PreviewPageLabel(MainForm& form) {
    QString label;
    QTimer::singleShot(100, [&] {
        auto* preview = form.findChild<PrtPaper*>();
        QVERIFY(preview);
        label = Child<QLabel>(*preview, "Label1")->text();
        preview->close();
    });
    form.findChild<QAction*>(QStringLiteral("MenuJob_Go"))->trigger();
    return label;
}

} // namespace

class ReportOutputTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        SetFileChooser(nullptr);
        SetInstalledPrinters(nullptr);
    }
    void printQuestionsAndThePrintedPageRange();
    void printingWithoutAPrinterSaysSo();
    void printerDialogListsAndChooses();
    void canvasFollowsThePrinterWithoutRecomposing();
    void pdfExportDialogAndItsAnswers();
    void pdfExportThatFailsIsTold();
    void pdfStartFolder();
    void printSettingsStoredOrDiscarded();
    void reportCommandHandsTheScreenToThePreview();
    void appendixOptionIsKeptForTheProgramAndReachesThePreview();
};

void ReportOutputTest::printQuestionsAndThePrintedPageRange() {
    Preview p(5);  // 3 pages
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("printed.pdf"));
    p.printer.setOutputFormat(QPrinter::PdfFormat);
    p.printer.setOutputFileName(out);

    // Cancelling either question prints nothing.
    auto cancelled = AnswerNextModal(QStringLiteral("キャンセル"));
    Child<QPushButton>(*p.window, "Command1_1")->click();
    QVERIFY(cancelled->seen);
    QCOMPARE(cancelled->title, QStringLiteral("確認ﾒｯｾｰｼﾞ"));
    // Both questions say the paper: the printer's set-up does not change it.
    const QString paper = QStringLiteral("\n\n※ 計算書は A4 縦で印刷します。ﾌﾟﾘﾝﾀｰの設定の用紙ｻｲｽﾞと印刷の向きは使いません。");
    QCOMPARE(cancelled->text, QStringLiteral("作成した計算書(全ページ)をプリンターへ出力します。よろしいですか？") + paper);
    QCOMPARE(cancelled->buttons, (QStringList{"OK", "キャンセル"}));
    cancelled = AnswerNextModal(QStringLiteral("キャンセル"));
    p.Trigger("MenuFile_PrintPage");
    QCOMPARE(cancelled->text, QStringLiteral("現在、表示されているページのみ印刷します。") + paper);
    QVERIFY(!QFile::exists(out));

    // All pages, in order.
    auto ok = AnswerNextModal(QStringLiteral("OK"));
    p.Trigger("MenuFile_Print");
    QVERIFY(ok->seen);
    QCOMPARE(PdfPageCount(out), 3);
    const QStringList pages = PdfText(out).split(QLatin1Char('\f'));
    QVERIFY(pages.at(0).contains(QStringLiteral("G1")) && pages.at(0).contains(QStringLiteral("G2")));
    QVERIFY(pages.at(2).contains(QStringLiteral("G5")));
    QVERIFY(pages.at(0).contains(QStringLiteral("梁桁断面算定結果")));

    // The shown page only.
    QFile::remove(out);
    Child<QPushButton>(*p.window, "Command2_1")->click();
    ok = AnswerNextModal(QStringLiteral("OK"));
    p.Trigger("MenuFile_PrintPage");
    QCOMPARE(PdfPageCount(out), 1);
    const QString page2 = PdfText(out);
    QVERIFY(page2.contains(QStringLiteral("G3")) && page2.contains(QStringLiteral("G4")));
    QVERIFY(!page2.contains(QStringLiteral("G1")));
    // Printed on the document's paper, whatever the printer had.
    QVERIFY(RunTool(QStringLiteral("pdfinfo"), {out}).contains(QStringLiteral("(A4)")));
    // The printer keeps its own set-up.
    QCOMPARE(p.printer.fullPage(), false);
}

void ReportOutputTest::printingWithoutAPrinterSaysSo() {
    // A printer with nowhere to go (neither a device nor an output file), as
    // the program's printer is when it was made with no printer installed.
    // Only with no printer installed is that said; otherwise the system's
    // default (else the first) becomes current. Here the listed printers do
    // not exist, so the printer asked for is then not found.
    const QStringList two{QStringLiteral("事務所 A3"), QStringLiteral("Laser")};
    const struct {
        InstalledPrinters installed;
        QString told;
    } cases[] = {
        {{}, QStringLiteral("プリンターがインストールされていません。")},
        {{two, QStringLiteral("Laser")}, QStringLiteral("プリンター Laser が見つかりません。")},
        {{two, QString()}, QStringLiteral("プリンター 事務所 A3 が見つかりません。")},
        {{two, QStringLiteral("Removed")}, QStringLiteral("プリンター 事務所 A3 が見つかりません。")},
    };
    for (const auto& c : cases) {
        SetInstalledPrinters(&c.installed);
        Preview p(1);
        p.printer.setOutputFormat(QPrinter::PdfFormat);
        p.printer.setOutputFileName(QString());
        auto seen = AnswerModalsInTurn({QStringLiteral("OK"), QStringLiteral("OK")});
        p.Trigger("MenuFile_Print");
        QTRY_COMPARE(seen->size(), 2);
        SetInstalledPrinters(nullptr);
        QCOMPARE(seen->at(1).title, QStringLiteral("確認ﾒｯｾｰｼﾞ"));
        QVERIFY2(seen->at(1).text.startsWith(c.told), qPrintable(seen->at(1).text));
        QVERIFY(seen->at(1).text.contains(QStringLiteral("計算書を印刷できません。")));
    }

    // The printer dialog without printers: an empty list.
    PrinterSelect empty({}, QString());
    QCOMPARE(Child<QListWidget>(empty, "List1")->count(), 0);
}

void ReportOutputTest::printerDialogListsAndChooses() {
    const QStringList installed{QStringLiteral("事務所 A3"), QStringLiteral("PDF"), QStringLiteral("Laser")};
    {
        PrinterSelect dialog(installed, QStringLiteral("PDF"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("プリンターの設定"));
        auto* list = Child<QListWidget>(dialog, "List1");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QStringLiteral("事務所 A3"));
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(Child<QLabel>(dialog, "Label1")->text(), QStringLiteral("PDF"));
        // A click copies the entry into Label1; "O K" takes it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(2)).center());
        QCOMPARE(Child<QLabel>(dialog, "Label1")->text(), QStringLiteral("Laser"));
        Child<QPushButton>(dialog, "Command1_0")->click();
        QCOMPARE(dialog.ChosenPrinter(), QStringLiteral("Laser"));
        QCOMPARE(dialog.Cancelled(), 0);
    }
    {
        // A double-click acts as "O K".
        PrinterSelect dialog(installed, QStringLiteral("PDF"));
        auto* list = Child<QListWidget>(dialog, "List1");
        emit list->itemDoubleClicked(list->item(0));
        QCOMPARE(dialog.ChosenPrinter(), QStringLiteral("事務所 A3"));
        QCOMPARE(dialog.Cancelled(), 0);
    }
    {
        PrinterSelect dialog(installed, QStringLiteral("PDF"));
        Child<QListWidget>(dialog, "List1")->setCurrentRow(2);
        Child<QPushButton>(dialog, "Command1_1")->click();
        QVERIFY(dialog.ChosenPrinter().isEmpty());
        QCOMPARE(dialog.Cancelled(), 1);
    }
    {
        // One printer: listed and selected. A current printer that is not
        // installed: nothing selected, and "O K" changes nothing.
        PrinterSelect one({QStringLiteral("PDF")}, QStringLiteral("PDF"));
        QCOMPARE(Child<QListWidget>(one, "List1")->currentRow(), 0);
        PrinterSelect gone(installed, QStringLiteral("Removed"));
        QCOMPARE(Child<QListWidget>(gone, "List1")->currentRow(), -1);
        Child<QPushButton>(gone, "Command1_0")->click();
        QVERIFY(gone.ChosenPrinter().isEmpty());
        QCOMPARE(gone.Cancelled(), 0);
    }
}

void ReportOutputTest::canvasFollowsThePrinterWithoutRecomposing() {
    Preview p(3);
    QCOMPARE(p.window->CanvasOrientation(), 0);
    const report::ReportDocument* document = &p.window->Sheet().Doc;
    const int pages = p.window->PageCount();
    // The printer now lies in landscape; the dialog is cancelled.
    p.printer.setPageOrientation(QPageLayout::Landscape);
    auto seen = AnswerNextModal(QStringLiteral("ｷｬﾝｾﾙ"));
    p.Trigger("MenuFile_Printer");
    QVERIFY(seen->seen);
    QCOMPARE(seen->title, QStringLiteral("プリンターの設定"));
    QCOMPARE(p.job->DialogCancelled, 1);
    QCOMPARE(p.window->CanvasOrientation(), 1);
    QCOMPARE(p.window->CanvasPrinterName(), p.printer.printerName());
    QCOMPARE(&p.window->Sheet().Doc, document);
    QCOMPARE(p.window->PageCount(), pages);
    QCOMPARE(p.window->Paper()->Document(), document);
}

void ReportOutputTest::pdfExportDialogAndItsAnswers() {
    Preview p(5);
    ScriptedChooser chooser;
    SetFileChooser(&chooser);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rys_beam01.pdf"));

    // Cancelled: no file, DialogCancelled set.
    p.Trigger("MenuFile_Pdf");
    QCOMPARE(chooser.calls, 1);
    QCOMPARE(chooser.asked.title, QStringLiteral("『 QUIM-Rys 計算書の PDF 出力 』"));
    QCOMPARE(chooser.asked.proposedName, QStringLiteral("Rys_beam01"));
    QCOMPARE(chooser.asked.filter, QStringLiteral("PDF(*.pdf);;すべてのﾌｧｲﾙ(*.*)"));
    QCOMPARE(chooser.asked.defaultSuffix, QStringLiteral("pdf"));
    QCOMPARE(p.job->DialogCancelled, 1);
    QVERIFY(QDir(dir.path()).isEmpty());

    // A new file: all pages, then the question to open it (No).
    chooser.answer = path;
    auto made = AnswerNextModal(QStringLiteral("いいえ"));
    p.Trigger("MenuFile_Pdf");
    QVERIFY(made->seen);
    QCOMPARE(p.job->DialogCancelled, 0);
    QCOMPARE(made->title, QStringLiteral("確認メッセージ"));
    QCOMPARE(made->text, NativePath(path) + "\n\nを作成しました。\n\n作成した PDF を表示しますか？");
    QCOMPARE(made->buttons, (QStringList{"はい", "いいえ"}));
    QCOMPARE(PdfPageCount(path), 3);
    const QStringList pages = PdfText(path).split(QLatin1Char('\f'));
    QVERIFY(pages.at(0).contains(QStringLiteral("G1")) && pages.at(2).contains(QStringLiteral("G5")));

    // An existing file, Cancel: kept as it was, nothing written.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old bytes");
    old.close();
    auto kept = AnswerNextModal(QStringLiteral("キャンセル"));
    p.Trigger("MenuFile_Pdf");
    QVERIFY(kept->seen);
    QCOMPARE(kept->title, QStringLiteral("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE(kept->text, NativePath(path) + "\n\nはすでに存在します。\n\n上書きしてもよろしいですか。");
    QCOMPARE(kept->buttons, (QStringList{"OK", "キャンセル"}));
    QCOMPARE(FileBytes(path), QByteArray("old bytes"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // An existing file, OK: replaced by the report.
    auto replaced = AnswerModalsInTurn({QStringLiteral("OK"), QStringLiteral("いいえ")});
    p.Trigger("MenuFile_Pdf");
    QTRY_COMPARE(replaced->size(), 2);
    QCOMPARE(PdfPageCount(path), 3);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // A job not yet saved proposes "Rys_".
    p.job->JobPath = NewJobPath;
    chooser.answer.reset();
    p.Trigger("MenuFile_Pdf");
    QCOMPARE(chooser.asked.proposedName, QStringLiteral("Rys_"));
}

void ReportOutputTest::pdfExportThatFailsIsTold() {
    Preview p(1);
    ScriptedChooser chooser;
    SetFileChooser(&chooser);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no such folder/report.pdf"));
    chooser.answer = path;
    auto told = AnswerNextModal(QStringLiteral("OK"));
    p.Trigger("MenuFile_Pdf");
    QVERIFY(told->seen);
    QCOMPARE(told->title, QStringLiteral("確認ﾒｯｾｰｼﾞ"));
    QVERIFY(told->text.contains(QStringLiteral("保存できませんでした")));
    QVERIFY(told->text.contains(NativePath(path)));
    QVERIFY(told->text.contains(QStringLiteral("理由: ")));
    QVERIFY(!QFile::exists(path));
}

void ReportOutputTest::pdfStartFolder() {
    Preview p(1);
    ScriptedChooser chooser;
    SetFileChooser(&chooser);
    QTemporaryDir windows;
    QVERIFY(QDir(windows.path()).mkdir(QStringLiteral("ﾃﾞｽｸﾄｯﾌﾟ")));
    qputenv("winbootdir", windows.path().toUtf8());
    p.Trigger("MenuFile_Pdf");
    QCOMPARE(chooser.asked.folder, QDir::toNativeSeparators(windows.path() + QStringLiteral("/ﾃﾞｽｸﾄｯﾌﾟ")));
    // Without the variable, or when its desktop is not there: the user's
    // desktop (not a folder named "\ﾃﾞｽｸﾄｯﾌﾟ"), or the home folder when the
    // user has no desktop folder.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString expected = QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
    qputenv("winbootdir", "/no/such/windows");
    p.Trigger("MenuFile_Pdf");
    QCOMPARE(chooser.asked.folder, expected);
    qunsetenv("winbootdir");
    p.Trigger("MenuFile_Pdf");
    QCOMPARE(chooser.asked.folder, expected);
}

void ReportOutputTest::printSettingsStoredOrDiscarded() {
    QTemporaryDir install;
    auto job = std::make_unique<Job>();
    MainForm form(*job, {install.path(), 1280});
    QAction* settings = form.findChild<QAction*>(QStringLiteral("MenuOption_Print"));
    QVERIFY(settings);
    job->Info.ReportTitle = "元の見出し";
    job->Info.PageNumbering = 2;
    job->Info.StartPage = 3;
    job->JobDirty = 0;

    // Edited, then "ｷｬﾝｾﾙ": nothing stored, not marked changed.
    auto done = ActOnModalsInTurn({[](QWidget* w) {
        QCOMPARE(Child<QLineEdit>(*w, "Text1")->text(), QStringLiteral("元の見出し"));
        QVERIFY(Child<QRadioButton>(*w, "Option1_1")->isChecked());
        QCOMPARE(Child<QLineEdit>(*w, "Text2")->text(), QStringLiteral("3"));
        Child<QLineEdit>(*w, "Text1")->setText(QStringLiteral("別の見出し"));
        ClickButton(w, QStringLiteral("ｷｬﾝｾﾙ"));
    }});
    settings->trigger();
    QCOMPARE(*done, 1);
    QCOMPARE(job->Info.ReportTitle, std::string("元の見出し"));
    QCOMPARE(job->JobDirty, 0);
    QCOMPARE(job->DialogCancelled, 1);

    // "OK", the question answered No (the dialog stays), then OK and Yes.
    bool greyed = false;
    done = ActOnModalsInTurn({
        [&](QWidget* w) {
            auto* title = Child<QLineEdit>(*w, "Text1");
            title->clear();
            title->setFocus();
            title->insert(QStringLiteral("  新しい見出し  "));
            Child<QRadioButton>(*w, "Option1_0")->click();  // "付けない"
            greyed = !Child<QLineEdit>(*w, "Text2")->isEnabled() && !Child<QLabel>(*w, "Label2")->isEnabled();
            Child<QLineEdit>(*w, "Text2")->setText(QStringLiteral("07"));
            ClickButton(w, QStringLiteral("OK"));
        },
        [](QWidget* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("確認ﾒｯｾｰｼﾞ"));
            QCOMPARE(qobject_cast<QMessageBox*>(box)->text(), QStringLiteral("設定項目を有効にしますか？"));
            ClickButton(box, QStringLiteral("いいえ"));
        },
        [](QWidget* w) {
            QVERIFY(w->isVisible());
            ClickButton(w, QStringLiteral("OK"));
        },
        [](QWidget* box) { ClickButton(box, QStringLiteral("はい")); },
    });
    settings->trigger();
    QCOMPARE(*done, 4);
    QVERIFY(greyed);
    QCOMPARE(job->Info.ReportTitle, std::string("新しい見出し"));
    QCOMPARE(int(job->Info.PageNumbering), 1);
    QCOMPARE(int(job->Info.StartPage), 7);
    QCOMPARE(job->JobDirty, 1);
    QCOMPARE(job->DialogCancelled, 0);

    // An empty first page number stores 0.
    done = ActOnModalsInTurn({[](QWidget* w) {
                                  Child<QRadioButton>(*w, "Option1_1")->click();
                                  QVERIFY(Child<QLineEdit>(*w, "Text2")->isEnabled());
                                  Child<QLineEdit>(*w, "Text2")->clear();
                                  ClickButton(w, QStringLiteral("OK"));
                              },
                              [](QWidget* box) { ClickButton(box, QStringLiteral("はい")); }});
    settings->trigger();
    QCOMPARE(*done, 2);
    QCOMPARE(int(job->Info.StartPage), 0);
    QCOMPARE(int(job->Info.PageNumbering), 2);
}

void ReportOutputTest::reportCommandHandsTheScreenToThePreview() {
    QTemporaryDir install;
    auto job = std::make_unique<Job>();
    MainForm form(*job, {install.path(), 1280});
    form.show();
    ShowMembers(form, *job, 3);
    Child<QCheckBox>(form, "Check2_1")->setChecked(false);

    // While the preview is up the main window is hidden; its close question
    // answered No keeps it up, Yes brings the main window back.
    bool mainHidden = false;
    QString label;
    QTimer::singleShot(100, [&] {
        auto* preview = form.findChild<PrtPaper*>();
        QVERIFY(preview);
        mainHidden = !form.isVisible() && preview->isVisible();
        label = Child<QLabel>(*preview, "Label1")->text();
        auto answers = AnswerModalsInTurn({QStringLiteral("いいえ")});
        preview->close();
        QVERIFY(preview->isVisible());
        answers = AnswerModalsInTurn({QStringLiteral("はい")});
        preview->close();
    });
    form.findChild<QAction*>(QStringLiteral("MenuJob_Go"))->trigger();
    QVERIFY(mainHidden);
    QCOMPARE(label, QStringLiteral("1 / 2"));
    QVERIFY(form.isVisible());
    QVERIFY(!form.findChild<PrtPaper*>());
}

void ReportOutputTest::appendixOptionIsKeptForTheProgramAndReachesThePreview() {
    QTemporaryDir install;
    QString optionsFile;
    {
        auto job = std::make_unique<Job>();
        MainForm form(*job, {install.path(), 1280});
        form.show();
        optionsFile = form.ProgramOptionsPath();
        QVERIFY(!form.Options().spanAppendix);
        ShowMembers(form, *job, 3);
        Child<QCheckBox>(form, "Check2_1")->setChecked(true);
        QCOMPARE(PreviewPageLabel(form), QStringLiteral("1 / 2"));

        // Ticked, "OK", "はい": the option holds at once and is kept beside
        // the settings file; the job's own settings are stored as ever.
        job->JobDirty = 0;
        auto done = ActOnModalsInTurn({
            [](QWidget* w) {
                auto* check = Child<QCheckBox>(*w, "Check1");
                QVERIFY(!check->isChecked());
                QCOMPARE(check->accessibleName(), QStringLiteral("付録に断面力図を付ける"));
                QTest::mouseClick(check, Qt::LeftButton);
                QVERIFY(check->isChecked());
                ClickButton(w, QStringLiteral("OK"));
            },
            [](QWidget* box) { ClickButton(box, QStringLiteral("はい")); },
        });
        form.findChild<QAction*>(QStringLiteral("MenuOption_Print"))->trigger();
        QCOMPARE(*done, 2);
        QVERIFY(form.Options().spanAppendix);
        QCOMPARE(job->JobDirty, 1);
        ProgramOptions kept;
        QVERIFY(ReadProgramOptions(kept, PathFromUtf8(optionsFile.toStdString())).ok());
        QVERIFY(kept.spanAppendix);
        // Three members on two pages, their appendix on two more.
        QCOMPARE(PreviewPageLabel(form), QStringLiteral("1 / 4"));
    }

    // The next start reads it; unticked and cancelled, it stays.
    auto job = std::make_unique<Job>();
    MainForm form(*job, {install.path(), 1280});
    form.show();
    QVERIFY(form.Options().spanAppendix);
    auto done = ActOnModalsInTurn({[](QWidget* w) {
        auto* check = Child<QCheckBox>(*w, "Check1");
        QVERIFY(check->isChecked());
        QTest::mouseClick(check, Qt::LeftButton);
        ClickButton(w, QStringLiteral("ｷｬﾝｾﾙ"));
    }});
    form.findChild<QAction*>(QStringLiteral("MenuOption_Print"))->trigger();
    QCOMPARE(*done, 1);
    QVERIFY(form.Options().spanAppendix);
    ShowMembers(form, *job, 1);
    Child<QCheckBox>(form, "Check2_1")->setChecked(true);
    QCOMPARE(PreviewPageLabel(form), QStringLiteral("1 / 2"));

    // A damaged file is told at the start, and the option is off.
    QFile damaged(optionsFile);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate) && damaged.write("{\"format\": 1") > 0);
    damaged.close();
    auto seen = AnswerModalsInTurn({QStringLiteral("OK")});
    auto again = std::make_unique<Job>();
    MainForm restarted(*again, {install.path(), 1280});
    QCOMPARE(seen->size(), 1);
    QVERIFY2(seen->at(0).text.contains(QStringLiteral("QUIMRys.options.json")), qPrintable(seen->at(0).text));
    QVERIFY(!restarted.Options().spanAppendix);
}

QTEST_MAIN(ReportOutputTest)
#include "report_output_test.moc"
