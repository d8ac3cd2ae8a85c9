// The member list through the real window: the state at start-up, a job
// typed in by keyboard and mouse, selecting a member with its question,
// refusal and re-entry, adding and deleting with their limits and questions,
// clearing the input area, the order buttons, and the diagram that follows
// every change.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "form_driver.h"
#include "ui/main/beam_diagram.h"
#include "ui/widgets/form_widgets.h"

using namespace rys;

namespace {

// Types a member's name, span and rectangle sizes into the input area.
void TypeMember(FormUnderTest& f, const QString& name, const QString& span, const QString& width = "105",
                const QString& depth = "240") {
    Enter(f("Text7_0"), name);
    Enter(f("Text7_1"), span);
    Enter(f("Combo1_1"), width);
    Enter(f("Combo1_0"), depth);
}

// A new member from the input area: the area is cleared first, then typed,
// then added.
void AddMember(FormUnderTest& f, const QString& name, const QString& span) {
    Click(f.operator()<QPushButton>("Command4_2"));
    TypeMember(f, name, span);
    Click(f.operator()<QPushButton>("Command4_0"));
}

// A job of members as a job file gives it, shown in the window.
void ReadJob(FormUnderTest& f, const QStringList& names) {
    Job& job = *f.job;
    job.Info.MemberCount = int16_t(names.size());
    for (int n = 1; n <= names.size(); ++n) {
        BeamRecord& b = job.Beam(n);
        b.Name = names[n - 1].toStdString();
        b.Span = 3.0f + n;
        b.Depth = 240;
        b.Width = 105;
        b.EffEoLong = 50;
        b.EffEoShort = 100;
        b.EffZ = 80;
        b.EffA = 80;
        b.Cf = b.Cb = 1;
        b.DeflLimitLong = 2;
        b.DeflLimitShort = 3;
        b.SpanRatioLong = 300;
        b.SpanRatioShort = 200;
        b.SpeciesClass = 1;
        b.SpeciesName = "べいまつ";
        b.ShapeFactor = 1.5f;
        b.CalcPos = b.Span / 2;
        b.LoadCount = 1;
        b.LoadType[0] = LoadUniform;
        b.LoadValue[0] = 1.5f;
        b.LoadHeight[0] = 1;
        b.LoadLen[0] = {0, b.Span, 0, 0};
        job.Factor(n) = {1.1f, 1.0f, {}};
    }
    f.form->RefreshAfterJobRead();
    QCoreApplication::processEvents();
}

std::vector<std::string> StoredNames(const Job& job) {
    std::vector<std::string> names;
    for (int n = 1; n <= job.Info.MemberCount; ++n) names.push_back(job.Beam(n).Name);
    return names;
}

QStringList Names(std::initializer_list<const char*> names) {
    QStringList l;
    for (const char* n : names) l << QString::fromUtf8(n);
    return l;
}

} // namespace

class MemberListTest : public FormTest {
    Q_OBJECT
private slots:
    void startUpStateOfEveryControl();
    void threeMembersTypedAreStoredAsTyped();
    void selectingAfterAnEditAsks_data();
    void selectingAfterAnEditAsks();
    void wrongMemberFieldRefusesTheSelection();
    void clearedAreaIsNotStoredBySelecting();
    void clearedAreaIsNotChangedIntoTheHighlightedMember_data();
    void clearedAreaIsNotChangedIntoTheHighlightedMember();
    void noToTheQuestionKeepsTheMaterialOfTheOldClass();
    void memberWithoutLoadsShowsNoLoadLines();
    void firstSelectionAfterReadingSkipsTheLoadRows();
    void addLimitAndEmptyName_data();
    void addLimitAndEmptyName();
    void deleteShowsTheNextMember_data();
    void deleteShowsTheNextMember();
    void orderButtonsSwapMembers();
    void diagramFollowsTheClicks();
    void undoAndRedoStepThroughTheCommands();
    void undoTakesPendingEditsFirst();

};

