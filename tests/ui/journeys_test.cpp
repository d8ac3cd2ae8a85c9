// The program as engineers use it, story by story, end to end: the real main
// window and dialogs, real files in a scratch folder, only the file dialogs
// answered by the test's chooser. Each story checks the records, the bytes of
// the files, the list lines and the report pages, and holds the program to
// what the batch tool makes of the same file:
//   - a new job of three members typed in, saved, the program ended and
//     started again, the job opened from the recent files: the records are
//     what was typed, and "quimrys-batch calc" gives what the result window
//     showed;
//   - an example job opened, a span and a load changed, checked alone,
//     changed and saved, then "計算書": the preview's pages are those of
//     "quimrys-batch report" on the saved file (display lists and one page's
//     pixels);
//   - the report printed on a real print queue and written to a PDF file
//     from the preview;
//   - the default data and a class's strengths changed, the program started
//     again, a new member and its report use them;
//   - failures on the way are told and lose nothing: a read-only job folder
//     before a save, a full disk before a PDF export, a damaged job file
//     before an open.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <functional>
#include <memory>

#include "file_bytes.h"
#include "app/job_file.h"
#include "base/file_io.h"
#include "base/numbers.h"
#include "base/version.h"
#include "cups_queue.h"
#include "form_driver.h"
#include "materials/default_data_file.h"
#include "model/rys_cal.h"
#include "model/section_check.h"
#include "preview_helpers.h"
#include "report/calc_sheet.h"
#include "report/qt/pdf_export.h"
#include "report/qt/report_fonts.h"
#include "result_window.h"
#include "scripted_chooser.h"
#include "tests/support/save_scratch.h"

using namespace rys;

namespace {

const QString kExamples = QStringLiteral(QUIMRYS_EXAMPLES_DIR);

QString CopyExample(const char* name, const QString& to) {
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    if (!QFile::copy(QDir(kExamples).filePath(QString::fromUtf8(name)), to)) qFatal("cannot copy %s", name);
    return to;
}

// The job file at `path` as the program reads it; null when it cannot.
std::unique_ptr<Job> ReadBack(const QString& path) {
    auto job = std::make_unique<Job>();
    job->JobPath = path.toStdString();
    if (ReadJob(*job, "").status != JobFileStatus::Ok) return nullptr;
    return job;
}

// The members' records of two jobs are the same.
bool SameMembers(const Job& a, const Job& b) {
    if (a.Info.MemberCount != b.Info.MemberCount) return false;
    for (int n = 1; n <= a.Info.MemberCount; ++n)
        if (!(a.Beam(n) == b.Beam(n)) || !(a.Factor(n) == b.Factor(n))) return false;
    return true;
}

// Runs the batch tool; its standard output, or a null string when it failed.
QString Batch(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(QUIMRYS_BATCH), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("quimrys-batch %s: %s", qPrintable(args.join(' ')), p.readAllStandardError().constData());
        return {};
    }
    QString out(QLatin1String(""));  // not null also when it printed nothing
    return out + QString::fromUtf8(p.readAllStandardOutput());
}

// Every text of a page of the report: the cells of its tables, its texts,
// its header and footer.
QStringList PageTexts(const report::Page& page) {
    QStringList texts;
    for (const report::PageItem& item : page.items) {
        if (const auto* table = std::get_if<report::PlacedTable>(&item)) {
            for (const auto& row : table->table.rows)
                for (const auto& cell : row) texts << QString::fromStdString(cell.text);
        } else if (const auto* text = std::get_if<report::TextItem>(&item)) {
            texts << QString::fromStdString(text->text);
        }
    }
    for (const std::string& t : page.frame.header) texts << QString::fromStdString(t);
    for (const std::string& t : page.frame.footer) texts << QString::fromStdString(t);
    return texts;
}

// The text pdftotext reads from each page, blanks and line breaks dropped
// (the two PDF files may break a line differently, never its characters).
QStringList PdfPageTexts(const QString& pdf) {
    QStringList pages = PdfText(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    for (QString& page : pages) page.remove(QRegularExpression(QStringLiteral("\\s")));
    return pages;
}

// Runs a function on the preview once it shows (from the preview's own
// event loop), then closes it.
class PreviewWatch : public QObject {
public:
    explicit PreviewWatch(std::function<void(PrtPaper&)> act) : act_(std::move(act)) { qApp->installEventFilter(this); }
    ~PreviewWatch() override { qApp->removeEventFilter(this); }
    bool shown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* preview = qobject_cast<PrtPaper*>(watched);
        if (!preview || event->type() != QEvent::Show || shown) return false;
        shown = true;
        QTimer::singleShot(0, preview, [this, preview] {
            act_(*preview);
            preview->close();
        });
        return false;
    }

private:
    std::function<void(PrtPaper&)> act_;
};

} // namespace

