// The calculation commands through the real window, on an example job read
// by the file command: "個 別ﾁｪｯｸ" with edits pending, "変 更" with its
// question and the load that no longer fits the span, "計算書" with the
// member dialog's three answers, and saving right after the input area was
// cleared.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "file_bytes.h"
#include "app/job_file.h"
#include "form_driver.h"
#include "model/rys_cal.h"
#include "preview_helpers.h"
#include "result_window.h"
#include "scripted_chooser.h"
#include "ui/dialogs/result_view_texts.h"
#include "ui/preview/prt_paper.h"

using namespace rys;

namespace {

const QString kExamples = QStringLiteral(QUIMRYS_EXAMPLES_DIR);

QPushButton* Button(FormUnderTest& f, const char* name) { return f.operator()<QPushButton>(name); }

// What the result window shows for `beam` of `job`, calculated apart.
ShownResult Expected(const Job& job, const BeamRecord& beam, const BeamFactors& factors) {
    auto apart = std::make_unique<Job>(job);
    apart->Beam(1) = beam;
    apart->Factor(1) = factors;
    SetUnitFactors(*apart);
    CalculateMember(*apart, 1);
    return ShownTexts(ComposeResultView(beam.Name, apart->CalcResult, SelectDeflectionLimits(beam, apart->Defaults),
                                        apart->InputUnit, apart->InputUnitFactor));
}

} // namespace

class RunCommandsTest : public FormTest {
    Q_OBJECT
private slots:
    void checkShowsPendingEditsAndPutsTheMemberBack();
    void changeStoppedByALoadBeyondTheSpan();
    void changeAsksThenStores();
    void reportAsksWhatToDoWithTheEdits_data();
    void reportAsksWhatToDoWithTheEdits();
    void saveAfterClearingWritesTheStoredMember();
    void leftOutByTheReportMarksTheJobChanged();
    void declinedAddStopsTheReportWithTheEditsPending();

private:
    // A window with the example job "simple_uniform" read through the open
    // command: two members, each with one uniform load over its span.
    FormUnderTest& OpenExample();
    QString examplePath_;
    std::unique_ptr<ScriptedChooser> chooser_;
};

FormUnderTest& RunCommandsTest::OpenExample() {
    FormUnderTest& f = NewForm();
    examplePath_ = f.dir.filePath("simple_uniform.Rys");
    QFile::remove(examplePath_);
    QFile::copy(QDir(kExamples).filePath("simple_uniform.Rys"), examplePath_);
    chooser_.reset();
    chooser_ = std::make_unique<ScriptedChooser>();
    chooser_->answers = {examplePath_};
    f.form->findChild<QAction*>("MenuFile_Read")->trigger();
    QCoreApplication::processEvents();
    if (f.job->JobPath != examplePath_.toStdString()) qFatal("the example job was not read");
    return f;
}

// The result window shows the member with the edited span, and the member's
// records are as they were afterwards, the edit still pending in the field.
void RunCommandsTest::checkShowsPendingEditsAndPutsTheMemberBack() {
    FormUnderTest& f = OpenExample();
    Job& job = *f.job;
    const BeamRecord stored = job.Beam(1);
    const BeamFactors storedFactors = job.Factor(1);
    QCOMPARE(f("Text7_1")->property("text").toString(), QString("3.64"));

    // Without edits the window shows the stored member.
    ShownResult shown;
    auto step = ActOnModalsInTurn({[&](QWidget* w) {
        shown = ReadResultWindow(w);
        Click(Child<QPushButton>(*w, "Command1"));
    }});
    Click(Button(f, "Command1_3"));
    QCOMPARE(*step, 1);
    const ShownResult before = Expected(job, stored, storedFactors);
    QCOMPARE(shown.caption, QString("[ 2階床梁 G1 ] の断面チェック"));
    QCOMPARE(shown.values, before.values);

    Enter(f("Text7_1"), "4.55");
    QCOMPARE(job.InputDirty, 1);
    BeamRecord edited = stored;
    edited.Span = 4.55f;
    edited.CalcPos = edited.Span / 2;
    const ShownResult expected = Expected(job, edited, storedFactors);
    QVERIFY(expected.values != before.values);

    step = ActOnModalsInTurn({[&](QWidget* w) {
        shown = ReadResultWindow(w);
        QTest::keyClick(Child<QPushButton>(*w, "Command1"), Qt::Key_Escape);
    }});
    f.form->findChild<QAction*>("MenuJob_BuzaiCheck")->trigger();
    QCOMPARE(*step, 1);
    QCOMPARE(shown.values, expected.values);
    QCOMPARE(shown.limits, expected.limits);

    QVERIFY(job.Beam(1) == stored);
    QVERIFY(job.Factor(1) == storedFactors);
    QCOMPARE(job.InputDirty, 1);
    QCOMPARE(f("Text7_1")->property("text").toString(), QString("4.55"));
}