void MemberListTest::startUpStateOfEveryControl() {
    FormUnderTest& f = NewForm();
    // Load-row mode with an empty load list and an empty job: the member
    // commands, the load row's own commands and the member buttons wait.
    struct State {
        const char* name;
        bool enabled;
    };
    const State widgets[] = {
        {"Command1_0", true},  {"Command1_1", false}, {"Command1_2", false}, {"Command1_3", false},
        {"Command4_0", true},  {"Command4_1", false}, {"Command4_2", true},  {"Command2_0", false},
        {"Command2_1", false}, {"Command5_0", true},  {"Command5_1", false}, {"Command5_2", true},
        {"Command5_3", false}, {"Label18", false},    {"Text12_0", false},   {"Text12_1", false},
        {"Text12_2", false},   {"Text12_3", false},   {"Check3", true},      {"Text8", false},
        {"LabelText8Unit", false}, {"Option6_0", true}, {"Option6_1", true}, {"Text7_0", true},
    };
    for (const State& s : widgets) QVERIFY2(f(s.name)->isEnabled() == s.enabled, s.name);
    const State actions[] = {{"MenuJob_Go", false}, {"MenuJob_BuzaiCheck", false}, {"MenuFile_OverWrite", false},
                             {"MenuFile_SaveAs", false}, {"MenuFile_New", true}};
    for (const State& s : actions) QVERIFY2(f.form->findChild<QAction*>(s.name)->isEnabled() == s.enabled, s.name);
    QVERIFY(f("LabelCantileverNote")->isHidden());
    QVERIFY(f("CommandFullSpan")->isHidden());
    QVERIFY(f("Text11_0")->isHidden());
    QVERIFY(!f("Combo1_1")->isHidden());
    QCOMPARE(f.operator()<QLabel>("Label11")->text(), QString());
    QCOMPARE(f.job->InputDirty, 0);
    QCOMPARE(f.job->JobDirty, 0);

    // The own-limit rule: ticking the box opens the four fields, white;
    // unticking closes them again and marks the input changed.
    auto* check3 = f.operator()<QCheckBox>("Check3");
    f.operator()<QTabWidget>("TabStrip1")->setCurrentIndex(2);
    Click(check3);
    for (const char* name : {"Text12_0", "Text12_1", "Text12_2", "Text12_3"}) {
        QVERIFY2(f(name)->isEnabled(), name);
        QCOMPARE(f(name)->palette().color(QPalette::Base), QColor(Qt::white));
    }
    QCOMPARE(f.job->InputDirty, 1);
    Click(check3);
    QVERIFY(!f("Text12_0")->isEnabled());

    // The closed position field has the button face colour at start; the
    // mid-span option chosen greys it.
    auto* position = f.operator()<QLineEdit>("Text8");
    QCOMPARE(position->palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::Button));
    f.operator()<QTabWidget>("TabStrip2")->setCurrentIndex(1);
    Click(f.operator()<QRadioButton>("Option6_1"));
    Click(f.operator()<QRadioButton>("Option6_0"));
    QCOMPARE(position->palette().color(QPalette::Base), QColor(192, 192, 192));
}