class JourneysTest : public FormTest {
    Q_OBJECT
private slots:
    void typedJobSavedEndedAndReopened();
    void exampleEditedCheckedSavedAndReported();
    void reportPrintedAndWrittenToPdf();
    void changedDefaultsServeTheNextStart();
    void failuresAreToldAndLoseNothing();
    void valuesFinerThanTheFieldsSurviveBrowsingAndSaving();

private:
    FormUnderTest& Start() {
        chooser_.reset();
        FormUnderTest& f = NewForm();
        chooser_ = std::make_unique<ScriptedChooser>();
        return f;
    }
    static void Trigger(FormUnderTest& f, const char* action) { Child<QAction>(*f.form, action)->trigger(); }
    // Opens `path` through "ﾃﾞｰﾀ読込み(&D)" and its dialog.
    void Open(FormUnderTest& f, const QString& path) {
        chooser_->answers = {path};
        Trigger(f, "MenuFile_Read");
        QCoreApplication::processEvents();
        QCOMPARE(Utf8(f.job->JobPath), path);
    }
    // "終 了" answered Yes; then the program starts again.
    void EndAndStartAgain(FormUnderTest& f) {
        auto asked = AnswerModalsInTurn({"はい"});
        Click(f.operator()<QPushButton>("Command1_0"));
        QCOMPARE(asked->size(), 1);
        QVERIFY(asked->at(0).text.contains("を終了します"));
        QVERIFY(!f.form->isVisible());
        f.Restart();
    }
    // What the result window shows for the selected member.
    ShownResult CheckAlone(FormUnderTest& f) {
        ShownResult shown;
        auto done = ActOnModalsInTurn({[&](QWidget* w) {
            shown = ReadResultWindow(w);
            Click(Child<QPushButton>(*w, "Command1"));
        }});
        Click(f.operator()<QPushButton>("Command1_3"));
        if (*done != 1) qWarning("the result window did not show");
        return shown;
    }
    // Runs `inPreview` on the preview "計算書" opens, then closes it.
    void InPreview(FormUnderTest& f, const std::function<void(PrtPaper&)>& inPreview) {
        f.operator()<QCheckBox>("Check2_1")->setChecked(true);  // closed without its question
        PreviewWatch watch(inPreview);
        Click(f.operator()<QPushButton>("Command1_1"));
        QVERIFY2(watch.shown, "the preview did not open");
        QVERIFY(f.form->isVisible());
    }

    std::unique_ptr<ScriptedChooser> chooser_;
};

