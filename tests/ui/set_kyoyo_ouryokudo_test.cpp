// The allowable stress editor through its real fields and buttons: the values
// it opens with and their conversions, the refused zero, Esc, the defaults
// button, and what "O K" and "ｷｬﾝｾﾙ" leave in the member and the class.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "app/qt/window_look.h"
#include "materials/default_data_file.h"
#include "materials/strength_units.h"
#include "model/class_values.h"
#include "dialog_test_helpers.h"
#include "modal_helper.h"
#include "ui/dialogs/set_kyoyo_ouryokudo.h"
#include "window_helpers.h"

using namespace rys;

namespace {

// Looks for an input field first and falls back to a label, so entries and converted values can be
// compared by the same loop.
QString TextOf(const QWidget& dialog, const char* name) {
    if (auto* field = dialog.findChild<QLineEdit*>(QString::fromUtf8(name))) return field->text();
    return Child<QLabel>(dialog, name)->text();
}

// Replaces the text of a field that has the focus, as typing does.
void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    // Selecting everything first makes the keys replace the old text. Without it they would be
    // appended, as a field puts its caret at the end when it takes the focus.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// In the order bending strength, shear strength, modulus of elasticity, which is also the order of
// the Label1 and Label2 rows.
const char* const kFields[3] = {"Text1_0", "Text1_1", "Text1_2"};

} // namespace

// Each test opens the dialog on a job whose member 1 has just taken the values of class index 0.
// It then checks two places that must not be mixed up: the member's own Fbo, Fso and Eo, and the
// job's ClassFbo, ClassFso and ClassEo, where 0 means that the class still uses its default.
class SetKyoyoOuryokudoTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void opensWithTheMemberValuesAndConverts();
    void classLabelNamesTheCurrentClass();
    void zeroIsRefusedOnLeavingAndEveryFieldRefilled();
    void okRefusesAZeroThatWasNeverLeft();
    void escapePutsBackTheEntryText();
    void okStoresIntoMemberAndClassForLaterMembers();
    void okWhileFillingLeavesTheChangeFlags();
    void restoreDefaultsThenCancelLeavesTheMember();
    void restoreDefaultsAnsweredNoKeepsTheFields();
    void everyControlHasAnAccessibleName();

private:
    // The dialog on the job, shown and active.
    std::unique_ptr<SetKyoyoOuryokudo> Open();

    // Declared before editor_, which is built on this job, so that the editor is destroyed first
    // when the test object goes.
    std::unique_ptr<Job> job_;
    std::unique_ptr<JobEditor> editor_;
};

void SetKyoyoOuryokudoTest::init() {
    job_ = std::make_unique<Job>();
    editor_ = std::make_unique<JobEditor>(*job_);
    // The defaults, the member and the class must all be set before ApplyClassValues(), which
    // fills the current member from them. Members count from 1 and classes from 0.
    job_->Defaults = BuiltInDefaults();
    job_->CurrentMember = 1;
    job_->CurrentClass = 0;
    ApplyClassValues(*job_);
}

std::unique_ptr<SetKyoyoOuryokudo> SetKyoyoOuryokudoTest::Open() {
    auto dialog = std::make_unique<SetKyoyoOuryokudo>(*editor_);
    ShowActive(dialog.get());
    return dialog;
}