// A simple beam with a uniform load, a cantilever with a point load and a
// round log with a trapezoid, typed and clicked in as a user does.
void MemberListTest::threeMembersTypedAreStoredAsTyped() {
    FormUnderTest& f = NewForm();
    // 1. A simple beam, 2類, べいひ, a uniform load over the span.
    TypeMember(f, "大梁 G1", "3.64", "105", "240");
    Click(f.operator()<QRadioButton>("Option1_1"));
    auto* species = f.operator()<QComboBox>("Combo2");
    const int beihi = species->findText("べいひ");
    QVERIFY(beihi >= 0);
    Pick(species, beihi);
    Click(f.operator()<QRadioButton>("Option2_3"));
    Enter(f("Text4_0"), "1960");
    Enter(f("Text4_1"), "0");
    Enter(f("Text4_2"), "3.64");
    Enter(f("Text4_3"), "0.91");
    Click(f.operator()<QPushButton>("Command5_0"));
    QCOMPARE(Lines(f.operator()<QListWidget>("List2")), QStringList{"4   1960.0  0.9100 0.0000 3.6400"});
    Click(f.operator()<QPushButton>("Command4_0"));

    // 2. A cantilever with a point load at its tip.
    Click(f.operator()<QPushButton>("Command4_2"));
    TypeMember(f, "片持 C1", "1.82", "105", "180");
    Click(f.operator()<QRadioButton>("Option5_1"));
    Click(f.operator()<QRadioButton>("Option2_0"));
    Enter(f("Text1_0"), "1000");
    Enter(f("Text1_1"), "1.82");
    Click(f.operator()<QPushButton>("Command5_0"));
    Click(f.operator()<QPushButton>("Command4_0"));

    // 3. A round log on two supports with a trapezoid.
    Click(f.operator()<QPushButton>("Command4_2"));
    Enter(f("Text7_0"), "丸太 R1");
    Enter(f("Text7_1"), "2.73");
    Pick(f.operator()<QComboBox>("Combo3"), 1);
    QVERIFY(f("Combo1_1")->isHidden());
    Enter(f("Combo1_0"), "150");
    Click(f.operator()<QRadioButton>("Option5_0"));
    Click(f.operator()<QRadioButton>("Option2_4"));
    const char* trapezoid[6] = {"1500", "0.3", "0.5", "1.0", "0.5", "1.82"};
    for (int i = 0; i < 6; ++i) Enter(f(QString("Text5_%1").arg(i).toUtf8().constData()), trapezoid[i]);
    Click(f.operator()<QPushButton>("Command5_0"));
    Click(f.operator()<QPushButton>("Command4_0"));

    const Job& job = *f.job;
    QCOMPARE(int(job.Info.MemberCount), 3);
    QCOMPARE(Lines(f.operator()<QListWidget>("List1")), Names({"大梁 G1", "片持 C1", "丸太 R1"}));
    QCOMPARE(job.CurrentMember, 3);
    QCOMPARE(f.operator()<QLabel>("Label11")->text(), QString("3/3"));

    const BeamRecord& g1 = job.Beam(1);
    QCOMPARE(g1.Name, std::string("大梁 G1"));
    QCOMPARE(g1.Span, 3.64f);
    QCOMPARE(g1.Width, 105.0f);
    QCOMPARE(g1.Depth, 240.0f);
    QCOMPARE(int(g1.SectionShape), int(ShapeRectangle));
    QCOMPARE(g1.ShapeFactor, 1.5f);
    QCOMPARE(int(g1.Support), int(SupportSimple));
    QCOMPARE(int(g1.SpeciesClass), 2);
    QCOMPARE(g1.SpeciesName, std::string("べいひ"));
    QCOMPARE(g1.Fbo, job.Defaults.DefFbo[1]);  // the class's values
    QCOMPARE(g1.Eo, job.Defaults.DefEo[1]);
    QCOMPARE(g1.CalcPos, 3.64f / 2);
    QCOMPARE(int(g1.LoadCount), 1);
    QCOMPARE(int(g1.LoadType[0]), int(LoadUniform));
    QCOMPARE(g1.LoadValue[0], 1.96f);
    QCOMPARE(g1.LoadHeight[0], 0.91f);
    QCOMPARE(g1.LoadLen[0], (std::array<float, 4>{0, 3.64f, 0, 0}));
    QCOMPARE(job.Factor(1).DurationFactor, 1.1f);
    QCOMPARE(job.Factor(1).Fsys, 1.0f);

    const BeamRecord& c1 = job.Beam(2);
    QCOMPARE(c1.Name, std::string("片持 C1"));
    QCOMPARE(int(c1.Support), int(SupportCantilever));
    QCOMPARE(c1.Depth, 180.0f);
    QCOMPARE(int(c1.SpeciesClass), 2);  // the class stays for the next member
    QCOMPARE(int(c1.LoadCount), 1);
    QCOMPARE(int(c1.LoadType[0]), int(LoadPoint));
    QCOMPARE(c1.LoadValue[0], 1.0f);
    QCOMPARE(c1.LoadLen[0], (std::array<float, 4>{1.82f, 0, 0, 0}));

    const BeamRecord& r1 = job.Beam(3);
    QCOMPARE(r1.Name, std::string("丸太 R1"));
    QCOMPARE(int(r1.SectionShape), int(ShapeRoundLog));
    QCOMPARE(r1.ShapeFactor, 4.0f / 3.0f);
    QCOMPARE(r1.Depth, 150.0f);
    QCOMPARE(int(r1.Support), int(SupportSimple));
    QCOMPARE(int(r1.LoadCount), 1);
    QCOMPARE(int(r1.LoadType[0]), int(LoadTrapezoid));
    QCOMPARE(r1.LoadValue[0], 1.5f);
    QCOMPARE(r1.LoadHeight[0], 1.82f);
    QCOMPARE(r1.LoadLen[0], (std::array<float, 4>{0.3f, 0.5f, 1.0f, 0.5f}));
    QCOMPARE(job.JobDirty, 1);
    QCOMPARE(job.InputDirty, 0);

    // Selecting the first member again shows what was typed, the load list
    // rebuilt from the record.
    ClickLine(f.operator()<QListWidget>("List1"), 0);
    QCOMPARE(f.operator()<QLineEdit>("Text7_0")->text(), QString("大梁 G1"));
    QCOMPARE(f.operator()<QLineEdit>("Text7_1")->text(), QString("3.64"));
    QCOMPARE(f.operator()<QComboBox>("Combo2")->currentText(), QString("べいひ"));
    QVERIFY(f.operator()<QRadioButton>("Option1_1")->isChecked());
    QCOMPARE(Lines(f.operator()<QListWidget>("List2")), QStringList{"4   1960.0  0.9100 0.0000 3.6400"});
    QCOMPARE(f.operator()<QLabel>("Label11")->text(), QString("1/3"));
    QVERIFY(f.form->findChild<QAction*>("MenuJob_Go")->isEnabled());
    QVERIFY(f("Command4_1")->isEnabled());
}

void MemberListTest::selectingAfterAnEditAsks_data() {
    QTest::addColumn<QString>("answer");  // empty: the question is turned off
    QTest::addColumn<bool>("stored");
    QTest::newRow("yes") << "はい" << true;
    QTest::newRow("no") << "いいえ" << false;
    QTest::newRow("no question") << "" << true;
}