// Three members typed as a user types them, saved, the program ended and
// started again, the job opened from the recent files.
void JourneysTest::typedJobSavedEndedAndReopened() {
    FormUnderTest& f = Start();
    struct Load {
        int type;
        QStringList fields;
    };
    struct Member {
        QString name, span;
        int shape;       // section type entry
        QString width, depth;
        bool cantilever;
        Load load;
    };
    const Member members[] = {
        {"G1 大梁", "3.64", 0, "105", "240", false, {4, {"2500", "0", "3.64", "1.82"}}},
        {"CB1 跳出し", "1.82", 0, "120", "210", true, {1, {"1500", "1.82"}}},
        {"丸太梁 M1", "4.55", 1, "", "180", false, {5, {"800", "0.5", "1", "2", "1", "0.91"}}},
    };
    for (const Member& m : members) {
        Click(f.operator()<QPushButton>("Command4_2"));
        Pick(f.operator()<QComboBox>("Combo3"), m.shape);
        Enter(f("Text7_0"), m.name);
        Enter(f("Text7_1"), m.span);
        if (!m.width.isEmpty()) Enter(f("Combo1_1"), m.width);
        Enter(f("Combo1_0"), m.depth);
        Click(f.operator()<QRadioButton>(m.cantilever ? "Option5_1" : "Option5_0"));
        Click(f.operator()<QRadioButton>(QStringLiteral("Option2_%1").arg(m.load.type - 1).toUtf8()));
        for (int i = 0; i < m.load.fields.size(); ++i)
            Enter(f(QStringLiteral("Text%1_%2").arg(m.load.type).arg(i).toUtf8()), m.load.fields[i]);
        Click(f.operator()<QPushButton>("Command5_0"));
        Click(f.operator()<QPushButton>("Command4_0"));
    }
    Job& typed = *f.job;
    QCOMPARE(Lines(f.operator()<QListWidget>("List1")), (QStringList{"G1 大梁", "CB1 跳出し", "丸太梁 M1"}));
    // The records hold what was typed (SI input: loads in kN and kN/m2).
    QCOMPARE(int(typed.Info.MemberCount), 3);
    const BeamRecord& g1 = typed.Beam(1);
    QCOMPARE(g1.Span, 3.64f);
    QCOMPARE(g1.Width, 105.0f);
    QCOMPARE(g1.Depth, 240.0f);
    QCOMPARE(int(g1.Support), int(SupportSimple));
    QCOMPARE(int(g1.LoadCount), 1);
    QCOMPARE(int(g1.LoadType[0]), 4);
    QCOMPARE(g1.LoadValue[0], 2.5f);
    QCOMPARE(g1.LoadLen[0][1], 3.64f);
    QCOMPARE(g1.LoadHeight[0], 1.82f);
    const BeamRecord& cb = typed.Beam(2);
    QCOMPARE(int(cb.Support), int(SupportCantilever));
    QCOMPARE(cb.Span, 1.82f);
    QCOMPARE(int(cb.LoadType[0]), 1);
    QCOMPARE(cb.LoadValue[0], 1.5f);
    QCOMPARE(cb.LoadLen[0][0], 1.82f);
    const BeamRecord& log = typed.Beam(3);
    QCOMPARE(int(log.SectionShape), int(ShapeRoundLog));
    QCOMPARE(log.Depth, 180.0f);
    QCOMPARE(int(log.LoadType[0]), 5);
    QCOMPARE(log.LoadValue[0], 0.8f);
    QCOMPARE((std::array<float, 4>{log.LoadLen[0][0], log.LoadLen[0][1], log.LoadLen[0][2], log.LoadLen[0][3]}),
             (std::array<float, 4>{0.5f, 1, 2, 1}));
    QCOMPARE(log.LoadHeight[0], 0.91f);

    // Saved into a folder of jobs; the file holds the records.
    QTemporaryDir folder;
    const QString path = folder.filePath("二階床梁.Rys");
    chooser_->answers = {path};
    Trigger(f, "MenuFile_SaveAs");
    QCOMPARE(Utf8(typed.JobPath), path);
    QCOMPARE(typed.JobDirty, 0);
    QCOMPARE(f.form->windowTitle(), QString::fromUtf8(ProgramTitle) + "   二階床梁.Rys");
    auto saved = ReadBack(path);
    QVERIFY(saved && SameMembers(*saved, typed));
    const auto beams = typed.Beams;
    const auto factors = typed.Factors;
    const JobInfo info = typed.Info;

    EndAndStartAgain(f);
    QVERIFY(QFileInfo::exists(f.form->DefaultDataPath()));
    QCOMPARE(Child<QAction>(*f.form, "MenuFile_UsedFile_1")->data().toString(), path);
    Trigger(f, "MenuFile_UsedFile_1");
    Job& job = *f.job;
    QCOMPARE(Utf8(job.JobPath), path);
    QVERIFY(job.Info == info);
    QVERIFY(job.Beams == beams);
    QVERIFY(job.Factors == factors);
    QCOMPARE(Lines(f.operator()<QListWidget>("List1")), (QStringList{"G1 大梁", "CB1 跳出し", "丸太梁 M1"}));

    // The result window of each member shows what the batch tool
    // calculates from the saved file.
    const QString out = Batch({"calc", path, "--format", "json", "--defaults", f.form->DefaultDataPath()});
    QVERIFY(!out.isNull());
    const QJsonArray calculated = QJsonDocument::fromJson(out.toUtf8()).object()["members"].toArray();
    QCOMPARE(calculated.size(), 3);
    auto withUnits = std::make_unique<Job>(job);
    SetUnitFactors(*withUnits);
    for (int n = 1; n <= 3; ++n) {
        ClickLine(f.operator()<QListWidget>("List1"), n - 1);
        const ShownResult shown = CheckAlone(f);
        const QJsonObject r = calculated[n - 1].toObject()["CalcResult"].toObject();
        CalcResultRecord result;
        result.fb = float(r["fb"].toDouble());
        result.fs = float(r["fs"].toDouble());
        result.Sigma = float(r["Sigma"].toDouble());
        result.Tau = float(r["Tau"].toDouble());
        result.Delta = float(r["Delta"].toDouble());
        result.SpanRatio = float(r["SpanRatio"].toDouble());
        const ShownResult expected =
            ShownTexts(ComposeResultView(job.Beam(n).Name, result, SelectDeflectionLimits(job.Beam(n), job.Defaults),
                                         job.InputUnit, withUnits->InputUnitFactor));
        QCOMPARE(shown.caption, expected.caption);
        QCOMPARE(shown.values, expected.values);
        QCOMPARE(shown.limits, expected.limits);
    }
    QVERIFY(job.Beams == beams);  // checking changes nothing
}

