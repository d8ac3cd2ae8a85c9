// Load cases through the real window on the heavy-snow roof example: the
// case of each row in the load list and its choice on the load row panel,
// stored with the member and saved in the side file only (the job file's
// bytes as they were); the snow area dialog as one step of the history;
// the result window's combinations.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPushButton>
#include <QRadioButton>

#include "app/job_file.h"
#include "app/load_case_file.h"
#include "file_bytes.h"
#include "form_driver.h"
#include "model/job_editor.h"
#include "scripted_chooser.h"

using namespace rys;

namespace {

// The macro has to expand to a string literal, since QStringLiteral works on literals at compile
// time.
const QString kExamples = QStringLiteral(QUIMRYS_EXAMPLES_DIR);

} // namespace

// OpenRoof prepares the example for the first four tests; the last one pairs other files and does
// the same steps itself. The chooser is a member so that it outlives OpenRoof and stays in place
// while the test goes on using the window.
class LoadCasesTest : public FormTest {
    Q_OBJECT
private slots:
    void aRowsCaseIsChosenStoredAndSavedBesideTheJob();
    void theSnowAreaDialogIsOneStep();
    void aRefusedFactorKeepsTheDialogOpen();
    void theResultWindowNamesTheGoverningCombination();
    void aSideFileOfAnotherJobIsToldAndLeftOut();

private:
    FormUnderTest& OpenRoof();
    QString path_;
    std::unique_ptr<ScriptedChooser> chooser_;
};

// Copies the job and its side file under the same base name into the form's own folder, so a test
// that saves leaves the examples as they are, then reads the job through the menu with the chooser
// giving the path. A failed read ends the run with qFatal, because QVERIFY leaves by a plain
// return, which does not fit a function returning a reference.
FormUnderTest& LoadCasesTest::OpenRoof() {
    FormUnderTest& f = NewForm();
    path_ = f.dir.filePath("snow_roof.Rys");
    QFile::copy(QDir(kExamples).filePath("snow_roof.Rys"), path_);
    QFile::copy(QDir(kExamples).filePath("snow_roof.cases.json"), f.dir.filePath("snow_roof.cases.json"));
    // Destroys the old chooser before the next is built. With the assignment alone the new one
    // would be constructed first, and the two would exist together for a moment.
    chooser_.reset();
    chooser_ = std::make_unique<ScriptedChooser>();
    chooser_->answers = {path_};
    f.form->findChild<QAction*>("MenuFile_Read")->trigger();
    QCoreApplication::processEvents();
    if (f.job->JobPath != path_.toStdString()) qFatal("the example job was not read");
    return f;
}

void LoadCasesTest::aRowsCaseIsChosenStoredAndSavedBesideTheJob() {
    FormUnderTest& f = OpenRoof();
    auto* list = f.operator()<QListWidget>("List2");
    const QStringList lines = Lines(list);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].endsWith("[固定]") && lines[1].endsWith("[積載]") && lines[2].endsWith("[積雪]"),
             qPrintable(lines.join(" | ")));
    // Taken before any edit, to be compared with the file after the overwrite.
    const QByteArray jobBytes = FileBytes(path_);

    // The snow row becomes a live load: picked, changed on the panel, stored.
    ClickLine(list, 2);
    auto* caseBox = f.operator()<QComboBox>("ComboLoadCase");
    // The box's index is compared with the constant itself, so its entries must stand in the order
    // of the LoadCase values.
    QCOMPARE(caseBox->currentIndex(), int(LoadCaseSnow));
    Pick(caseBox, LoadCaseLive);
    // The answer is set up before the click, because the click does not return until the message
    // box is closed. A size of 1 afterwards shows that exactly one box came up.
    auto seen = AnswerModalsInTurn({"OK"});
    Click(f.operator()<QPushButton>("Command5_1"));  // "変更": "荷重データ No.3  を変更します。"
    QCOMPARE(seen->size(), 1);
    QVERIFY2(list->item(2)->text().endsWith("[積載]"), qPrintable(list->item(2)->text()));
    seen = AnswerModalsInTurn({"OK"});
    Click(f.operator()<QPushButton>("Command1_2"));  // "変 更"
    QCOMPARE(seen->size(), 1);
    QCOMPARE(f.job->Beam(1).LoadCase[2], int8_t(LoadCaseLive));
    QCOMPARE(f.job->Beam(1).LoadValue[2], 4.5f);  // the row's numbers as they were
    QCOMPARE(f.job->JobDirty, 1);

    seen = AnswerModalsInTurn({"はい"});  // "入力データを上書き保存します｡"
    f.form->findChild<QAction*>("MenuFile_OverWrite")->trigger();
    QCOMPARE(seen->size(), 1);
    QCOMPARE(f.job->JobDirty, 0);
    QCOMPARE(FileBytes(path_), jobBytes);  // only the side file holds the cases
    // Reads the saved files into a second Job, so the checks below see what is on disk and not
    // what the window still holds in memory.
    Job read;
    read.JobPath = path_.toStdString();
    {
        const JobFileResult r = ReadJob(read, f.dir.path().toStdString());
        QCOMPARE(int(r.loadCaseStatus), int(LoadCaseFileStatus::Read));
    }
    QCOMPARE(read.Beam(1).LoadCase[2], int8_t(LoadCaseLive));
    QCOMPARE(read.Beam(1).LoadCase[0], int8_t(LoadCaseFixed));
}

