// The load rows through the real window: the list lines the panels make and
// the member gives back, the texts carried from panel to panel, selecting a
// row, the commands with their checks, questions and limit, and the unit
// caption.
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include "form_driver.h"

using namespace rys;

namespace {

// A template argument can be given to the call operator only by spelling out operator(), hence
// this short form for the buttons.
QPushButton* Button(FormUnderTest& f, const char* name) { return f.operator()<QPushButton>(name); }

// A member's fields that pass the input check, typed in.
void TypeSimpleBeam(FormUnderTest& f, const QString& span = "6") {
    // The span is passed as text, so a test can leave it empty to set off the span check or raise
    // it to make room for longer loads.
    Enter(f("Text7_0"), "G1");
    Enter(f("Text7_1"), span);
    Enter(f("Combo1_1"), "105");
    Enter(f("Combo1_0"), "240");
}

// Picks a load type and types the panel's fields.
void TypeLoad(FormUnderTest& f, int type, const QStringList& fields) {
    // Load types count from 1 and the option buttons from 0: type 4 is Option2_3, while its fields
    // are Text4_0, Text4_1 and so on.
    Click(f.operator()<QRadioButton>(QString("Option2_%1").arg(type - 1).toUtf8().constData()));
    // A null string leaves its field untouched, while an empty one is entered and clears it. The
    // refusal tests rely on the latter.
    for (int i = 0; i < fields.size(); ++i)
        if (!fields[i].isNull()) Enter(f(QString("Text%1_%2").arg(type).arg(i).toUtf8().constData()), fields[i]);
}

// Leaves the row in the list; it reaches the member record when the test clicks Command4_0.
void AddLoad(FormUnderTest& f, int type, const QStringList& fields) {
    TypeLoad(f, type, fields);
    Click(Button(f, "Command5_0"));
}

// Reads the texts of the panel's direct children named for this type. They come in the order of
// the panel's child list and are not sorted by number, so the expected lists hold as long as the
// fields are created in order.
QStringList FieldTexts(FormUnderTest& f, int type) {
    QStringList texts;
    for (QLineEdit* e : f.operator()<QWidget>(QString("Picture2_%1").arg(type - 1).toUtf8().constData())
                            ->findChildren<QLineEdit*>(QRegularExpression(QString("^Text%1_").arg(type)),
                                                      Qt::FindDirectChildrenOnly))
        texts << e->text();
    return texts;
}

} // namespace

// Each test starts from a new form. The Command5 buttons work on rows of the list, and Command4_0
// adds the member with the rows listed. A slot ending in _data fills the table from which Qt Test
// runs its partner once per row.
class LoadRowsTest : public FormTest {
    Q_OBJECT
private slots:
    void linesOfTheTypedRows_data();
    void linesOfTheTypedRows();
    void rowsListedAgainFromTheMember();
    void carriedFromUniformToTrapezoid();
    void selectingARowFillsItsPanel();
    void focusAloneSelectsNoRow();
    void changeAsksAndReplaces_data();
    void changeAsksAndReplaces();
    void deleteSelectsTheNextRow_data();
    void deleteSelectsTheNextRow();
    void twentyRowsAtMost();
    void refusedByTheInputCheck_data();
    void refusedByTheInputCheck();
    void unitCaptionFollowsTheInputUnit();
    void fullSpan_data();
    void fullSpan();
};

// Fields are given in panel order, but the line shows the height right after the value: 0.91,
// typed sixth for the trapezoid, becomes the second column. The value takes nine places with one
// decimal, so 123.45 is listed as 123.5, while a million is listed without its decimal.
void LoadRowsTest::linesOfTheTypedRows_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("line");
    QTest::newRow("1500 at 2.5 m") << 1 << QStringList{"1500", "2.5"} << "1   1500.0         2.5000";
    QTest::newRow("a million") << 1 << QStringList{"1000000", "1"} << "1  1000000         1.0000";
    QTest::newRow("123.45") << 4 << QStringList{"123.45", "0", "3", "1"} << "4    123.5  1.0000 0.0000 3.0000";
    QTest::newRow("negative") << 3 << QStringList{"-300", "1", "2", "0.5"} << "3   -300.0  0.5000 1.0000 2.0000";
    QTest::newRow("trapezoid") << 5 << QStringList{"800", "0.5", "1", "2", "1.5", "0.91"}
                               << "5    800.0  0.9100 0.5000 1.0000 2.0000 1.5000";
}