// An example job opened, member 2's span and first load changed, checked
// alone, changed and saved; the report of the saved job is the batch tool's.
void JourneysTest::exampleEditedCheckedSavedAndReported() {
    FormUnderTest& f = Start();
    QTemporaryDir folder;
    const QString path = CopyExample("simple_load_types.Rys", folder.filePath("jobs/simple_load_types.Rys"));
    const QByteArray original = FileBytes(path);
    Open(f, path);
    Job& job = *f.job;
    QVERIFY(job.Info.MemberCount >= 3);
    auto* members = f.operator()<QListWidget>("List1");
    auto* loads = f.operator()<QListWidget>("List2");

    ClickLine(members, 1);
    const BeamRecord stored = job.Beam(2);
    const float span = stored.Span + 0.91f;
    Enter(f("Text7_1"), Utf8(GeneralText(span)));
    QVERIFY(loads->count() >= 1);
    ClickLine(loads, 0);
    const int type = stored.LoadType[0];
    Enter(f(QStringLiteral("Text%1_0").arg(type).toUtf8()), "1800");
    auto asked = AnswerModalsInTurn({"OK"});
    Click(f.operator()<QPushButton>("Command5_1"));
    QCOMPARE(asked->size(), 1);
    QVERIFY(loads->item(0)->text().contains("1800.0"));
    QVERIFY(job.Beam(2) == stored);  // the edits wait in the input area

    // Checked alone: the window shows the edits, the member stays as stored.
    const ShownResult checked = CheckAlone(f);
    QCOMPARE(checked.caption, "[ " + Utf8(stored.Name) + " ] の断面チェック");
    QVERIFY(job.Beam(2) == stored);
    QCOMPARE(job.InputDirty, 1);

    // "変 更" after its question stores them.
    asked = AnswerModalsInTurn({"OK"});
    Click(f.operator()<QPushButton>("Command1_2"));
    QCOMPARE(asked->size(), 1);
    QVERIFY(asked->at(0).text.endsWith("を変更します。"));
    QCOMPARE(job.Beam(2).Span, span);
    QCOMPARE(job.Beam(2).LoadValue[0], 1.8f);
    QCOMPARE(job.InputDirty, 0);
    QCOMPARE(job.JobDirty, 1);
    // The check showed what the member now computes.
    auto alone = std::make_unique<Job>(job);
    SetUnitFactors(*alone);
    CalculateMember(*alone, 2);
    QCOMPARE(checked.values, ShownTexts(ComposeResultView(stored.Name, alone->CalcResult,
                                                          SelectDeflectionLimits(job.Beam(2), job.Defaults),
                                                          job.InputUnit, alone->InputUnitFactor))
                                 .values);

    // Saved over the file.
    asked = AnswerModalsInTurn({"はい"});
    Trigger(f, "MenuFile_OverWrite");
    QCOMPARE(asked->size(), 1);
    QCOMPARE(job.JobDirty, 0);
    QVERIFY(FileBytes(path) != original);
    auto saved = ReadBack(path);
    QVERIFY(saved && SameMembers(*saved, job));

    // The report: its pages are those the batch tool makes of the file,
    // with the program's default data.
    const std::filesystem::path defaults = PathFromUtf8(f.form->DefaultDataPath().toStdString());
    QVERIFY(WriteDefaults(job.Defaults, defaults, VersionNumber).ok());
    const QString batchPdf = folder.filePath("batch.pdf");
    QVERIFY(!Batch({"report", path, "-o", batchPdf, "--defaults", f.form->DefaultDataPath()}).isNull());
    const QStringList batchPages = PdfPageTexts(batchPdf);
    InPreview(f, [&](PrtPaper& preview) {
        const report::ReportDocument& shown = preview.Sheet().Doc;
        QCOMPARE(shown.PageCount(), int(batchPages.size()));
        // The display lists: the saved file composed as the batch tool does.
        auto fromFile = ReadBack(path);
        QVERIFY(fromFile);
        QVERIFY(LoadRunDefaults(fromFile->Defaults, defaults, {}).ok());
        auto composed = report::ComposeReport(*fromFile, report::HighResolutionMeasurer());
        QCOMPARE(composed->Doc.PageCount(), shown.PageCount());
        QVERIFY(composed->Doc.Setup() == shown.Setup());
        for (int page = 1; page <= shown.PageCount(); ++page)
            QVERIFY2(composed->Doc.GetPage(page) == shown.GetPage(page), qPrintable(QString("page %1").arg(page)));
        // The pages' texts, in the batch tool's PDF.
        const QString previewPdf = folder.filePath("preview.pdf");
        QVERIFY(report::WriteReportPdf(shown, previewPdf.toStdString()).ok);
        QCOMPARE(PdfPageTexts(previewPdf), batchPages);
        QVERIFY(batchPages.at(0).contains(QString(Utf8(job.Beam(1).Name)).remove(' ')));
        // One page's pixels: page 1 as the preview shows it and as the
        // batch tool's PDF renders.
        preview.resize(1400, 1000);
        QTest::qWait(20);
        ZoomTo144Dpi(preview);
        const auto [part, at] = ShownPart(preview, 1, 0);
        const QImage batchPage = PdfPageImage(batchPdf, 1, 144, folder.filePath("batch1"));
        QVERIFY(!part.isNull() && !batchPage.isNull());
        const double differing = DifferingShare(part, batchPage.copy(at.x(), at.y(), part.width(), part.height()));
        QVERIFY2(differing < 0.005, qPrintable(QString::number(differing)));
    });
    QVERIFY(SameMembers(*saved, job));  // the report changed nothing
}