void MemberListTest::selectingAfterAnEditAsks() {
    QFETCH(QString, answer);
    QFETCH(bool, stored);
    FormUnderTest& f = NewForm();
    AddMember(f, "A", "3");
    AddMember(f, "B", "4");
    if (answer.isEmpty()) Click(f.operator()<QCheckBox>("Check2_0"));
    const BeamRecord before = f.job->Beam(2);
    Enter(f("Text7_0"), "B2");
    Enter(f("Text7_1"), "5");
    QCOMPARE(f.job->InputDirty, 1);

    auto seen = answer.isEmpty() ? std::make_shared<SeenBox>() : AnswerNextModal(answer);
    ClickLine(f.operator()<QListWidget>("List1"), 0);
    QCOMPARE(seen->seen, !answer.isEmpty());
    if (seen->seen) {
        QCOMPARE(seen->title, QString("確認ﾒｯｾｰｼﾞ"));
        QCOMPARE(seen->text, QString("[ B ] (Data No.2) は、変更されています。\n\n変更を有効にしますか？"));
        QCOMPARE(seen->buttons, (QStringList{"はい", "いいえ"}));
    }
    const BeamRecord& b = f.job->Beam(2);
    QCOMPARE(b.Name, stored ? std::string("B2") : before.Name);
    QCOMPARE(b.Span, stored ? 5.0f : before.Span);
    QCOMPARE(Lines(f.operator()<QListWidget>("List1")), stored ? Names({"A", "B2"}) : Names({"A", "B"}));
    // Either way the selected member is shown as stored, and nothing waits.
    QCOMPARE(f.job->CurrentMember, 1);
    QCOMPARE(f.operator()<QListWidget>("List1")->currentRow(), 0);
    QCOMPARE(f.operator()<QLineEdit>("Text7_0")->text(), QString("A"));
    QCOMPARE(f.operator()<QLineEdit>("Text7_1")->text(), QString("3"));
    QCOMPARE(f.job->InputDirty, 0);
    QCOMPARE(f.job->Beam(1).Name, std::string("A"));
}

void MemberListTest::wrongMemberFieldRefusesTheSelection() {
    FormUnderTest& f = NewForm();
    AddMember(f, "A", "3");
    AddMember(f, "B", "4");
    const BeamRecord before = f.job->Beam(2);
    Enter(f("Text7_1"), "4.5");
    Enter(f("Combo1_0"), "");  // no depth
    auto seen = AnswerNextModal("OK");
    ClickLine(f.operator()<QListWidget>("List1"), 0);
    QVERIFY(seen->seen);
    QCOMPARE(seen->text, QString("梁せいが入力されていないか、数値に誤りがあります。"));
    // The current member stays, and its stored data replace the refused edits.
    QCOMPARE(f.job->CurrentMember, 2);
    QCOMPARE(f.operator()<QListWidget>("List1")->currentRow(), 1);
    QVERIFY(f.job->Beam(2) == before);
    QCOMPARE(f.operator()<QComboBox>("Combo1_0")->currentText(), QString("240"));
    QCOMPARE(f.operator()<QLineEdit>("Text7_1")->text(), QString("4"));
}

void MemberListTest::clearedAreaIsNotStoredBySelecting() {
    FormUnderTest& f = NewForm();
    AddMember(f, "A", "3");
    AddMember(f, "B", "4");
    const BeamRecord before = f.job->Beam(2);
    // A pending edit: clearing asks first; Cancel keeps the area.
    Enter(f("Text7_0"), "B2");
    auto cancel = AnswerNextModal("キャンセル");
    Click(f.operator()<QPushButton>("Command4_2"));
    QCOMPARE(cancel->text, QString("データ入力エリアをクリアーします。"));
    QCOMPARE(f.operator()<QLineEdit>("Text7_0")->text(), QString("B2"));
    auto ok = AnswerNextModal("OK");
    Click(f.operator()<QPushButton>("Command4_2"));
    QVERIFY(ok->seen);
    QCOMPARE(f.operator()<QLineEdit>("Text7_0")->text(), QString());
    QVERIFY(f.operator()<QListWidget>("List2")->count() == 0);
    QVERIFY(f.operator()<DiagramSurface>("drwPaper")->Items().empty());
    QCOMPARE(f.form->focusWidget(), f("Text7_0"));
    // Typing into the cleared area and selecting a member stores nothing
    // and asks nothing.
    TypeMember(f, "X", "9");
    ClickLine(f.operator()<QListWidget>("List1"), 0);
    QVERIFY(f.job->Beam(2) == before);
    QCOMPARE(f.job->CurrentMember, 1);
    QCOMPARE(f.operator()<QLineEdit>("Text7_0")->text(), QString("A"));
}

// After "入力ｴﾘｱ ｸﾘｱｰ" the area is no member's: "変 更" (and "計算書"
// answered "変更して算定", also unasked) stores the member typed into it into
// none, not into the member still highlighted, and leaves it to be added.
void MemberListTest::clearedAreaIsNotChangedIntoTheHighlightedMember_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("noQuestion");
    QTest::newRow("変 更") << "Command1_2" << false;
    QTest::newRow("変 更, no question") << "Command1_2" << true;
    QTest::newRow("計算書, no question") << "Command1_1" << true;
}