void SetKyoyoOuryokudoTest::opensWithTheMemberValuesAndConverts() {
    auto dialog = Open();
    QCOMPARE(dialog->windowTitle(), QString("QUIM-Rys /木造梁桁断面算定"));
    // Entries in N/mm², the upper row fo = F/3 in N/mm², the lower row kgf/cm²
    // and Eo in 10³ kgf/cm² (9800 N/mm² = 99 932 kgf/cm²).
    const QStringList entries = {"28.2", "2.4", "9800.0"};
    // Only the two strengths are divided by 3: 28.2 / 3 = 9.4 and 2.4 / 3 = 0.8. The modulus
    // appears unchanged.
    const QStringList upper = {"9.4", "0.8", "9800.0"};
    // These are the upper row's values converted, with 1 kgf/cm² = 0.0980665 N/mm²: 9.4 gives
    // 95.85, shown as 95.9, and 0.8 gives 8.16, shown as 8.2.
    const QStringList lower = {"95.9", "8.2", "99.9"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(TextOf(*dialog, kFields[i]), entries[i]);
        QCOMPARE(TextOf(*dialog, qPrintable(QString("Label1_%1").arg(i))), upper[i]);
        QCOMPARE(TextOf(*dialog, qPrintable(QString("Label2_%1").arg(i))), lower[i]);
    }
    // The labels follow every change of a field.
    TypeInto(Child<QLineEdit>(*dialog, "Text1_0"), "30");
    // 30 / 3 = 10.0 N/mm², which is 101.97 kgf/cm² and shows as 102.0. The 7000 below is 71 380
    // kgf/cm², so 71.4 in thousands.
    QCOMPARE(TextOf(*dialog, "Label1_0"), QString("10.0"));
    QCOMPARE(TextOf(*dialog, "Label2_0"), QString("102.0"));
    TypeInto(Child<QLineEdit>(*dialog, "Text1_2"), "7000");
    QCOMPARE(TextOf(*dialog, "Label1_2"), QString("7000.0"));
    QCOMPARE(TextOf(*dialog, "Label2_2"), QString("71.4"));
}

void SetKyoyoOuryokudoTest::classLabelNamesTheCurrentClass() {
    // The index and the printed number part from index 4 on: 4 is the first user class, while 6
    // and 7 are 3a and 3b.
    const struct {
        int index;
        const char* label;
    } cases[] = {{0, "１類"}, {4, "ユーザー１"}, {6, "３a類"}, {7, "３b類"}};
    for (const auto& c : cases) {
        job_->CurrentClass = c.index;
        ApplyClassValues(*job_);
        auto dialog = Open();
        QCOMPARE(TextOf(*dialog, "LabelClass"), QString("  部材樹種： ") + QString::fromUtf8(c.label));
    }
}