// Follows one row from the panel to the list and on to the member record, checking the buttons and
// the change flags on the way.
void LoadRowsTest::linesOfTheTypedRows() {
    QFETCH(int, type);
    QFETCH(QStringList, fields);
    QFETCH(QString, line);
    FormUnderTest& f = NewForm();
    TypeSimpleBeam(f);
    AddLoad(f, type, fields);
    auto* list = f.operator()<QListWidget>("List2");
    QCOMPARE(Lines(list), QStringList{line});
    // The row added: its panel is emptied, the member commands are back.
    QCOMPARE(FieldTexts(f, type), QStringList(QList<QString>(fields.size(), QString())));
    QVERIFY(Button(f, "Command1_1")->isEnabled());
    QVERIFY(!Button(f, "Command5_1")->isEnabled());
    // Both flags are already set here, before Command4_0 stores anything in a member.
    QCOMPARE(f.job->InputDirty, 1);
    QCOMPARE(f.job->JobDirty, 1);
    // Stored with the member as listed: the value divided by 1000.
    Click(Button(f, "Command4_0"));
    const BeamRecord& b = f.job->Beam(1);
    QCOMPARE(int(b.LoadCount), 1);
    QCOMPARE(int(b.LoadType[0]), type);
    // The expected numbers are decoded from the listed line and not from the typed text, since the
    // record follows the line. For 123.45 that means the rounded 123.5 is what gets stored.
    const LoadRow listed = DecodeLoadLine(line.toStdString());
    QCOMPARE(b.LoadValue[0], listed.value);
    QCOMPARE(b.LoadLen[0], listed.len);
    QCOMPARE(b.LoadHeight[0], listed.height);
}

// A row of 12.5 m lengths shows two decimals when typed and three once the
// member is shown again from its record.
void LoadRowsTest::rowsListedAgainFromTheMember() {
    // The span is 40 because the two lengths add up to 25; with the usual 6 the input check would
    // refuse the row.
    FormUnderTest& f = NewForm();
    TypeSimpleBeam(f, "40");
    AddLoad(f, 4, {"200", "12.5", "12.5", "12.5"});
    auto* list = f.operator()<QListWidget>("List2");
    QCOMPARE(Lines(list), QStringList{"4    200.0   12.50  12.50  12.50"});
    Click(Button(f, "Command4_0"));  // added and shown again
    QCOMPARE(Lines(list), QStringList{"4    200.0  12.500 12.500 12.500"});
    QCOMPARE(f.operator()<QLabel>("Label17")->text(), QString("1/1"));
    // 200 as typed is 0.2 in the record.
    QCOMPARE(f.job->Beam(1).LoadValue[0], 0.2f);
}

// Texts move by position and not by meaning, and changing the type alone is enough to carry them;
// no row is added here.
void LoadRowsTest::carriedFromUniformToTrapezoid() {
    FormUnderTest& f = NewForm();
    TypeLoad(f, 4, {"500", "1", "2", "0.9"});
    Click(f.operator()<QRadioButton>("Option2_4"));
    QCOMPARE(f.job->CurrentLoadType, 5);
    // The stacked panels count from 0, so type 5 is page 4.
    QCOMPARE(f.operator()<QStackedWidget>("LoadPanels")->currentIndex(), 4);
    // w, 長さ1 and 長さ2 carried to their places, the 高さ text into 長さ3.
    QCOMPARE(FieldTexts(f, 5), (QStringList{"500", "1", "2", "0.9", "", ""}));
    QVERIFY(f("CommandFullSpan")->isHidden());
    // Back to the uniform load: its four fields take the first four texts.
    Enter(f("Text5_5"), "1.2");
    // The uniform panel has four fields, so the 1.2 just typed into the trapezoid's sixth field
    // has no place to go.
    Click(f.operator()<QRadioButton>("Option2_3"));
    QCOMPARE(FieldTexts(f, 4), (QStringList{"500", "1", "2", "0.9"}));
    QVERIFY(!f("CommandFullSpan")->isHidden());
}

