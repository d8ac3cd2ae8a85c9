// The editing pattern of the input area's fields through real focus changes:
// what each field refuses when it is left, with which message, the focus
// back and the text selected; Esc; the trimming and the caret on entry; which
// fields mark the input changed; the click that leaves a refused field; the
// maximum lengths and alignment; characters the job file cannot store; and
// the names and tab order the accessibility tree shows.
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/qt/message_box.h"
#include "app/qt/typed_text.h"
#include "form_driver.h"

using namespace rys;

namespace {

// Shows the panel or page that holds a field and opens it for typing.
QWidget* Reach(FormUnderTest& f, const char* name) {
    QWidget* field = f(name);
    ShowTabOf(f, field);
    const QString n = QString::fromUtf8(name);
    if (n.startsWith("Text12")) Click(f.operator()<QCheckBox>("Check3"));
    if (n.startsWith("Text11")) Pick(f.operator()<QComboBox>("Combo3"), 2);
    if (n == "Text8") Click(f.operator()<QRadioButton>("Option6_1"));
    if (n.size() >= 5 && n[0] == 'T' && n[4] >= '1' && n[4] <= '6' && n[5] == '_')
        Click(f.operator()<QRadioButton>(QString("Option2_%1").arg(n[4].digitValue() - 1).toUtf8().constData()));
    return field;
}

} // namespace

class FieldBehaviourTest : public FormTest {
    Q_OBJECT
private slots:
    void leavingChecksTheValue_data();
    void leavingChecksTheValue();
    void escapePutsTheEntryTextBack();
    void entryTrimsAndPlacesTheCaret();
    void whichFieldsMarkChanges_data();
    void whichFieldsMarkChanges();
    void sizeBoxLeftUnchangedMarksNothing();
    void clickLeavingARefusedFieldDoesNotAct();
    void maximumLengthsAndAlignment();
    void nameRefusesWhatTheFileCannotStore();
    void namesAndTabOrderForTheAccessibilityTree();

};

void FieldBehaviourTest::leavingChecksTheValue_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");  // "shape:N" picks a section type first; "span:N" types a span
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: accepted
    const QString length = "荷重長さ(高さ)の数値に誤りがあります。";
    QTest::newRow("load length -1") << "Text2_1" << "" << "-1" << length;
    QTest::newRow("load height -0.5") << "Text4_3" << "" << "-0.5" << length;
    QTest::newRow("point position -1") << "Text1_1" << "" << "-1" << "荷重長さの数値に誤りがあります。";
    QTest::newRow("load length 0") << "Text5_4" << "" << "0" << "";
    QTest::newRow("load value -5") << "Text3_0" << "" << "-5" << "";
    QTest::newRow("deflection 0") << "Text12_0" << "" << "0" << "";
    QTest::newRow("deflection -1") << "Text12_1" << "" << "-1" << "たわみ許容値の数値に誤りがあります。";
    QTest::newRow("span ratio 0") << "Text12_3" << "" << "0" << "たわみ許容値の数値に誤りがあります。";
    QTest::newRow("ratio 0") << "Text9_0" << "" << "0" << "有効率の数値に誤りがあります。";
    QTest::newRow("ratio text") << "Text9_2" << "" << "abc" << "有効率の数値に誤りがあります。";
    QTest::newRow("Cf 0") << "Text10_0" << "" << "0" << "調整係数の数値に誤りがあります。";
    QTest::newRow("Io 0") << "Text11_0" << "" << "0" << "断面性能の数値に誤りがあります。";
    QTest::newRow("Ao 12.5") << "Text11_2" << "" << "12.5" << "";
    QTest::newRow("span 50") << "Text7_1" << "" << "50" << "";
    QTest::newRow("span 50.5") << "Text7_1" << "" << "50.5" << "スパン長が最大値を超えています。 (Max: 50m)";
    QTest::newRow("span 0") << "Text7_1" << "" << "0" << "スパン長の数値に誤りがあります。";
    QTest::newRow("span empty") << "Text7_1" << "" << "" << "";
    QTest::newRow("depth 1000") << "Combo1_0" << "" << "1000" << "";
    QTest::newRow("depth 1001") << "Combo1_0" << "" << "1001" << "梁せいが最大値を超えています。 (Max:1000mm)";
    QTest::newRow("diameter 1001") << "Combo1_0" << "shape:1" << "1001" << "梁径が最大値を超えています。 (Max:1000mm)";
    QTest::newRow("width -5") << "Combo1_1" << "" << "-5" << "梁幅の数値に誤りがあります。";
    // Each field reports its own range: a wrong span does not stop a size.
    QTest::newRow("width with a wrong span") << "Combo1_1" << "span:60" << "120" << "";
    QTest::newRow("position past the span") << "Text8" << "span:4" << "4.5"
                                            << "曲げモーメント算定位置がスパン長を超えています。";
    QTest::newRow("position -1") << "Text8" << "span:4" << "-1" << "曲げモーメント算定位置に誤りがあります。";
    QTest::newRow("position at the span") << "Text8" << "span:4" << "4" << "";
    QTest::newRow("position empty, span negative") << "Text8" << "span:-1" << "" << "";
    QTest::newRow("name is free") << "Text7_0" << "" << "-1" << "";
    QTest::newRow("Fsys is free") << "Text13" << "" << "0" << "";
}