void MemberListTest::clearedAreaIsNotChangedIntoTheHighlightedMember() {
    QFETCH(QString, command);
    QFETCH(bool, noQuestion);
    FormUnderTest& f = NewForm();
    ReadJob(f, Names({"A", "B"}));
    auto* members = f.operator()<QListWidget>("List1");
    ClickLine(members, 1);
    f.job->Beam(2).NoCalc = 1;
    const BeamRecord a = f.job->Beam(1), b = f.job->Beam(2);
    if (noQuestion) Click(f.operator()<QCheckBox>("Check2_0"));
    Click(f.operator()<QPushButton>("Command4_2"));
    TypeMember(f, "C", "5");
    QCOMPARE(members->currentRow(), 1);
    Click(f.operator()<QPushButton>(command.toUtf8()));
    QVERIFY2(f.guard.stray.isEmpty(), qPrintable(f.guard.stray.join('\n')));
    QVERIFY(f.job->Beam(1) == a);
    QVERIFY(f.job->Beam(2) == b);
    QCOMPARE(Lines(members), Names({"A", "B"}));
    // The typed member waits in the area, and "梁追加" adds it.
    QCOMPARE(f.operator()<QLineEdit>("Text7_0")->text(), QString("C"));
    Click(f.operator()<QPushButton>("Command4_0"));
    QCOMPARE(Lines(members), Names({"A", "B", "C"}));
    QCOMPARE(f.job->Beam(3).Span, 5.0f);
    QVERIFY(f.job->Beam(2) == b);
}

// A class picked for a member gives it the class's material values at once;
// "いいえ" to the selection question discards that with the other edits.
void MemberListTest::noToTheQuestionKeepsTheMaterialOfTheOldClass() {
    FormUnderTest& f = NewForm();
    ReadJob(f, Names({"A", "B"}));
    BeamRecord& stored = f.job->Beam(1);
    stored.Fbo = 123;
    stored.Fso = 12;
    stored.Eo = 100000;
    const BeamRecord before = stored;
    Click(f.operator()<QRadioButton>("Option1_2"));
    QVERIFY(f.job->Beam(1).Fbo != 123);  // the class's values, at once
    auto no = AnswerNextModal("いいえ");
    ClickLine(f.operator()<QListWidget>("List1"), 1);
    QVERIFY(no->seen);
    QVERIFY(f.job->Beam(1) == before);
    // "はい" keeps them: the member takes the class with its values.
    ClickLine(f.operator()<QListWidget>("List1"), 0);
    Click(f.operator()<QRadioButton>("Option1_2"));
    const float classFbo = f.job->Beam(1).Fbo;
    auto yes = AnswerNextModal("はい");
    ClickLine(f.operator()<QListWidget>("List1"), 1);
    QVERIFY(yes->seen);
    QCOMPARE(f.job->Beam(1).SpeciesClass, int16_t(3));
    QCOMPARE(f.job->Beam(1).Fbo, classFbo);
}

// After a refused add the input area belongs to no member and its load
// lines are still listed; a member without load rows selected next shows
// none of them, and none goes into it.
void MemberListTest::memberWithoutLoadsShowsNoLoadLines() {
    FormUnderTest& f = NewForm();
    ReadJob(f, Names({"A", "B"}));
    f.job->Beam(2).LoadCount = 0;
    f.form->RefreshAfterJobRead();
    auto* loads = f.operator()<QListWidget>("List2");
    QCOMPARE(loads->count(), 1);
    Enter(f("Combo1_0"), "");  // no depth
    auto refused = AnswerNextModal("OK");
    Click(f.operator()<QPushButton>("Command4_0"));
    QCOMPARE(refused->text, QString("梁せいが入力されていないか、数値に誤りがあります。"));
    ClickLine(f.operator()<QListWidget>("List1"), 1);
    QCOMPARE(f.job->CurrentMember, 2);
    QCOMPARE(loads->count(), 0);
    ClickLine(f.operator()<QListWidget>("List1"), 0);
    QCOMPARE(f.job->Beam(2).LoadCount, int16_t(0));
    QCOMPARE(loads->count(), 1);
}

void MemberListTest::firstSelectionAfterReadingSkipsTheLoadRows() {
    FormUnderTest& f = NewForm();
    ReadJob(f, Names({"A", "B"}));
    QCOMPARE(Lines(f.operator()<QListWidget>("List1")), Names({"A", "B"}));
    QCOMPARE(f.job->CurrentMember, 1);
    QCOMPARE(f.operator()<QLineEdit>("Text7_0")->text(), QString("A"));
    QCOMPARE(Lines(f.operator()<QListWidget>("List2")), QStringList{"4   1500.0  1.0000 0.0000 4.0000"});
    // The load list of member 1 loses its row, the name changes.
    ClickLine(f.operator()<QListWidget>("List2"), 0);
    auto del = AnswerNextModal("OK");
    Click(f.operator()<QPushButton>("Command5_3"));
    QVERIFY(del->seen);
    Enter(f("Text7_0"), "A2");
    auto yes = AnswerNextModal("はい");
    ClickLine(f.operator()<QListWidget>("List1"), 1);
    QVERIFY(yes->seen);
    QCOMPARE(f.job->Beam(1).Name, std::string("A2"));
    QCOMPARE(int(f.job->Beam(1).LoadCount), 1);  // the first store skipped the rows
    // The next store takes them.
    ClickLine(f.operator()<QListWidget>("List1"), 0);
    ClickLine(f.operator()<QListWidget>("List2"), 0);
    auto del2 = AnswerNextModal("OK");
    Click(f.operator()<QPushButton>("Command5_3"));
    auto yes2 = AnswerNextModal("はい");
    ClickLine(f.operator()<QListWidget>("List1"), 1);
    QVERIFY(yes2->seen);
    QCOMPARE(int(f.job->Beam(1).LoadCount), 0);
}

