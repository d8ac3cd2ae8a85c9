// Section selection through the real window on an example job: the dialog
// of the current member with its candidates, "幅を固定", "適用" storing the
// size through the door (one step that Undo takes back) and "ｷｬﾝｾﾙ"; the
// job-wide list applied to every member as one step.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "form_driver.h"
#include "model/job_editor.h"
#include "model/rys_cal.h"
#include "model/section_selection.h"
#include "scripted_chooser.h"

using namespace rys;

namespace {

// Compares what the sizing dialogs show and store with what the engine proposes when called
// directly. OpenExample loads a private copy of an example job through the read command, and
// Proposed computes the expected size from the same job before the dialog changes it. Each test
// then works the dialog in a handler armed ahead of the command and checks the records, the shown
// fields and the change marks. Where a size was applied, a single Undo must bring back the earlier
// records and clear JobDirty.
const QString kExamples = QStringLiteral(QUIMRYS_EXAMPLES_DIR);

// The proposal of the engine for member n of the job as it is.
CandidateResult Proposed(const Job& job, int n, bool keepWidth) {
    auto copy = std::make_unique<Job>(job);
    // Writes into the job it is given, which is why the engine runs on a copy: the job under test
    // must stay untouched and unmarked.
    SetUnitFactors(*copy);
    const SectionSelection s = SelectSection(*copy, n, {.keepWidth = keepWidth, .widths = {}, .depths = {}});
    if (!s.chosen) qFatal("the example member has no passing section");
    // chosen is an index into candidates, empty when no section passes; that case has ended the
    // program on the line before.
    return s.candidates[*s.chosen];
}

QString SelectedSize(QWidget* dialog, const char* grid) {
    auto* table = Child<QTableWidget>(*dialog, grid);
    // With nothing selected the result is an empty string, which fails the comparison with any
    // size.
    const QList<QTableWidgetItem*> picked = table->selectedItems();
    return picked.isEmpty() ? QString() : picked.first()->text();
}

} // namespace

class SizingCommandsTest : public FormTest {
    Q_OBJECT
private slots:
    void applyStoresTheSmallestPassingSizeAsOneStep();
    void keepingTheWidthOffersOnlyTheMembersWidth();
    void cancelChangesNothing();
    void aLoadBeyondTheSpanIsToldWithItsRow();
    void everyMemberAtOnceIsOneStep();

private:
    FormUnderTest& OpenExample();
    // A member rather than a local of OpenExample, so the chooser stays in place after the job is
    // opened, until the next test replaces it.
    std::unique_ptr<ScriptedChooser> chooser_;
};

FormUnderTest& SizingCommandsTest::OpenExample() {
    FormUnderTest& f = NewForm();
    const QString path = f.dir.filePath("simple_uniform.Rys");
    // The job is opened from the form's own folder, so nothing a test does can write to the shared
    // example.
    QFile::copy(QDir(kExamples).filePath("simple_uniform.Rys"), path);
    // The assignment alone would not do: it builds the new chooser before it destroys the old one.
    chooser_.reset();  // the chooser of the last test goes first: one is in place at a time
    chooser_ = std::make_unique<ScriptedChooser>();
    chooser_->answers = {path};
    f.form->findChild<QAction*>("MenuFile_Read")->trigger();
    QCoreApplication::processEvents();
    // Stops the whole run, since every later check would otherwise compare against a job that is
    // not the example.
    if (f.job->JobPath != path.toStdString()) qFatal("the example job was not read");
    return f;
}

void SizingCommandsTest::applyStoresTheSmallestPassingSizeAsOneStep() {
    FormUnderTest& f = OpenExample();
    const BeamRecord before = f.job->Beam(1);
    const CandidateResult want = Proposed(*f.job, 1, false);
    // Shared with the handler, which fills it while the dialog is open; it is compared after the
    // command has returned.
    auto shown = std::make_shared<QString>();
    auto opened = OnNextModal([shown](QWidget* dialog) {
        *shown = SelectedSize(dialog, "CandidateGrid");
        Click(Child<QPushButton>(*dialog, "ApplyButton"));
    });
    f.form->findChild<QAction*>("MenuJob_Sizing")->trigger();
    QCOMPARE(*opened, QString("SectionSelection"));
    QCOMPARE(*shown, QString("%1×%2").arg(want.Width).arg(want.Depth));

    // A reference into the job, not a copy, so the checks on it have to come before the Undo.
    const BeamRecord& after = f.job->Beam(1);
    QCOMPARE(after.Width, want.Width);
    QCOMPARE(after.Depth, want.Depth);
    QCOMPARE(f.job->JobDirty, 1);
    QCOMPARE(f.form->findChild<QComboBox*>("Combo1_0")->currentText(), QString::number(want.Depth));
    // The old record with just the two sizes replaced; comparing whole records catches a change to
    // any other field that the comparison covers.
    BeamRecord onlySize = before;
    onlySize.Width = want.Width;
    onlySize.Depth = want.Depth;
    QVERIFY(after == onlySize);  // nothing else of the member changed

    QCOMPARE(QString::fromStdString(f.form->Editor().UndoName()), QString("断面選定 2階床梁 G1"));
    (void)f.form->Editor().Undo();
    // One Undo restores width and depth together, which shows that they were stored as a single
    // step.
    QVERIFY(f.job->Beam(1) == before);
    QCOMPARE(f.job->JobDirty, 0);
}