// A span shorter than the load row stops "個 別ﾁｪｯｸ" and "変 更" with the
// row's text, before any question. The member keeps its span; the
// "この梁は計算しない" state both store first stays only after the change.
void RunCommandsTest::changeStoppedByALoadBeyondTheSpan() {
    FormUnderTest& f = OpenExample();
    const BeamRecord stored = f.job->Beam(1);
    const QString row = Lines(f.operator()<QListWidget>("List2")).value(0);
    QVERIFY(!row.isEmpty());
    Enter(f("Text7_1"), "3");
    auto* noCalc = f.operator()<QCheckBox>("Check1_0");
    EnsureActive(noCalc);
    QTest::mouseClick(noCalc, Qt::LeftButton, {}, QPoint(8, noCalc->height() / 2));  // on its box
    QVERIFY(noCalc->isChecked());
    for (const char* command : {"Command1_3", "Command1_2"}) {
        auto seen = AnswerModalsInTurn({"OK"});
        Click(Button(f, command));
        QCOMPARE(seen->size(), 1);
        QCOMPARE(seen->at(0).title, QString("確認ﾒｯｾｰｼﾞ"));
        QCOMPARE(seen->at(0).text, "スパン長と荷重長さに矛盾があります。\n\nデータを修正してください。\n\n荷重データ No.1  [ " +
                                       row + " ]");
        QCOMPARE(f.job->InputDirty, 1);
        // The check puts the member back; the change keeps the state it
        // stores first.
        BeamRecord expected = stored;
        expected.NoCalc = QString(command) == "Command1_2" ? 1 : 0;
        QVERIFY2(f.job->Beam(1) == expected, command);
    }
}

// "変 更" asks; Cancel keeps the member, OK stores the edit. With the
// option "ﾃﾞｰﾀ変更時のﾒｯｾｰｼﾞを表示しない" it stores without asking.
void RunCommandsTest::changeAsksThenStores() {
    FormUnderTest& f = OpenExample();
    Job& job = *f.job;
    Enter(f("Text7_1"), "4.2");
    auto seen = AnswerModalsInTurn({"キャンセル"});
    Click(Button(f, "Command1_2"));
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->at(0).text, QString("[ 2階床梁 G1 ] (Data No.1) を変更します。"));
    QCOMPARE(seen->at(0).buttons, (QStringList{"OK", "キャンセル"}));
    QCOMPARE(job.Beam(1).Span, 3.64f);
    QCOMPARE(job.InputDirty, 1);

    seen = AnswerModalsInTurn({"OK"});
    Click(Button(f, "Command1_2"));
    QCOMPARE(seen->size(), 1);
    QCOMPARE(job.Beam(1).Span, 4.2f);
    QCOMPARE(job.InputDirty, 0);
    QCOMPARE(job.JobDirty, 1);
    QCOMPARE(f.operator()<QListWidget>("List1")->currentRow(), 0);

    Click(f.operator()<QCheckBox>("Check2_0"));
    Enter(f("Text7_0"), "2階床梁 G1a");
    Click(Button(f, "Command1_2"));
    QCOMPARE(job.Beam(1).Name, std::string("2階床梁 G1a"));
    QCOMPARE(Lines(f.operator()<QListWidget>("List1")).value(0), QString("2階床梁 G1a"));
}

// "計算書" with an edit pending asks with the member dialog: cancel stops
// with nothing stored, change stores the edit into the member before the
// preview, add makes a new member of it.
void RunCommandsTest::reportAsksWhatToDoWithTheEdits_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("members");
    QTest::addColumn<float>("span1");
    QTest::newRow("cancel") << "ｷｬﾝｾﾙ" << false << 2 << 3.64f;
    QTest::newRow("change") << "変更して算定" << true << 2 << 4.2f;
    QTest::newRow("add") << "追加して算定" << true << 3 << 3.64f;
}