void MemberListTest::addLimitAndEmptyName_data() {
    QTest::addColumn<int>("members");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("added");
    QTest::newRow("51st") << 50 << "X" << "OK" << "これ以上、梁を追加できません。(最大 50 本)" << 0;
    QTest::newRow("no name, no") << 1 << "" << "いいえ" << "部材名が入力されていません。\n\nこのまま追加してもよろしいですか？" << 0;
    QTest::newRow("no name, yes") << 1 << "" << "はい" << "部材名が入力されていません。\n\nこのまま追加してもよろしいですか？" << 1;
}

void MemberListTest::addLimitAndEmptyName() {
    QFETCH(int, members);
    QFETCH(QString, name);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(int, added);
    FormUnderTest& f = NewForm();
    QStringList names;
    for (int i = 1; i <= members; ++i) names << QString("M%1").arg(i);
    ReadJob(f, names);
    std::vector<BeamRecord> before(f.job->Beams.begin(), f.job->Beams.begin() + members);
    Click(f.operator()<QPushButton>("Command4_2"));
    TypeMember(f, name, "3");
    const int inputDirty = f.job->InputDirty;
    auto seen = AnswerNextModal(answer);
    Click(f.operator()<QPushButton>("Command4_0"));
    QCOMPARE(seen->text, message);
    QCOMPARE(int(f.job->Info.MemberCount), members + added);
    QCOMPARE(f.operator()<QListWidget>("List1")->count(), members + added);
    for (int n = 1; n <= members; ++n) QVERIFY(f.job->Beam(n) == before[n - 1]);
    if (added) {
        QCOMPARE(f.job->Beam(members + 1).Name, std::string());
        QCOMPARE(f.operator()<QListWidget>("List1")->item(members)->text(), QString());
        QCOMPARE(f.job->CurrentMember, members + 1);
    } else if (name.isEmpty()) {
        // A declined add leaves the pending edits pending.
        QCOMPARE(f.job->InputDirty, inputDirty);
    }
}

void MemberListTest::deleteShowsTheNextMember_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("current");  // CurrentMember afterwards
    QTest::newRow("only") << Names({"A"}) << 0 << "OK" << QStringList{} << 1;
    QTest::newRow("last") << Names({"A", "B", "C"}) << 2 << "OK" << Names({"A", "B"}) << 2;
    QTest::newRow("middle") << Names({"A", "B", "C"}) << 1 << "OK" << Names({"A", "C"}) << 2;
    QTest::newRow("cancel") << Names({"A", "B", "C"}) << 1 << "キャンセル" << Names({"A", "B", "C"}) << 2;
}

void MemberListTest::deleteShowsTheNextMember() {
    QFETCH(QStringList, names);
    QFETCH(int, row);
    QFETCH(QString, answer);
    QFETCH(QStringList, left);
    QFETCH(int, current);
    FormUnderTest& f = NewForm();
    ReadJob(f, names);
    auto* list = f.operator()<QListWidget>("List1");
    ClickLine(list, row);
    auto seen = AnswerNextModal(answer);
    Click(f.operator()<QPushButton>("Command4_1"));
    QCOMPARE(seen->text, QString("[ %1 ] (Data No.%2) を削除します。").arg(names[row]).arg(row + 1));
    QCOMPARE(Lines(list), left);
    QCOMPARE(int(f.job->Info.MemberCount), int(left.size()));
    for (int n = 1; n <= left.size(); ++n) QCOMPARE(Utf8(f.job->Beam(n).Name), left[n - 1]);
    QCOMPARE(f.job->CurrentMember, current);
    if (left.isEmpty()) {
        // Nothing left: the counter empties, the member buttons and commands wait.
        QCOMPARE(f.operator()<QLabel>("Label11")->text(), QString());
        QCOMPARE(list->currentRow(), -1);
        for (const char* name : {"Command4_1", "Command2_0", "Command2_1", "Command1_1", "Command1_2", "Command1_3"})
            QVERIFY2(!f(name)->isEnabled(), name);
        QVERIFY(!f.form->findChild<QAction*>("MenuFile_OverWrite")->isEnabled());
        QVERIFY(!f.form->findChild<QAction*>("MenuFile_SaveAs")->isEnabled());
    } else {
        QCOMPARE(list->currentRow(), current - 1);
        QCOMPARE(f.operator()<QLineEdit>("Text7_0")->text(), left[current - 1]);
        QCOMPARE(f.operator()<QLabel>("Label11")->text(), QString("%1/%2").arg(current).arg(left.size()));
    }
}