// Three rows of different types show that a click takes the type from the row itself and switches
// both the option button and the panel, whatever type was used last.
void LoadRowsTest::selectingARowFillsItsPanel() {
    FormUnderTest& f = NewForm();
    TypeSimpleBeam(f);
    AddLoad(f, 1, {"1500", "2.5"});
    AddLoad(f, 5, {"800", "0.5", "1", "2", "1.5", "0.91"});
    AddLoad(f, 6, {"300", "1", "3", "2"});
    auto* list = f.operator()<QListWidget>("List2");
    ClickLine(list, 1);
    QCOMPARE(f.job->CurrentLoadType, 5);
    QVERIFY(f.operator()<QRadioButton>("Option2_4")->isChecked());
    // The texts come back in panel order and without padding: the line's 800.0 and 0.5000 return
    // as 800 and 0.5, and the height goes back to the last field.
    QCOMPARE(FieldTexts(f, 5), (QStringList{"800", "0.5", "1", "2", "1.5", "0.91"}));
    QCOMPARE(f.operator()<QLabel>("Label17")->text(), QString("2/3"));
    // The row's own commands; the member commands wait.
    QVERIFY(Button(f, "Command5_1")->isEnabled());
    QVERIFY(Button(f, "Command5_3")->isEnabled());
    QVERIFY(f("Label18")->isEnabled());
    for (const char* name : {"Command1_1", "Command1_2", "Command1_3"}) QVERIFY2(!f(name)->isEnabled(), name);
    QVERIFY(!f.form->findChild<QAction*>("MenuJob_Go")->isEnabled());
    // The point load row: its two fields.
    ClickLine(list, 0);
    QCOMPARE(FieldTexts(f, 1), (QStringList{"1500", "2.5"}));
    // "ｷｬﾝｾﾙ/ｸﾘｱｰ": fields empty, no row, the member commands back.
    Click(Button(f, "Command5_2"));
    // The panel stays on the point load; its fields are emptied but the type is kept.
    QCOMPARE(FieldTexts(f, 1), (QStringList{"", ""}));
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(Button(f, "Command1_1")->isEnabled());
    QVERIFY(!Button(f, "Command5_1")->isEnabled());
    QVERIFY(!f("Label18")->isEnabled());
}

// The list taking the focus without a selection (a Tab, its window
// activated again after the preview) selects no row; a key then does.
void LoadRowsTest::focusAloneSelectsNoRow() {
    FormUnderTest& f = NewForm();
    TypeSimpleBeam(f);
    AddLoad(f, 1, {"1500", "2.5"});
    AddLoad(f, 4, {"300", "0", "6", "0.91"});
    // Makes sure that no row is current before the focus arrives, whatever adding the rows left
    // behind.
    Click(Button(f, "Command5_2"));
    auto* list = f.operator()<QListWidget>("List2");
    QCOMPARE(list->currentRow(), -1);
    // A plain Qt item view without a current item makes its first one current when it takes the
    // focus. Here that would switch the form to row editing without the user having picked
    // anything.
    list->setFocus(Qt::TabFocusReason);
    // Lets queued events run first, so that a late selection would show up in the checks below.
    QCoreApplication::processEvents();
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(Button(f, "Command1_1")->isEnabled());
    QVERIFY(f.form->findChild<QAction*>("MenuJob_Go")->isEnabled());
    QVERIFY(!Button(f, "Command5_1")->isEnabled());
    // With no current row, Down goes to the first row and not to the second.
    QTest::keyClick(list, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(f.operator()<QLabel>("Label17")->text(), QString("1/2"));
    QVERIFY(!Button(f, "Command1_1")->isEnabled());
}

// The two lines differ in the value alone: 700 if the change is accepted, 500 if it is cancelled.
void LoadRowsTest::changeAsksAndReplaces_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("line");
    QTest::newRow("ok") << "OK" << "4    700.0  1.0000 0.5000 3.0000";
    QTest::newRow("cancel") << "キャンセル" << "4    500.0  1.0000 0.5000 3.0000";
}

// The 700 is typed before the question is asked, so the cancel case shows that typing by itself
// does not touch the list.
void LoadRowsTest::changeAsksAndReplaces() {
    QFETCH(QString, answer);
    QFETCH(QString, line);
    FormUnderTest& f = NewForm();
    TypeSimpleBeam(f);
    AddLoad(f, 1, {"1500", "2.5"});
    AddLoad(f, 4, {"500", "0.5", "3", "1"});
    auto* list = f.operator()<QListWidget>("List2");
    ClickLine(list, 1);
    Enter(f("Text4_0"), "700");
    auto seen = AnswerNextModal(answer);
    Click(Button(f, "Command5_1"));
    // The question quotes the row as it is still listed, with 500 and not the 700 in the panel.
    // Its number counts from 1.
    QCOMPARE(seen->text, QString("荷重データ No.2  を変更します。\n\n[ 4    500.0  1.0000 0.5000 3.0000 ]"));
    // The first row is compared as well, to show that the change hit the selected row and no
    // other.
    QCOMPARE(Lines(list), (QStringList{"1   1500.0         2.5000", line}));
}