void SetKyoyoOuryokudoTest::zeroIsRefusedOnLeavingAndEveryFieldRefilled() {
    auto dialog = Open();
    // A valid edit in another field, made to be lost: refusing the zero on leaving refills all
    // three fields, so this one returns to 28.2.
    TypeInto(Child<QLineEdit>(*dialog, "Text1_0"), "31.5");
    auto* fs = Child<QLineEdit>(*dialog, "Text1_1");
    TypeInto(fs, "0");
    auto box = AnswerNextModal("OK");
    QTest::keyClick(fs, Qt::Key_Tab);
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QString("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE(box->text, QString("入力した数値に誤りがあります。"));
    // All three fields show the member's values again, and the focus is back.
    QCOMPARE(TextOf(*dialog, "Text1_0"), QString("28.2"));
    QCOMPARE(TextOf(*dialog, "Text1_1"), QString("2.4"));
    QCOMPARE(TextOf(*dialog, "Text1_2"), QString("9800.0"));
    // focusWidget() names the dialog's focus field even while its window is inactive, as it may be
    // just after the message box; hasFocus() would need an active window.
    QCOMPARE(dialog->focusWidget(), fs);
    QVERIFY(dialog->isVisible());
    // A non-number reads as 0 and is refused too; a positive value passes.
    Reactivate(dialog.get());
    TypeInto(fs, "abc");
    box = AnswerNextModal("OK");
    QTest::keyClick(fs, Qt::Key_Tab);
    QTRY_VERIFY(box->seen);
    QCOMPARE(TextOf(*dialog, "Text1_1"), QString("2.4"));
    Reactivate(dialog.get());
    TypeInto(fs, "2.7");
    box = AnswerNextModal("OK", 300);
    QTest::keyClick(fs, Qt::Key_Tab);
    QTest::qWait(400);
    QVERIFY(!box->seen);
    QCOMPARE(TextOf(*dialog, "Text1_1"), QString("2.7"));
}

void SetKyoyoOuryokudoTest::okRefusesAZeroThatWasNeverLeft() {
    // A copy, not a reference, so it still holds the old values whatever the dialog does to the
    // member.
    const BeamRecord before = job_->Beam(1);
    auto dialog = Open();
    Child<QLineEdit>(*dialog, "Text1_0")->setText("30.5");  // an edit the refusal keeps
    TypeInto(Child<QLineEdit>(*dialog, "Text1_2"), "0");
    auto box = AnswerNextModal("OK");
    Child<QPushButton>(*dialog, "Command1_0")->click();  // no focus change: the field is never left
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->text, QString("入力した数値に誤りがあります。"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(job_->Beam(1).Eo, before.Eo);
    // Still 0, so the refused OK gave the class no value of its own either.
    QCOMPARE(job_->ClassEo[0], 0.0f);
    QCOMPARE(TextOf(*dialog, "Text1_2"), QString("9800.0"));
    // Unlike the refusal on leaving a field, the one at OK refills just the field with the zero,
    // and the other edit stays.
    QCOMPARE(TextOf(*dialog, "Text1_0"), QString("30.5"));
}

void SetKyoyoOuryokudoTest::escapePutsBackTheEntryText() {
    auto dialog = Open();
    auto* eo = Child<QLineEdit>(*dialog, "Text1_2");
    eo->setText("  9800.0 ");
    // The field may already have the focus, and only a fresh focus-in trims the text. Giving the
    // focus up first makes setFocus() cause one.
    eo->clearFocus();
    eo->setFocus();
    // Taking the focus trims the text and puts the caret at its end.
    QCOMPARE(eo->text(), QString("9800.0"));
    QCOMPARE(eo->cursorPosition(), 6);
    QVERIFY(!eo->hasSelectedText());
    QTest::keyClicks(eo, "55");
    QCOMPARE(eo->text(), QString("9800.055"));
    QTest::keyClick(eo, Qt::Key_Escape);
    QCOMPARE(eo->text(), QString("9800.0"));
    // Escape restores the text held when the field was entered, without the typed 55, and selects
    // it all, so the next key replaces it.
    QCOMPARE(eo->selectedText(), QString("9800.0"));
    QVERIFY(dialog->isVisible());  // Esc in a field does not close the dialog
}

void SetKyoyoOuryokudoTest::okStoresIntoMemberAndClassForLaterMembers() {
    auto dialog = Open();
    TypeInto(Child<QLineEdit>(*dialog, "Text1_0"), "30");
    TypeInto(Child<QLineEdit>(*dialog, "Text1_1"), "2.7");
    TypeInto(Child<QLineEdit>(*dialog, "Text1_2"), "10000");
    QTest::mouseClick(Child<QPushButton>(*dialog, "Command1_0"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(job_->DialogCancelled, 0);
    QCOMPARE(job_->JobDirty, 1);
    QCOMPARE(job_->InputDirty, 1);
    const BeamRecord& b = job_->Beam(1);
    // The fields are in N/mm², while the member keeps the converted value, so the expected numbers
    // pass through the same conversion.
    QCOMPARE(b.Fbo, StoredStrength(30));
    QCOMPARE(b.Fso, StoredStrength(2.7));
    QCOMPARE(b.Eo, StoredModulus(10000));
    // OK also records the values for the class, which is how members added later come to take
    // them.
    QCOMPARE(job_->ClassFbo[0], b.Fbo);
    QCOMPARE(job_->ClassFso[0], b.Fso);
    QCOMPARE(job_->ClassEo[0], b.Eo);
    QCOMPARE(job_->ClassFbo[1], 0.0f);  // other classes keep their defaults

    // A later member choosing class 1 takes the new values; class 2 does not.
    job_->CurrentMember = 2;
    ApplyClassValues(*job_);
    QCOMPARE(job_->Beam(2).Fbo, b.Fbo);
    QCOMPARE(job_->Beam(2).Fso, b.Fso);
    QCOMPARE(job_->Beam(2).Eo, b.Eo);
    job_->CurrentMember = 3;
    job_->CurrentClass = 1;
    ApplyClassValues(*job_);
    // Class index 1 has no values of its own, so the member gets the default.
    QCOMPARE(job_->Beam(3).Fbo, job_->Defaults.DefFbo[1]);
}

void SetKyoyoOuryokudoTest::okWhileFillingLeavesTheChangeFlags() {
    // While this flag is set, OK must still store the values but may not mark the job or the input
    // as changed.
    job_->Filling = 1;
    auto dialog = Open();
    TypeInto(Child<QLineEdit>(*dialog, "Text1_0"), "30");
    QTest::mouseClick(Child<QPushButton>(*dialog, "Command1_0"), Qt::LeftButton);
    QCOMPARE(job_->JobDirty, 0);
    QCOMPARE(job_->InputDirty, 0);
    QCOMPARE(job_->Beam(1).Fbo, StoredStrength(30));
}

void SetKyoyoOuryokudoTest::restoreDefaultsThenCancelLeavesTheMember() {
    // A member with values of its own.
    job_->Beam(1).Fbo = StoredStrength(20);
    job_->Beam(1).Fso = StoredStrength(1.5);
    job_->Beam(1).Eo = StoredModulus(5000);
    const BeamRecord before = job_->Beam(1);
    auto dialog = Open();
    QCOMPARE(TextOf(*dialog, "Text1_0"), QString("20.0"));
    auto box = AnswerNextModal("はい");
    QTest::mouseClick(Child<QPushButton>(*dialog, "Command2"), Qt::LeftButton);
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QString("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE(box->text, QString("許容応力度･ヤング係数をデフォルト値に戻しますか？"));
    QCOMPARE(box->buttons, QStringList({"はい", "いいえ"}));
    // The defaults go into the fields only. The member keeps its own values until OK, which is why
    // cancelling afterwards leaves it untouched.
    QCOMPARE(TextOf(*dialog, "Text1_0"), QString("28.2"));
    QCOMPARE(TextOf(*dialog, "Text1_1"), QString("2.4"));
    QCOMPARE(TextOf(*dialog, "Text1_2"), QString("9800.0"));
    QCOMPARE(TextOf(*dialog, "Label2_0"), QString("95.9"));

    QTest::mouseClick(Child<QPushButton>(*dialog, "Command1_1"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(job_->DialogCancelled, 1);
    QCOMPARE(job_->Beam(1).Fbo, before.Fbo);
    QCOMPARE(job_->Beam(1).Fso, before.Fso);
    QCOMPARE(job_->Beam(1).Eo, before.Eo);
    QCOMPARE(job_->ClassFbo[0], 0.0f);
    QCOMPARE(job_->JobDirty, 0);
}

void SetKyoyoOuryokudoTest::restoreDefaultsAnsweredNoKeepsTheFields() {
    auto dialog = Open();
    TypeInto(Child<QLineEdit>(*dialog, "Text1_0"), "33.3");
    auto box = AnswerNextModal("いいえ");
    Child<QPushButton>(*dialog, "Command2")->click();
    QTRY_VERIFY(box->seen);
    QCOMPARE(TextOf(*dialog, "Text1_0"), QString("33.3"));
    // Esc on a button leaves as "ｷｬﾝｾﾙ" does.
    Child<QPushButton>(*dialog, "Command1_0")->setFocus();
    QTest::keyClick(Child<QPushButton>(*dialog, "Command1_0"), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(job_->DialogCancelled, 1);
}

void SetKyoyoOuryokudoTest::everyControlHasAnAccessibleName() {
    auto dialog = Open();
    QCOMPARE(ControlsWithoutAccessibleName(*dialog), QStringList());
    QCOMPARE(Child<QLineEdit>(*dialog, "Text1_0")->accessibleName(), QString("曲げ (Fb)"));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetKyoyoOuryokudoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "set_kyoyo_ouryokudo_test.moc"