void RunCommandsTest::reportAsksWhatToDoWithTheEdits() {
    QFETCH(QString, answer);
    QFETCH(bool, preview);
    QFETCH(int, members);
    QFETCH(float, span1);
    FormUnderTest& f = OpenExample();
    Job& job = *f.job;
    Click(f.operator()<QCheckBox>("Check2_1"));  // the preview closes without its question
    Enter(f("Text7_1"), "4.2");

    auto seen = AnswerModalsInTurn({answer});
    bool previewShown = false;
    {
        PreviewCloser closer(*f.form);
        Click(Button(f, "Command1_1"));
        previewShown = closer.shown;
    }

    QCOMPARE(seen->size(), 1);
    const SeenBox& dialog = seen->at(0);
    QCOMPARE(dialog.title, QString("確認ﾒｯｾｰｼﾞ"));
    QVERIFY2(dialog.text.contains("[ 2階床梁 G1 ] (Data No.1) は、変更されていますが [変更],[追加] 処理が行われていません。"),
             qPrintable(dialog.text));
    QCOMPARE(previewShown, preview);
    QCOMPARE(int(job.Info.MemberCount), members);
    QCOMPARE(job.Beam(1).Span, span1);
    QVERIFY(f.form->isVisible());
    if (answer == "追加して算定") {
        QCOMPARE(job.Beam(3).Span, 4.2f);
        QCOMPARE(Lines(f.operator()<QListWidget>("List1")).size(), 3);
    }
    if (answer == "ｷｬﾝｾﾙ") QCOMPARE(job.InputDirty, 1);
}

// Saving right after "入力ｴﾘｱ ｸﾘｱｰ" writes the member as it was stored, not
// the cleared input area, which then shows the member again.
void RunCommandsTest::saveAfterClearingWritesTheStoredMember() {
    FormUnderTest& f = OpenExample();
    const QByteArray original = FileBytes(examplePath_);
    Enter(f("Text7_1"), "4.2");
    auto seen = AnswerModalsInTurn({"OK", "はい"});
    Click(Button(f, "Command4_2"));
    QCOMPARE(f("Text7_1")->property("text").toString(), QString());
    f.form->findChild<QAction*>("MenuFile_OverWrite")->trigger();
    QCOMPARE(seen->size(), 2);
    QCOMPARE(seen->at(0).text, QString("データ入力エリアをクリアーします。"));
    QVERIFY(seen->at(1).text.startsWith("入力データを上書き保存します｡"));
    QCOMPARE(FileBytes(examplePath_), original);
    QCOMPARE(f.job->JobDirty, 0);
    QCOMPARE(f("Text7_1")->property("text").toString(), QString("3.64"));
}

// "この梁は計算しない" marks nothing by itself; the report that stores it
// into the member changes the job, which then asks before it is dropped.
// The check puts it back and leaves the job as it was.
void RunCommandsTest::leftOutByTheReportMarksTheJobChanged() {
    FormUnderTest& f = OpenExample();
    Job& job = *f.job;
    Click(f.operator()<QCheckBox>("Check2_1"));  // the preview closes without its question
    Click(f.operator()<QCheckBox>("Check1_0"));
    QCOMPARE(job.JobDirty, 0);
    auto step = ActOnModalsInTurn({[&](QWidget* w) { Click(Child<QPushButton>(*w, "Command1")); }});
    Click(Button(f, "Command1_3"));
    QCOMPARE(*step, 1);
    QCOMPARE(int(job.Beam(1).NoCalc), 0);
    QCOMPARE(job.JobDirty, 0);

    {
        PreviewCloser closer(*f.form);
        Click(Button(f, "Command1_1"));
    }
    QCOMPARE(int(job.Beam(1).NoCalc), 1);
    QCOMPARE(job.JobDirty, 1);
}

// "追加して算定" for an input area without a name, the add then declined:
// no member, no report, and the edits still pending, so that selecting
// another member asks about them instead of storing them unasked into the
// current one.
void RunCommandsTest::declinedAddStopsTheReportWithTheEditsPending() {
    FormUnderTest& f = OpenExample();
    Job& job = *f.job;
    const BeamRecord stored = job.Beam(1);
    Click(f.operator()<QCheckBox>("Check2_1"));  // the preview closes without its question
    Enter(f("Text7_0"), "");
    QCOMPARE(job.InputDirty, 1);
    auto seen = AnswerModalsInTurn({"追加して算定", "いいえ"});
    bool previewShown = false;
    {
        PreviewCloser closer(*f.form);
        Click(Button(f, "Command1_1"));
        previewShown = closer.shown;
    }
    QCOMPARE(seen->size(), 2);
    QCOMPARE(seen->at(1).text, QString("部材名が入力されていません。\n\nこのまま追加してもよろしいですか？"));
    QVERIFY(!previewShown);
    QCOMPARE(int(job.Info.MemberCount), 2);
    QVERIFY(job.Beam(1) == stored);
    QCOMPARE(job.InputDirty, 1);

    auto question = AnswerModalsInTurn({"いいえ"});
    ClickLine(f.operator()<QListWidget>("List1"), 1);
    QCOMPARE(question->size(), 1);
    QVERIFY(question->at(0).text.contains("は、変更されています。"));
    QVERIFY(job.Beam(1) == stored);
}

QUIMRYS_WINDOW_TEST_MAIN(RunCommandsTest)
#include "run_commands_test.moc"