void MemberListTest::orderButtonsSwapMembers() {
    FormUnderTest& f = NewForm();
    ReadJob(f, Names({"A", "B", "C"}));
    f.job->JobDirty = 0;
    auto* list = f.operator()<QListWidget>("List1");
    auto* up = f.operator()<QPushButton>("Command2_0");
    auto* down = f.operator()<QPushButton>("Command2_1");
    const BeamRecord b = f.job->Beam(2);
    ClickLine(list, 1);
    Click(down);
    QCOMPARE(StoredNames(*f.job), (std::vector<std::string>{"A", "C", "B"}));
    QVERIFY(f.job->Beam(3) == b);  // the whole record moved
    QCOMPARE(Lines(list), Names({"A", "C", "B"}));
    QCOMPARE(f.job->CurrentMember, 3);
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(f.job->JobDirty, 1);  // the job now differs from its file
    Click(down);                   // the last row: nothing
    QCOMPARE(StoredNames(*f.job), (std::vector<std::string>{"A", "C", "B"}));
    Click(up);
    Click(up);
    QCOMPARE(StoredNames(*f.job), (std::vector<std::string>{"B", "A", "C"}));
    Click(up);  // the first row: nothing
    QCOMPARE(StoredNames(*f.job), (std::vector<std::string>{"B", "A", "C"}));
    QCOMPARE(f.operator()<QLineEdit>("Text7_0")->text(), QString("B"));
    QCOMPARE(f.operator()<QLabel>("Label11")->text(), QString("1/3"));

    // The buttons go by the highlighted row, which need not be the current
    // member's: the current member moves; a neighbour past the ends is none.
    ClickLine(list, 1);
    form::SetListRow(list, 0);
    Click(down);
    QCOMPARE(StoredNames(*f.job), (std::vector<std::string>{"B", "C", "A"}));
    QCOMPARE(f.job->CurrentMember, 3);
    ClickLine(list, 0);
    form::SetListRow(list, 2);
    Click(up);  // member 1 has none above it
    QCOMPARE(StoredNames(*f.job), (std::vector<std::string>{"B", "C", "A"}));
}

// The diagram as the running window draws it after each click.
void MemberListTest::diagramFollowsTheClicks() {
    FormUnderTest& f = NewForm();
    auto* paper = f.operator()<DiagramSurface>("drwPaper");
    QVERIFY(paper->Items().empty());
    TypeMember(f, "G1", "6");
    // The span: a beam on two pinned supports (a rectangle and two triangles).
    QCOMPARE(paper->Items().size(), size_t(7));
    QCOMPARE(paper->LogicalWidth(), 33.7 * 567 * 6 / 29.7);
    // The support: the hatched wall, no triangles.
    Click(f.operator()<QRadioButton>("Option5_1"));
    QCOMPARE(paper->Items().size(), size_t(3));
    QCOMPARE(paper->Items()[1].fill, FillDiagonal);
    Click(f.operator()<QRadioButton>("Option5_0"));
    QCOMPARE(paper->Items().size(), size_t(7));
    // A uniform load row: three more lines, in black.
    Click(f.operator()<QRadioButton>("Option2_3"));
    Enter(f("Text4_0"), "1000");
    Enter(f("Text4_1"), "1");
    Enter(f("Text4_2"), "4");
    Enter(f("Text4_3"), "1");
    Click(f.operator()<QPushButton>("Command5_0"));
    QVERIFY(paper->Items().size() >= 10);
    QCOMPARE(paper->Items().back().colour, int(ColourBlack));
    // Selecting the row draws it highlighted.
    ClickLine(f.operator()<QListWidget>("List2"), 0);
    QCOMPARE(paper->Items().back().colour, int(ColourLightRed));
    const DiagramItem top = paper->Items().back();
    QCOMPARE(top.x2 - top.x1, 0L);  // the right end going down, at 1 + 4 m
    QCOMPARE(top.x1, paper->LogicalX(2 * 6 / 29.7 + 5));
    // Cancel draws the rows in black over it.
    Click(f.operator()<QPushButton>("Command5_2"));
    QCOMPARE(paper->Items().back().colour, int(ColourBlack));
    // A new span redraws the beam with the listed loads.
    Enter(f("Text7_1"), "12");
    QCOMPARE(paper->Items().size(), size_t(10));
    QCOMPARE(paper->LogicalWidth(), 33.7 * 567 * 12 / 29.7);
    // Adding the member and selecting it shows it from its record.
    Click(f.operator()<QPushButton>("Command4_0"));
    QCOMPARE(paper->Items().size(), size_t(10));
}