void FieldBehaviourTest::leavingChecksTheValue() {
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(QString, message);
    FormUnderTest& f = NewForm();
    if (before.startsWith("shape:")) Pick(f.operator()<QComboBox>("Combo3"), before.mid(6).toInt());
    if (before.startsWith("span:")) f.operator()<QLineEdit>("Text7_1")->setText(before.mid(5));
    QWidget* w = Reach(f, field.toUtf8().constData());
    TypeInto(w, text);
    auto seen = message.isEmpty() ? std::make_shared<SeenBox>() : AnswerNextModal("OK");
    Tab();
    QCOMPARE(seen->text, message);
    if (message.isEmpty()) {
        QVERIFY(QApplication::focusWidget() != w);
        return;
    }
    QCOMPARE(seen->title, QString("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE(seen->buttons, QStringList{"OK"});
    // Back in the field, the whole text selected.
    EnsureActive(w);
    QCOMPARE(QApplication::focusWidget(), w);
    QCOMPARE(EditIn(w)->text(), text);
    QCOMPARE(EditIn(w)->selectedText(), text);
}

void FieldBehaviourTest::escapePutsTheEntryTextBack() {
    FormUnderTest& f = NewForm();
    Enter(f("Text7_1"), "3.5");
    TypeInto(f("Text7_1"), "45");
    QTest::keyClick(f("Text7_1"), Qt::Key_Escape);
    auto* span = f.operator()<QLineEdit>("Text7_1");
    QCOMPARE(span->text(), QString("3.5"));
    QCOMPARE(span->selectedText(), QString("3.5"));
    // The section property fields put the caret at the end instead.
    QWidget* io = Reach(f, "Text11_0");
    Enter(io, "1200");
    TypeInto(io, "9");
    QTest::keyClick(io, Qt::Key_Escape);
    QCOMPARE(EditIn(io)->text(), QString("1200"));
    QVERIFY(!EditIn(io)->hasSelectedText());
    QCOMPARE(EditIn(io)->cursorPosition(), 4);
    // The size boxes as the fields; Fsys keeps what was typed.
    Pick(f.operator()<QComboBox>("Combo3"), 0);
    Enter(f("Combo1_0"), "240");
    TypeInto(f("Combo1_0"), "7");
    QTest::keyClick(f("Combo1_0"), Qt::Key_Escape);
    QCOMPARE(EditIn(f("Combo1_0"))->text(), QString("240"));
    QWidget* fsys = Reach(f, "Text13");
    TypeInto(fsys, "1.2");
    QTest::keyClick(fsys, Qt::Key_Escape);
    QCOMPARE(EditIn(fsys)->text(), QString("1.2"));
}

void FieldBehaviourTest::entryTrimsAndPlacesTheCaret() {
    FormUnderTest& f = NewForm();
    auto* name = f.operator()<QLineEdit>("Text7_0");
    auto* span = f.operator()<QLineEdit>("Text7_1");
    name->setText("  梁 A  ");
    span->setText("  3.5 ");
    // By Tab into the name: trimmed, the caret at the start.
    f.operator()<QListWidget>("List1")->setFocus();
    QTest::keyClick(f("List1"), Qt::Key_Tab);  // the order buttons wait: the name is next
    QCOMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->text(), QString("梁 A"));
    QCOMPARE(name->cursorPosition(), 0);
    QVERIFY(!name->hasSelectedText());
    // On to the span: trimmed, the caret at the end, nothing selected.
    QTest::keyClick(name, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), span);
    QCOMPARE(span->text(), QString("3.5"));
    QCOMPARE(span->cursorPosition(), 3);
    QVERIFY(!span->hasSelectedText());
    // Trimming is a change of the text: the input counts as changed.
    QCOMPARE(f.job->InputDirty, 1);
    // Enter does not move on.
    QTest::keyClick(span, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), span);
}