// The report of an example job printed on a real print queue and written to
// a PDF file from the preview: both have the report's pages and text.
void JourneysTest::reportPrintedAndWrittenToPdf() {
    PrivateCupsQueue queue;
    const QString skip = queue.Start();
    if (!skip.isEmpty()) QSKIP(qPrintable(skip));
    FormUnderTest& f = Start();
    QTemporaryDir folder;
    const QString token = QStringLiteral("journey%1").arg(QCoreApplication::applicationPid());
    const QString path = CopyExample("simple_load_types.Rys", folder.filePath(token + ".Rys"));
    Open(f, path);
    const QString pdf = folder.filePath("計算書.pdf");
    int pages = 0;
    QString printed;
    InPreview(f, [&](PrtPaper& preview) {
        pages = preview.PageCount();
        // The printer chosen in the preview's printer dialog.
        auto chosen = ActOnModalsInTurn({[](QWidget* w) {
            auto* list = Child<QListWidget>(*w, "List1");
            const auto found = list->findItems(PrivateCupsQueue::Printer, Qt::MatchExactly);
            if (found.size() == 1) list->setCurrentItem(found.first());
            ClickButton(w, QStringLiteral("O K"));
        }});
        Child<QAction>(preview, "MenuFile_Printer")->trigger();
        QCOMPARE(*chosen, 1);
        QCOMPARE(preview.CanvasPrinterName(), PrivateCupsQueue::Printer);
        // "印 刷" after its question.
        auto ok = AnswerModalsInTurn({"OK"});
        Click(Child<QPushButton>(preview, "Command1_1"));
        QCOMPARE(ok->size(), 1);
        // "計算書のPDF出力(&O)": written, and not opened.
        chooser_->answers = {pdf};
        auto told = AnswerModalsInTurn({"いいえ"});
        Child<QAction>(preview, "MenuFile_Pdf")->trigger();
        QCOMPARE(told->size(), 1);
        QVERIFY(told->at(0).text.contains("を作成しました"));
    });
    QVERIFY(pages >= 2);
    printed = queue.WaitForPrintedFile(token, pages);
    QVERIFY2(!printed.isEmpty(), "the printed job did not arrive with every page");
    QCOMPARE(PdfPageCount(pdf), pages);
    // The printed pages are the PDF's pages; the text the queue received and
    // the PDF's text are the report's.
    for (int page = 1; page <= pages; ++page) {
        const QImage a = PdfPageImage(printed, page, 72, folder.filePath(QString("printed%1").arg(page)));
        const QImage b = PdfPageImage(pdf, page, 72, folder.filePath(QString("pdf%1").arg(page)));
        QVERIFY(!a.isNull() && a.size() == b.size());
        const double differing = DifferingShare(a, b);
        QVERIFY2(differing < 0.002, qPrintable(QString("page %1: %2").arg(page).arg(differing)));
    }
    const QStringList spooled = PdfPageTexts(PrivateCupsQueue::SpooledJob(1));
    const QStringList written = PdfPageTexts(pdf);
    QCOMPARE(written.size(), pages);
    // The two PDF writers lay the text out in another order: the pages hold
    // the same characters.
    auto sorted = [](QStringList pages) {
        for (QString& page : pages) std::sort(page.begin(), page.end());
        return pages;
    };
    QCOMPARE(sorted(spooled.mid(0, pages)), sorted(written));
    const Job& job = *f.job;
    for (int n = 1; n <= job.Info.MemberCount; ++n)
        QVERIFY(written.at((n - 1) / 2).contains(Utf8(job.Beam(n).Name).remove(' ')));
}