void SizingCommandsTest::keepingTheWidthOffersOnlyTheMembersWidth() {
    FormUnderTest& f = OpenExample();
    const CandidateResult want = Proposed(*f.job, 1, true);
    auto sizes = std::make_shared<QStringList>();
    auto shown = std::make_shared<QString>();
    OnNextModal([sizes, shown](QWidget* dialog) {
        // Ticked before the grid is read, because the candidates listed depend on it.
        Click(Child<QCheckBox>(*dialog, "KeepWidth"));
        auto* table = Child<QTableWidget>(*dialog, "CandidateGrid");
        for (int row = 0; row < table->rowCount(); ++row) *sizes << table->item(row, 0)->text();
        *shown = SelectedSize(dialog, "CandidateGrid");
        Click(Child<QPushButton>(*dialog, "ApplyButton"));
    });
    f.form->findChild<QAction*>("MenuJob_Sizing")->trigger();
    QCOMPARE(sizes->size(), 14);
    // Each line must carry the member's own width of 105, so 105×240 would pass and 120×240 would
    // not.
    for (const QString& s : *sizes) QVERIFY2(s.startsWith("105×"), qPrintable(s));
    QCOMPARE(*shown, QString("105×%1").arg(want.Depth));
    QCOMPARE(f.job->Beam(1).Width, 105.0f);
    QCOMPARE(f.job->Beam(1).Depth, want.Depth);
}

void SizingCommandsTest::cancelChangesNothing() {
    FormUnderTest& f = OpenExample();
    const BeamRecord before = f.job->Beam(1);
    OnNextModal([](QWidget* dialog) { Click(Child<QPushButton>(*dialog, "CancelButton")); });
    f.form->findChild<QAction*>("MenuJob_Sizing")->trigger();
    QVERIFY(f.job->Beam(1) == before);
    QCOMPARE(f.job->JobDirty, 0);
    // 240 is the depth the example's member comes with; the box must still show it.
    QCOMPARE(f.form->findChild<QComboBox*>("Combo1_0")->currentText(), QString("240"));
}

// The same refusal as the calculation commands give, before any dialog.
void SizingCommandsTest::aLoadBeyondTheSpanIsToldWithItsRow() {
    FormUnderTest& f = OpenExample();
    const BeamRecord before = f.job->Beam(1);
    // Taken before the span is changed, because the message has to quote this load row as the list
    // shows it.
    const QString row = Lines(f.operator()<QListWidget>("List2")).value(0);
    QVERIFY(!row.isEmpty());
    // Shortens the span to 3, so that the load of the first row reaches past its end.
    Enter(f("Text7_1"), "3");
    auto seen = AnswerModalsInTurn({"OK"});
    f.form->findChild<QAction*>("MenuJob_Sizing")->trigger();
    // Exactly one box: the refusal was shown and no selection dialog followed it.
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->at(0).title, QString("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE(seen->at(0).text,
             "スパン長と荷重長さに矛盾があります。\n\nデータを修正してください。\n\n荷重データ No.1  [ " + row + " ]");
    QVERIFY(f.job->Beam(1) == before);
    QCOMPARE(f.job->InputDirty, 1);  // the typed span stays to be mended
}

void SizingCommandsTest::everyMemberAtOnceIsOneStep() {
    FormUnderTest& f = OpenExample();
    const Job before = *f.job;
    // Both proposals are taken before the dialog runs, so they come from the sizes the job was
    // read with.
    const CandidateResult first = Proposed(*f.job, 1, false), second = Proposed(*f.job, 2, false);
    auto rows = std::make_shared<int>(0);
    auto opened = OnNextModal([rows](QWidget* dialog) {
        *rows = Child<QTableWidget>(*dialog, "MemberGrid")->rowCount();
        Click(Child<QPushButton>(*dialog, "ApplyAllButton"));
    });
    f.form->findChild<QAction*>("MenuJob_SizingAll")->trigger();
    QCOMPARE(*opened, QString("JobSizing"));
    // The example has two members, and the list shows a row for each.
    QCOMPARE(*rows, 2);
    QCOMPARE(f.job->Beam(1).Depth, first.Depth);
    QCOMPARE(f.job->Beam(2).Depth, second.Depth);
    QCOMPARE(f.job->Beam(2).Width, second.Width);
    QCOMPARE(f.job->JobDirty, 1);

    QCOMPARE(QString::fromStdString(f.form->Editor().UndoName()), QString("全部材の断面選定"));
    (void)f.form->Editor().Undo();
    // Compares all records, not just the first: a single Undo must take back the sizes of both
    // members.
    QVERIFY(f.job->Beams == before.Beams);
    QCOMPARE(f.job->JobDirty, 0);
}

QUIMRYS_WINDOW_TEST_MAIN(SizingCommandsTest)
#include "sizing_commands_test.moc"