// The dialog changes three things: the area, the factor from 0.7 to 0.5 and the second member's
// check from 0 to 1. A single Undo has to bring back all three.
void LoadCasesTest::theSnowAreaDialogIsOneStep() {
    FormUnderTest& f = OpenRoof();
    QCOMPARE(f.job->SnowArea, int(SnowAreaHeavy));
    // Runs while trigger() below is still waiting on the dialog, so it must be registered first
    // and must end by closing the dialog. List item 1 is member 2, as Beam() counts from 1.
    auto opened = OnNextModal([](QWidget* dialog) {
        Click(Child<QRadioButton>(*dialog, "OptionArea_0"));
        auto* factor = Child<QLineEdit>(*dialog, "TextSnowFactor");
        factor->setText("0.5");
        auto* members = Child<QListWidget>(*dialog, "ListMembers");
        QListWidgetItem* roof = members->item(0);
        QVERIFY(!(roof->flags() & Qt::ItemIsEnabled));  // a member with snow rows is always checked
        members->item(1)->setCheckState(Qt::Checked);
        Click(Child<QPushButton>(*dialog, "CommandOk"));
    });
    f.form->findChild<QAction*>("MenuOption_LoadCases")->trigger();
    QCOMPARE(*opened, QString("LoadCaseSettings"));
    QCOMPARE(f.job->SnowArea, int(SnowAreaOrdinary));
    QCOMPARE(f.job->LongTermSnowFactor, 0.5f);
    QCOMPARE(f.job->Beam(2).CheckCombinations, int8_t(1));
    QCOMPARE(f.job->JobDirty, 1);

    QCOMPARE(QString::fromStdString(f.form->Editor().UndoName()), QString("荷重ｹｰｽ設定"));
    (void)f.form->Editor().Undo();
    QCOMPARE(f.job->SnowArea, int(SnowAreaHeavy));
    QCOMPARE(f.job->LongTermSnowFactor, 0.7f);
    QCOMPARE(f.job->Beam(2).CheckCombinations, int8_t(0));
    // Undoing the one step returns to the state as read, so the job counts as unchanged again.
    QCOMPARE(f.job->JobDirty, 0);
}

void LoadCasesTest::aRefusedFactorKeepsTheDialogOpen() {
    FormUnderTest& f = OpenRoof();
    // Shared with the handler, which holds its own copy, so the string stays valid whenever the
    // handler runs.
    auto refused = std::make_shared<QString>();
    OnNextModal([refused](QWidget* dialog) {
        Child<QLineEdit>(*dialog, "TextSnowFactor")->setText("1.5");
        // A second modal opens on top of the dialog: 1.5 lies outside 0 to 1, so OK brings up the
        // message. Its answer must be waiting before the click.
        auto seen = AnswerNextModal("OK");
        Click(Child<QPushButton>(*dialog, "CommandOk"));
        *refused = seen->text;
        QVERIFY(dialog->isVisible());
        // The dialog stayed open after the refusal, so it has to be cancelled here for trigger()
        // to return.
        Click(Child<QPushButton>(*dialog, "CommandCancel"));
    });
    f.form->findChild<QAction*>("MenuOption_LoadCases")->trigger();
    QCOMPARE(*refused, QString("長期積雪時の係数は、0 から 1 までの数値を入力してください。"));
    QCOMPARE(f.job->LongTermSnowFactor, 0.7f);
    QCOMPARE(f.job->JobDirty, 0);
}