// Deleting row 1 of three leaves the former third row at index 1, and it becomes current. After
// the last row nothing follows, so the current row is -1. Cancelling keeps all three rows and the
// selection.
void LoadRowsTest::deleteSelectsTheNextRow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<int>("selected");
    QTest::newRow("middle") << 1 << "OK" << 2 << 1;
    QTest::newRow("last") << 2 << "OK" << 2 << -1;
    QTest::newRow("cancel") << 1 << "キャンセル" << 3 << 1;
}

void LoadRowsTest::deleteSelectsTheNextRow() {
    QFETCH(int, row);
    QFETCH(QString, answer);
    QFETCH(int, rowsLeft);
    QFETCH(int, selected);
    FormUnderTest& f = NewForm();
    TypeSimpleBeam(f);
    AddLoad(f, 1, {"1000", "1"});
    AddLoad(f, 1, {"2000", "2"});
    AddLoad(f, 1, {"3000", "3"});
    auto* list = f.operator()<QListWidget>("List2");
    // Kept from before the deletion, because the question must quote the row and the row is gone
    // afterwards. The three loads differ, so looking for the old line cannot hit another row.
    const QStringList before = Lines(list);
    ClickLine(list, row);
    auto seen = AnswerNextModal(answer);
    Click(Button(f, "Command5_3"));
    QCOMPARE(seen->text, QString("荷重データ (No.%1) を削除します。\n\n[ %2 ]").arg(row + 1).arg(before[row]));
    QCOMPARE(list->count(), rowsLeft);
    QCOMPARE(list->currentRow(), selected);
    // Fewer than three rows means that the deletion was accepted; the cancel case skips these
    // checks.
    if (rowsLeft < 3) {
        QVERIFY(!Lines(list).contains(before[row]));
        // The panel is emptied; the row that moved up is not taken into it.
        QCOMPARE(FieldTexts(f, 1), (QStringList{"", ""}));
        // The member commands are back even in the middle case, where a row is current. A current
        // row after a deletion therefore does not mean row editing, as it does after a click.
        QVERIFY(Button(f, "Command1_1")->isEnabled());
    }
}

// Fills the list up to the limit and tries one more. The loop uses the constant but the checks use
// a plain 20, so a changed limit makes this test fail.
void LoadRowsTest::twentyRowsAtMost() {
    FormUnderTest& f = NewForm();
    TypeSimpleBeam(f);
    for (int i = 0; i < MaxLoadRows; ++i) AddLoad(f, 1, {QString::number(100 + i), "1"});
    auto* list = f.operator()<QListWidget>("List2");
    QCOMPARE(list->count(), 20);
    TypeLoad(f, 1, {"999", "2"});
    auto seen = AnswerNextModal("OK");
    Click(Button(f, "Command5_0"));
    QCOMPARE(seen->text, QString("これ以上荷重データ数を増やすことはできません。\n   (最大荷重データ数 20)"));
    QCOMPARE(list->count(), 20);
    // The refused 999 is still in the panel when the member is added; the count of 20 shows that
    // it does not slip into the record.
    Click(Button(f, "Command4_0"));
    QCOMPARE(int(f.job->Beam(1).LoadCount), 20);
}

// Each case breaks one rule of the input check. In the third, both the value and the second length
// are 0. In the last, the lengths 2 and 4.5 add up to 6.5, more than the span of 6.
void LoadRowsTest::refusedByTheInputCheck_data() {
    QTest::addColumn<QString>("span");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("message");
    QTest::newRow("no span") << "" << 1 << QStringList{"1000", "1"}
                             << "スパン長が入力されていないか、数値に誤りがあります。";
    QTest::newRow("no load") << "6" << 1 << QStringList{"", "1"} << "荷重データを入力してください。";
    QTest::newRow("value and length") << "6" << 4 << QStringList{"0", "1", "0", "1"}
                                      << "荷重、及び長さデータを入力(訂正)してください。";
    QTest::newRow("no height") << "6" << 6 << QStringList{"100", "1", "2", ""} << "荷重高さデータを入力してください。";
    QTest::newRow("beyond the span") << "6" << 4 << QStringList{"100", "2", "4.5", "1"}
                                     << "スパン長と荷重長さデータに矛盾があります。\n\n  ( スパン長 < 荷重長さの合計 )\n\n荷重長さデータを修正してください。";
}