// Undo and redo through the menu, the keys and the toolbar: each command one
// step named in the menu, the list and the area showing the records, and the
// job unchanged exactly where it was saved.
void MemberListTest::undoAndRedoStepThroughTheCommands() {
    FormUnderTest& f = NewForm();
    auto* undo = f.form->findChild<QAction*>("MenuEdit_Undo");
    auto* redo = f.form->findChild<QAction*>("MenuEdit_Redo");
    auto* list = f.operator()<QListWidget>("List1");
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QCOMPARE(undo->text(), QString("元に戻す(&U)"));
    QCOMPARE(undo->shortcut(), QKeySequence("Ctrl+Z"));
    QCOMPARE(redo->shortcut(), QKeySequence("Ctrl+Y"));

    AddMember(f, "G1", "3.64");
    AddMember(f, "G2", "4");
    AddMember(f, "G3", "5.5");
    QCOMPARE(undo->text(), QString("元に戻す(&U): 梁追加 G3"));
    f.form->Editor().MarkSaved();  // as after a save
    const std::vector<BeamRecord> saved(f.job->Beams.begin(), f.job->Beams.begin() + 3);

    ClickLine(list, 1);
    auto ok = AnswerNextModal("OK");
    Click(f.operator()<QPushButton>("Command4_1"));
    QVERIFY(ok->seen);
    QCOMPARE(Lines(list), Names({"G1", "G3"}));
    QCOMPARE(undo->text(), QString("元に戻す(&U): 梁削除 G2"));
    QCOMPARE(f.operator()<QToolButton>("Toolbar1_Undo")->accessibleName(), QString("元に戻す: 梁削除 G2"));
    QCOMPARE(f.job->JobDirty, 1);

    // Ctrl+Z in the member list: G2 is back in its place, shown as stored,
    // and the job is its file again.
    EnsureActive(list);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Lines(list), Names({"G1", "G2", "G3"}));
    QCOMPARE(std::vector<BeamRecord>(f.job->Beams.begin(), f.job->Beams.begin() + 3), saved);
    QCOMPARE(f.job->CurrentMember, 2);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(f.operator()<QLineEdit>("Text7_0")->text(), QString("G2"));
    QCOMPARE(f.operator()<QLineEdit>("Text7_1")->text(), QString("4"));
    QCOMPARE(f.job->JobDirty, 0);
    QCOMPARE(redo->text(), QString("やり直し(&R): 梁削除 G2"));

    // The toolbar's redo deletes it again; the menu's undo of the add before
    // the saved state marks the job changed.
    QTest::mouseClick(f.operator()<QToolButton>("Toolbar1_Redo"), Qt::LeftButton);
    QCOMPARE(Lines(list), Names({"G1", "G3"}));
    QCOMPARE(f.job->JobDirty, 1);
    undo->trigger();
    undo->trigger();
    QCOMPARE(Lines(list), Names({"G1", "G2"}));
    QCOMPARE(f.job->JobDirty, 1);
    QCOMPARE(f.job->CurrentMember, 2);
    EnsureActive(list);
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Lines(list), Names({"G1", "G2", "G3"}));
    QCOMPARE(f.job->JobDirty, 0);

    // Undoing every add leaves the empty job, waiting for a member.
    for (int i = 0; i < 3; ++i) undo->trigger();
    QVERIFY(!undo->isEnabled());
    QCOMPARE(list->count(), 0);
    QCOMPARE(int(f.job->Info.MemberCount), 0);
    QVERIFY(!f("Command4_1")->isEnabled());
    QVERIFY(!f.form->findChild<QAction*>("MenuFile_OverWrite")->isEnabled());

    // A store is one step too; a new command drops what could be redone.
    redo->trigger();
    QCOMPARE(Lines(list), Names({"G1"}));
    Enter(f("Text7_1"), "6");
    auto change = AnswerNextModal("OK");
    Click(f.operator()<QPushButton>("Command1_2"));
    QVERIFY(change->seen);
    QCOMPARE(f.job->Beam(1).Span, 6.0f);
    QCOMPARE(undo->text(), QString("元に戻す(&U): 変更 G1"));
    QVERIFY(!redo->isEnabled());
    undo->trigger();
    QCOMPARE(f.job->Beam(1).Span, 3.64f);
    QCOMPARE(f.operator()<QLineEdit>("Text7_1")->text(), QString("3.64"));
}

// Edits not yet stored are what an undo takes back first: the area shows the
// member as stored, and the records stay. Redo waits while edits are pending.
void MemberListTest::undoTakesPendingEditsFirst() {
    FormUnderTest& f = NewForm();
    auto* undo = f.form->findChild<QAction*>("MenuEdit_Undo");
    auto* redo = f.form->findChild<QAction*>("MenuEdit_Redo");
    AddMember(f, "G1", "3.64");
    AddMember(f, "G2", "4");
    undo->trigger();
    ClickLine(f.operator()<QListWidget>("List1"), 0);
    QVERIFY(redo->isEnabled());
    Enter(f("Text7_1"), "9");
    QCOMPARE(f.job->InputDirty, 1);
    QVERIFY(!redo->isEnabled());
    QCOMPARE(undo->text(), QString("元に戻す(&U): 入力中の変更"));
    undo->trigger();
    QCOMPARE(f.operator()<QLineEdit>("Text7_1")->text(), QString("3.64"));
    QCOMPARE(f.job->Beam(1).Span, 3.64f);
    QCOMPARE(f.job->InputDirty, 0);
    QVERIFY(redo->isEnabled());
    QCOMPARE(undo->text(), QString("元に戻す(&U): 梁追加 G1"));
}

QUIMRYS_WINDOW_TEST_MAIN(MemberListTest)

#include "member_list_test.moc"