void LoadCasesTest::theResultWindowNamesTheGoverningCombination() {
    FormUnderTest& f = OpenRoof();
    // The handler just collects the texts, and they are checked after the window is closed. A
    // failed check inside it would return before the click that closes the window.
    auto texts = std::make_shared<QStringList>();
    auto visible = std::make_shared<bool>(false);
    OnNextModal([texts, visible](QWidget* w) {
        *visible = Child<QGroupBox>(*w, "FrameCombinations")->isVisible();
        // The order of the names fixes the indexes used below: 0 to 2 are the combinations, 3 the
        // governing line and 4 the verdict.
        for (const char* name : {"LabelCombination_0", "LabelCombination_1", "LabelCombination_2", "LabelGoverning",
                                 "LabelCombinationVerdict"})
            *texts << Child<QLabel>(*w, name)->text();
        Click(Child<QPushButton>(*w, "Command1"));
    });
    f.form->findChild<QAction*>("MenuJob_BuzaiCheck")->trigger();
    QVERIFY(*visible);
    QVERIFY2(texts->at(0).startsWith("長期 G+P"), qPrintable(texts->join(" | ")));
    QVERIFY2(texts->at(1).startsWith("長期積雪 G+P+0.7S"), qPrintable(texts->at(1)));
    QVERIFY2(texts->at(2).contains("(-)"), qPrintable(texts->at(2)));  // short-term deflection not judged
    // Bending and deflection can be governed by different combinations: the short-term one governs
    // bending, but it is not judged for deflection, which leaves that to long-term snow.
    QVERIFY2(texts->at(3).contains("曲げ 短期積雪 G+P+S") && texts->at(3).contains("たわみ 長期積雪 G+P+0.7S"),
             qPrintable(texts->at(3)));
    QCOMPARE(texts->at(4), QString("荷重の組合せ: OK"));

    // A member without snow rows shows its own check only.
    ClickLine(f.operator()<QListWidget>("List1"), 1);
    // The flag is still true from the first window, so the last check also fails if this handler
    // never runs.
    OnNextModal([visible](QWidget* w) {
        *visible = Child<QGroupBox>(*w, "FrameCombinations")->isVisible();
        Click(Child<QPushButton>(*w, "Command1"));
    });
    f.form->findChild<QAction*>("MenuJob_BuzaiCheck")->trigger();
    QVERIFY(!*visible);
}

void LoadCasesTest::aSideFileOfAnotherJobIsToldAndLeftOut() {
    FormUnderTest& f = NewForm();
    const QString path = f.dir.filePath("simple_uniform.Rys");
    QFile::copy(QDir(kExamples).filePath("simple_uniform.Rys"), path);
    // The roof's side file is renamed to match the other job, so it is found next to it, but its
    // contents do not fit member 1.
    QFile::copy(QDir(kExamples).filePath("snow_roof.cases.json"), f.dir.filePath("simple_uniform.cases.json"));
    chooser_.reset();
    chooser_ = std::make_unique<ScriptedChooser>();
    chooser_->answers = {path};
    auto seen = AnswerModalsInTurn({"OK"});
    f.form->findChild<QAction*>("MenuFile_Read")->trigger();
    QCOMPARE(seen->size(), 1);
    QVERIFY2(seen->at(0).text.startsWith("荷重ケースのファイルを使用できませんでした。"), qPrintable(seen->at(0).text));
    QVERIFY2(seen->at(0).text.contains("部材 1 の名前または荷重の数が異なります"), qPrintable(seen->at(0).text));
    QCOMPARE(f.job->JobPath, path.toStdString());  // the job itself is read
    // The roof's side file belongs to a heavy-snow job; the ordinary area here shows that nothing
    // of it was taken over.
    QCOMPARE(f.job->SnowArea, int(SnowAreaOrdinary));
    QCOMPARE(f.job->JobDirty, 0);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included at the
// end, after the class.
QUIMRYS_WINDOW_TEST_MAIN(LoadCasesTest)
#include "load_cases_test.moc"