// Command5_0 must show the expected message and leave the list empty. In the first case the empty
// span is entered like any other text.
void LoadRowsTest::refusedByTheInputCheck() {
    QFETCH(QString, span);
    QFETCH(int, type);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    FormUnderTest& f = NewForm();
    TypeSimpleBeam(f, span);
    TypeLoad(f, type, fields);
    auto seen = AnswerNextModal("OK");
    Click(Button(f, "Command5_0"));
    QCOMPARE(seen->text, message);
    QCOMPARE(f.operator()<QListWidget>("List2")->count(), 0);
    QCOMPARE(f.job->InputDirty, 1);  // from the typing of the member fields only
}

// The caption depends on both the unit and the load type: a point load is in kg or N, a uniform
// load in kg/m2 or N/m2. The point panel is checked again after the switch, to show that a panel
// not on view at the time follows too.
void LoadRowsTest::unitCaptionFollowsTheInputUnit() {
    FormUnderTest& f = NewForm();
    Click(f.operator()<QRadioButton>("Option7_0"));
    QCOMPARE(f.operator()<QLabel>("Text1Unit_0")->text(), QString("(kg)"));
    TypeSimpleBeam(f);
    AddLoad(f, 4, {"500", "0", "6", "1"});
    QCOMPARE(f.operator()<QLabel>("Text4Unit_0")->text(), QString("(kg/m2)"));
    Click(f.operator()<QRadioButton>("Option7_1"));
    QCOMPARE(f.operator()<QLabel>("Text4Unit_0")->text(), QString("(N/m2)"));
    Click(f.operator()<QRadioButton>("Option2_0"));
    QCOMPARE(f.operator()<QLabel>("Text1Unit_0")->text(), QString("(N)"));
    // The listed load is not converted.
    QCOMPARE(Lines(f.operator()<QListWidget>("List2")), QStringList{"4    500.0  1.0000 0.0000 6.0000"});
    QCOMPARE(f.job->InputUnit, 1);
    // The mode packs both units into one number, twice the input unit plus the output unit. With
    // the input unit at 1 it is 2 or 3, depending on the output unit, which this test leaves
    // alone.
    QCOMPARE(int(f.job->Info.UnitMode), 2 * 1 + f.job->OutputUnit);
}

// The question depends on the second length alone: if it is empty or already equals the span, the
// first length is cleared without asking, even though it holds 1. Without a span the box is a
// notice, so its OK changes nothing.
void LoadRowsTest::fullSpan_data() {
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("answer");  // empty: no question
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("fields");  // w, L1, L2 afterwards
    const QString change = "長さデータをスパン長に変更し、全スパン荷重にします。";
    QTest::newRow("empty length, no question") << "6" << "" << "" << "" << QStringList{"500", "", "6"};
    QTest::newRow("same as the span") << "6" << "6" << "" << "" << QStringList{"500", "", "6"};
    QTest::newRow("other length, OK") << "6" << "2" << "OK" << change << QStringList{"500", "", "6"};
    QTest::newRow("other length, cancel") << "6" << "2" << "キャンセル" << change << QStringList{"500", "1", "2"};
    QTest::newRow("no span") << "" << "2" << "OK" << "スパン長を入力してください。" << QStringList{"500", "1", "2"};
}

// Only the span is typed for the member, as the button needs no other member field.
void LoadRowsTest::fullSpan() {
    QFETCH(QString, span);
    QFETCH(QString, length);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(QStringList, fields);
    FormUnderTest& f = NewForm();
    Enter(f("Text7_1"), span);
    TypeLoad(f, 4, {"500", "1", length});
    auto* button = Button(f, "CommandFullSpan");
    QVERIFY(button->isVisible());
    // Stays null where no question is expected, and the message check below is then skipped.
    std::shared_ptr<SeenBox> seen;
    if (!answer.isEmpty()) seen = AnswerNextModal(answer);
    Click(button);
    if (seen) QCOMPARE(seen->text, message);
    // The fourth field, the height, is never typed here and is left out of the comparison.
    QCOMPARE(FieldTexts(f, 4).mid(0, 3), fields);
    // The point load and the trapezoid have no full-span form.
    Click(f.operator()<QRadioButton>("Option2_0"));
    QVERIFY(!button->isVisible());
    Click(f.operator()<QRadioButton>("Option2_4"));
    QVERIFY(!button->isVisible());
}

QUIMRYS_WINDOW_TEST_MAIN(LoadRowsTest)

#include "load_rows_test.moc"