void FieldBehaviourTest::whichFieldsMarkChanges_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("marks");
    for (const char* name : {"Text7_0", "Text7_1", "Combo1_0", "Combo1_1", "Text9_1", "Text10_1", "Text13", "Combo4"})
        QTest::newRow(name) << name << true;
    for (const char* name : {"Text1_0", "Text1_1", "Text4_2", "Text5_5"}) QTest::newRow(name) << name << false;
}

void FieldBehaviourTest::whichFieldsMarkChanges() {
    QFETCH(QString, field);
    QFETCH(bool, marks);
    FormUnderTest& f = NewForm();
    QWidget* w = Reach(f, field.toUtf8().constData());
    f.job->InputDirty = 0;
    f.job->JobDirty = 0;
    TypeInto(w, "1");
    Tab();
    QCOMPARE(f.job->InputDirty, marks ? 1 : 0);
    QCOMPARE(f.job->JobDirty, marks ? 1 : 0);
}

// A member shown puts its sizes into the size boxes. Going into a box and
// out again, or a message taking the focus away from it, leaves the input
// and the job unchanged; picking an entry from its list marks both.
void FieldBehaviourTest::sizeBoxLeftUnchangedMarksNothing() {
    FormUnderTest& f = NewForm();
    auto* width = f.operator()<QComboBox>("Combo1_1");
    for (const char* w : {"105", "120"}) {
        Click(f.operator()<QPushButton>("Command4_2"));
        Enter(f("Text7_0"), QString("B") + w);
        Enter(f("Text7_1"), "3");
        Enter(width, w);
        Enter(f("Combo1_0"), "240");
        Click(f.operator()<QPushButton>("Command4_0"));
    }
    QCOMPARE(f.job->Info.MemberCount, int16_t(2));
    ClickLine(f.operator()<QListWidget>("List1"), 0);
    QCOMPARE(width->currentText(), QString("105"));
    f.job->InputDirty = 0;
    f.job->JobDirty = 0;

    width->setFocus(Qt::TabFocusReason);
    Tab();
    QCOMPARE(f.job->InputDirty, 0);
    width->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const auto seen = AnswerNextModal("OK");
    AskUser(f.form.get(), "確認", AskOk);
    QVERIFY(seen->seen);
    QCOMPARE(f.job->InputDirty, 0);
    QCOMPARE(f.job->JobDirty, 0);

    Pick(width, width->findText("105"));
    QCOMPARE(f.job->InputDirty, 1);
    QCOMPARE(f.job->JobDirty, 1);

    // A click on the entry in the box's open list marks too.
    f.job->InputDirty = 0;
    f.job->JobDirty = 0;
    width->setFocus(Qt::MouseFocusReason);
    width->showPopup();
    QAbstractItemView* list = width->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex entry = list->model()->index(width->findText("105"), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(width->currentText(), QString("105"));
    QCOMPARE(f.job->InputDirty, 1);
    QCOMPARE(f.job->JobDirty, 1);
}

// A click that leaves a refused field does not act: no row is added, the
// focus is back in the field.
void FieldBehaviourTest::clickLeavingARefusedFieldDoesNotAct() {
    FormUnderTest& f = NewForm();
    Enter(f("Text7_0"), "G");
    Enter(f("Text7_1"), "6");
    Enter(f("Combo1_1"), "105");
    Enter(f("Combo1_0"), "240");
    QWidget* start = Reach(f, "Text4_1");
    Enter(f("Text4_0"), "100");
    Enter(f("Text4_2"), "2");
    Enter(f("Text4_3"), "1");
    TypeInto(start, "-1");
    auto seen = AnswerNextModal("OK");
    Click(f.operator()<QPushButton>("Command5_0"));
    QCOMPARE(seen->text, QString("荷重長さ(高さ)の数値に誤りがあります。"));
    QCOMPARE(f.operator()<QListWidget>("List2")->count(), 0);
    EnsureActive(start);
    QCOMPARE(QApplication::focusWidget(), start);
    // Corrected, the next click adds the row.
    TypeInto(start, "1");
    Click(f.operator()<QPushButton>("Command5_0"));
    QCOMPARE(Lines(f.operator()<QListWidget>("List2")), QStringList{"4    100.0  1.0000 1.0000 2.0000"});
}

void FieldBehaviourTest::maximumLengthsAndAlignment() {
    FormUnderTest& f = NewForm();
    struct Field {
        const char* name;
        int max;
        bool numeric;  // right-aligned, no input method
    };
    const Field fields[] = {
        {"Text7_0", 20, false}, {"Text7_1", 6, true},  {"Text11_0", 9, true}, {"Text11_2", 9, true},
        {"Text9_0", 3, true},   {"Text9_1", 5, true},  {"Text9_3", 5, true},  {"Text10_0", 4, true},
        {"Text12_0", 3, true},  {"Text12_3", 3, true}, {"Text8", 6, true},    {"Text13", 5, false},
        {"Text1_0", 7, true},   {"Text1_1", 6, true},  {"Text2_0", 6, true},  {"Text3_0", 7, true},
        {"Text4_0", 7, true},   {"Text5_0", 7, true},  {"Text5_5", 6, true},  {"Text6_3", 6, true},
    };
    for (const Field& field : fields) {
        auto* e = f.operator()<QLineEdit>(field.name);
        QVERIFY2(TypingLimit(e) == field.max, field.name);
        QVERIFY2(bool(e->alignment() & Qt::AlignRight) == field.numeric, field.name);
        QVERIFY2(e->testAttribute(Qt::WA_InputMethodEnabled) != field.numeric, field.name);
    }
    for (const char* box : {"Combo1_0", "Combo1_1"}) {
        QVERIFY(EditIn(f(box))->alignment() & Qt::AlignRight);
        QVERIFY(!EditIn(f(box))->testAttribute(Qt::WA_InputMethodEnabled));
    }
    // Longer input is refused by the field itself.
    TypeInto(f("Text7_1"), "12.34567");
    QCOMPARE(EditIn(f("Text7_1"))->text(), QString("12.345"));
}

void FieldBehaviourTest::nameRefusesWhatTheFileCannotStore() {
    FormUnderTest& f = NewForm();
    auto* name = f.operator()<QLineEdit>("Text7_0");
    // Also the first edit of a text the program set.
    name->setText("G1");
    auto first = AnswerNextModal("OK");
    TypeInto(name, "😀");
    QTRY_VERIFY(first->seen);
    QCOMPARE(name->text(), QString("G1"));
    TypeInto(name, "梁");
    auto seen = AnswerNextModal("OK");
    TypeText(name, "😀");
    QTRY_VERIFY(seen->seen);
    QCOMPARE(seen->text, QString("「😀」(U+1F600) はデータファイルに保存できない文字のため、入力できません。"));
    QCOMPARE(name->text(), QString("梁"));
    // A look-alike (the minus sign, stored as the full-width hyphen) too.
    auto minus = AnswerNextModal("OK");
    TypeText(name, "−1");
    QTRY_VERIFY(minus->seen);
    QCOMPARE(minus->text, QString("「−」(U+2212) はデータファイルに保存できない文字のため、入力できません。"));
    QCOMPARE(name->text(), QString("梁1"));
    TypeText(name, "－Ｇ２ ｹﾀ");
    QCOMPARE(name->text(), QString("梁1－Ｇ２ ｹﾀ"));
    // A name the program shows (read from a file) is left as it is, without
    // a message.
    name->setText("梁😀");
    QCOMPARE(name->text(), QString("梁😀"));
    QVERIFY(name->hasAcceptableInput());
    QTest::qWait(50);
    QVERIFY(!QApplication::activeModalWidget());
}

void FieldBehaviourTest::namesAndTabOrderForTheAccessibilityTree() {
    FormUnderTest& f = NewForm();
    // Every input control and button is named by its label or caption.
    struct Named {
        const char* control;
        const char* name;
    };
    const Named named[] = {
        {"Text7_0", "部材名"}, {"Text7_1", "スパン長"}, {"Combo3", "形状"}, {"Combo1_0", "せい(mm)"},
        {"Combo1_1", "幅(mm)"}, {"Combo2", "樹種名"}, {"Text9_3", "せん断(仕口)検討用断面積(A)"},
        {"Text10_0", "寸法調整係数 Cf"}, {"Text12_2", "長期変形角 L/"}, {"Combo4", "基準強度係数"},
        {"Text13", "基準強度割増し係数 Fsys"}, {"Text1_0", "P"}, {"Text5_3", "長さ3"}, {"Text6_3", "高さ"},
        {"Command5_0", "荷重追加"}, {"Command4_2", "入力ｴﾘｱ ｸﾘｱｰ"}, {"Option1_4", "ﾕｰｻﾞｰ1"},
        {"Check3", "たわみﾁｪｯｸに以下の判定値を使う"}, {"List1", "部材リスト"}, {"List2", "荷重データリスト"},
    };
    for (const Named& n : named) QCOMPARE(f(n.control)->accessibleName(), QString::fromUtf8(n.name));
    // The text field inside an editable box bears the box's name.
    for (const char* box : {"Combo1_0", "Combo1_1", "Combo4"})
        QCOMPARE(EditIn(f(box))->accessibleName(), f(box)->accessibleName());
    QAccessible::setActive(true);
    for (QWidget* w : f("InputArea")->findChildren<QWidget*>()) {
        const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w);
        if (!input || w->objectName().isEmpty() || qobject_cast<QLineEdit*>(w->parentWidget())) continue;
        if (qobject_cast<QComboBox*>(w->parentWidget())) continue;  // the edit of a box
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
    }
    // The tab order runs down each frame, left to right.
    const QStringList expected = {"Text7_0", "Text7_1", "Option5_0", "Option5_1", "Combo3", "Combo1_1",
                                  "Text11_0", "Combo1_0", "Text11_1", "Text11_2", "Option1_0", "Option1_1",
                                  "Option1_2", "Option1_3", "Option1_4", "Option1_5", "Option1_6", "Option1_7",
                                  "Combo2", "Command3", "List2"};
    // The next control Tab can reach (hidden ones included).
    auto next = [](QWidget* w) {
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty());
        return w;
    };
    QStringList chain;
    for (QWidget* w = f("Text7_0"); chain.size() < expected.size(); w = next(w)) chain << w->objectName();
    QCOMPARE(chain, expected);
    QCOMPARE(next(f("Command5_0"))->objectName(), QString("Command4_1"));
    QCOMPARE(next(f("Command4_0"))->objectName(), QString("Command1_0"));
}

QUIMRYS_WINDOW_TEST_MAIN(FieldBehaviourTest)

#include "field_behaviour_test.moc"