// The default data and class 3's strengths changed and confirmed; the
// program ended and started again; a new member of class 3 and its report
// use them.
void JourneysTest::changedDefaultsServeTheNextStart() {
    FormUnderTest& f = Start();
    auto done = ActOnModalsInTurn({[](QWidget* w) {
                                       auto* tabs = Child<QTabWidget>(*w, "TabStrip1");
                                       Click(Child<QRadioButton>(*w, "Option1_2"));
                                       Enter(Child<QWidget>(*w, "Text3_0"), "30.0");
                                       Enter(Child<QWidget>(*w, "Text3_1"), "3.0");
                                       Enter(Child<QWidget>(*w, "Text3_2"), "11000");
                                       Enter(Child<QWidget>(*w, "Text2_2"), "90");
                                       tabs->setCurrentIndex(1);
                                       Enter(Child<QWidget>(*w, "Text1_0"), "1.5");
                                       Click(Child<QPushButton>(*w, "Command1_0"));
                                   },
                                   [](QWidget* w) { ClickButton(w, QStringLiteral("はい")); }});
    Trigger(f, "MenuOption_Def");
    QCOMPARE(*done, 2);
    QVERIFY(f.guard.stray.isEmpty());

    EndAndStartAgain(f);
    const DefaultData& d = f.job->Defaults;
    QCOMPARE(d.DefFbo[2], float(30.0 / 9.80665 / 3 * 100));
    QCOMPARE(d.DefFso[2], float(3.0 / 9.80665 / 3 * 100));
    QCOMPARE(d.DefEo[2], float(11000 / 9.80665 * 100));
    QCOMPARE(d.DefEffZ, 90);
    QCOMPARE(d.SimpleDeflLimitLong, 1.5f);

    // A new member of class 3.
    Click(f.operator()<QRadioButton>("Option1_2"));
    Enter(f("Text7_0"), "B3 小梁");
    Enter(f("Text7_1"), "2.73");
    Enter(f("Combo1_1"), "105");
    Enter(f("Combo1_0"), "180");
    Click(f.operator()<QRadioButton>("Option2_3"));
    for (const auto& [i, text] : std::vector<std::pair<int, QString>>{{0, "1200"}, {1, "0"}, {2, "2.73"}, {3, "0.91"}})
        Enter(f(QStringLiteral("Text4_%1").arg(i).toUtf8()), text);
    Click(f.operator()<QPushButton>("Command5_0"));
    Click(f.operator()<QPushButton>("Command4_0"));
    const BeamRecord& b = f.job->Beam(1);
    QCOMPARE(int(f.job->Info.MemberCount), 1);
    QCOMPARE(int(b.SpeciesClass), 3);
    QCOMPARE(b.Fbo, d.DefFbo[2]);
    QCOMPARE(b.Fso, d.DefFso[2]);
    QCOMPARE(b.Eo, d.DefEo[2]);
    QCOMPARE(b.EffZ, 90.0f);

    InPreview(f, [&](PrtPaper& preview) {
        QCOMPARE(preview.PageCount(), 1);
        const QString texts = PageTexts(preview.Sheet().Doc.GetPage(1)).join('\n');
        // SI output: Fb = 30.0 N/mm2 = 3000.0 N/cm2; the ratio of Z and the
        // long-term deflection limit of a simple beam.
        QVERIFY2(texts.contains("Fb=3000.0"), qPrintable(texts));
        QVERIFY(texts.contains("Z:90.0"));
        QVERIFY(texts.contains("≦ 1.5  OK") || texts.contains("＞ 1.5  NG"));
    });
}

// Failures on the way, each told with its path, and nothing lost.
void JourneysTest::failuresAreToldAndLoseNothing() {
    FormUnderTest& f = Start();
    Job& job = *f.job;
    // A job in a folder of its own file system.
    save_testing::Scratch jobs;
    if (save_testing::IsRoot() && !jobs.MountTmpfs(4 << 20)) QSKIP("running as root, and no tmpfs can be mounted");
    const QString folder = Utf8(PathToUtf8(jobs.path()));
    const QString path = CopyExample("simple_uniform.Rys", folder + "/simple_uniform.Rys");
    const QByteArray original = FileBytes(path);
    Open(f, path);
    Enter(f("Text7_0"), "G1 変更後");
    auto asked = AnswerModalsInTurn({"OK"});
    Click(f.operator()<QPushButton>("Command1_2"));
    QCOMPARE(asked->size(), 1);
    QCOMPARE(job.JobDirty, 1);
    const auto edited = job.Beams;

    // The job's folder read-only before the save: told, the file as it was,
    // the job still changed and whole; saved elsewhere it is all there.
    QVERIFY(jobs.MakeReadOnly());
    asked = AnswerModalsInTurn({"はい", "OK"});
    Trigger(f, "MenuFile_OverWrite");
    QTRY_COMPARE(asked->size(), 2);
    QCOMPARE(asked->at(1).title, QString("確認ﾒｯｾｰｼﾞ"));
    QVERIFY2(asked->at(1).text.startsWith("次のファイルを保存できませんでした。\n\n" + path + "\n\n理由: "),
             qPrintable(asked->at(1).text));
    // The reason is the user's language too: the folder takes no file, or
    // (a read-only drive, as root) the file is refused before anything is
    // written.
    QVERIFY2(asked->at(1).text.contains("フォルダーにファイルを作れません") ||
                 asked->at(1).text.contains("書き込みが許可されていないファイルです（書き込みできないドライブです）"),
             qPrintable(asked->at(1).text));
    QCOMPARE(FileBytes(path), original);
    QCOMPARE(job.JobDirty, 1);
    QVERIFY(job.Beams == edited);
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath("simple_uniform.Rys");
    chooser_->answers = {copy};
    Trigger(f, "MenuFile_SaveAs");
    QCOMPARE(Utf8(job.JobPath), copy);
    QCOMPARE(job.JobDirty, 0);
    auto saved = ReadBack(copy);
    QVERIFY(saved && SameMembers(*saved, job));
    QCOMPARE(saved->Beam(1).Name, std::string("G1 変更後"));

    // The disk full before a PDF export: told, no file left, the preview
    // still there to write it elsewhere.
    save_testing::Scratch full;
    if (full.MountTmpfs(64 << 10)) {
        const QString fullFolder = Utf8(PathToUtf8(full.path()));
        QFile filler(fullFolder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
        }
        filler.close();
        InPreview(f, [&](PrtPaper& preview) {
            const QString pdf = fullFolder + "/計算書.pdf";
            chooser_->answers = {pdf};
            auto told = AnswerModalsInTurn({"OK"});
            Child<QAction>(preview, "MenuFile_Pdf")->trigger();
            QTRY_COMPARE(told->size(), 1);
            QVERIFY2(told->at(0).text.startsWith("次のファイルを保存できませんでした。\n\n" + pdf + "\n\n理由: "),
                     qPrintable(told->at(0).text));
            QVERIFY2(told->at(0).text.contains("ディスクの空き容量が足りません"), qPrintable(told->at(0).text));
            QVERIFY(!QFileInfo::exists(pdf));
            QCOMPARE(QDir(fullFolder).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"filler"});
            const QString there = elsewhere.filePath("計算書.pdf");
            chooser_->answers = {there};
            auto written = AnswerModalsInTurn({"いいえ"});
            Child<QAction>(preview, "MenuFile_Pdf")->trigger();
            QCOMPARE(written->size(), 1);
            QCOMPARE(PdfPageCount(there), preview.PageCount());
        });
    } else {
        qInfo("the full disk is left out: mounting a small tmpfs needs root");
    }

    // The job's file replaced by a damaged one before it is opened again
    // from the recent files: the question says so; No keeps the job in the
    // window as it was, Yes reads what can be read and counts it as changed.
    Enter(f("Text7_0"), "G1 未保存");
    asked = AnswerModalsInTurn({"OK"});
    Click(f.operator()<QPushButton>("Command1_2"));
    QCOMPARE(job.JobDirty, 1);
    const auto unsaved = job.Beams;
    {
        QFile damaged(copy);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(FileBytes(QDir(kExamples).filePath("simple_uniform.Rys")).left(1500));
    }
    QCOMPARE(Child<QAction>(*f.form, "MenuFile_UsedFile_1")->data().toString(), copy);
    asked = AnswerModalsInTurn({"はい", "いいえ"});
    Trigger(f, "MenuFile_UsedFile_1");
    QCOMPARE(asked->size(), 2);
    QVERIFY(asked->at(0).text.contains("このまま保存せず、読込みますか？"));
    QVERIFY2(asked->at(1).text.startsWith("このファイルは壊れています。\n\n" + copy), qPrintable(asked->at(1).text));
    QVERIFY(job.Beams == unsaved);
    QCOMPARE(job.JobDirty, 1);
    QCOMPARE(Lines(f.operator()<QListWidget>("List1")).first(), QString("G1 未保存"));
    asked = AnswerModalsInTurn({"はい", "はい"});
    Trigger(f, "MenuFile_UsedFile_1");
    QCOMPARE(asked->size(), 2);
    QCOMPARE(job.JobDirty, 1);
    QCOMPARE(Utf8(job.JobPath), copy);
}

int main(int argc, char** argv) {
    UseOwnCupsScheduler();
    return RunWindowTest<JourneysTest>(argc, argv);
}

// A job whose values have more decimals than the fields and the load list
// show (Cf "#0.00", the limits "#0.0", Fsys "#0.000", loads and lengths),
// wider than some fields take when typed (a span of 3.64159 in a field of 6),
// made with the batch tool: clicking every member and saving gives the
// file's bytes back, and nothing marks the job changed. A real edit is still
// stored, and only the field edited changes.
void JourneysTest::valuesFinerThanTheFieldsSurviveBrowsingAndSaving() {
    FormUnderTest& f = Start();
    QTemporaryDir folder;
    const QString path = folder.filePath("fine_values.Rys");
    QVERIFY(!Batch({"create", QStringLiteral(QUIMRYS_TEST_JOBS_DIR "/fine_values.json"), "-o", path}).isNull());
    const QByteArray original = FileBytes(path);
    Open(f, path);
    Job& job = *f.job;
    QCOMPARE(job.Info.MemberCount, int16_t(7));
    auto* members = f.operator()<QListWidget>("List1");
    QCOMPARE(f.operator()<QLineEdit>("Text7_1")->text(), QString("3.64159"));  // shown whole

    for (int round = 0; round < 2; ++round)
        for (int row = 0; row < members->count(); ++row) ClickLine(members, row);
    QVERIFY2(f.guard.stray.isEmpty(), qPrintable(f.guard.stray.join('\n')));
    QCOMPARE(job.JobDirty, 0);
    ClickLine(members, 0);
    auto asked = AnswerModalsInTurn({"はい"});
    Trigger(f, "MenuFile_OverWrite");
    QCOMPARE(asked->size(), 1);
    QVERIFY(FileBytes(path) == original);

    // A real edit: Cf typed, the member left with "はい".
    const BeamRecord before = job.Beam(1);
    ShowTabOf(f, f("Text10_0"));
    Enter(f("Text10_0"), "0.95");
    asked = AnswerModalsInTurn({"はい"});
    ClickLine(members, 1);
    QCOMPARE(asked->size(), 1);
    QCOMPARE(job.JobDirty, 1);
    BeamRecord expected = before;
    expected.Cf = 0.95f;
    QVERIFY(job.Beam(1) == expected);
}

#include "journeys_test.moc"
