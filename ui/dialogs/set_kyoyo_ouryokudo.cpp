/*
 * Edits three strength figures of the current member as text and shows their converted values
 * beside them. Construction builds the widgets and then fills the fields from the member; from
 * there each text change recomputes the two results of its field, so the result labels follow the
 * entries without separate calls. A field is checked when it is left, and all three are checked
 * again on confirming. Until then the job's strengths stay as they are: refusals and the default
 * button only rewrite field text, and the confirming step hands the converted numbers to the job
 * editor.
 */
#include "ui/dialogs/set_kyoyo_ouryokudo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/message_box.h"
#include "app/qt/window_look.h"
#include "base/numbers.h"
#include "materials/strength_units.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

// The class as this dialog names it, class index 0..7.
const char* const kClassLabels[SpeciesClassCount] = {"１類",       "２類",       "３類", "４類",
                                                     "ユーザー１", "ユーザー２", "３a類", "３b類"};

// Positions of the three quantities in Text1, Label1 and Label2, and also the order of the title
// arrays in BuildLayout and of the stored array in RefuseField. These have to change together.
constexpr int kFb = 0, kFs = 1, kEo = 2;

// One decimal place for fields and results alike. StoreAndClose parses the field text, so an
// untouched field is stored from this displayed figure.
QString Shown(double value) { return U(FormatPattern(value, "#0.0", Precision::Single)); }

QLabel* MakeResult(QWidget* parent, const QString& name, const QString& accessible) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAccessibleName(accessible);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(FieldFont());
    l->setMinimumWidth(90);
    return l;
}

} // namespace

// BuildLayout has to run before the label and the fields are filled: it creates them and connects
// textChanged, through which the first fill also produces the first results.
SetKyoyoOuryokudo::SetKyoyoOuryokudo(JobEditor& editor, QWidget* parent)
    : QDialog(parent), editor_(editor), job_(editor.job()) {
    dialog::SetUpFrame(this, "SetKyoyoOuryokudo");
    BuildLayout();
    ApplyCommonLook(this);

    const int k = job_.CurrentClass;
    // A class index outside 0..7 leaves the name blank instead of reading past kClassLabels.
    LabelClass->setText(U(" ") + U(" 部材樹種： ") + (k >= 0 && k < SpeciesClassCount ? U(kClassLabels[k]) : QString()));
    LabelClass->setAccessibleName(LabelClass->text().trimmed());
    FillFromMember();
}

// Entries take grid columns 0 to 2 and results columns 4 to 6, with column 3 as the gap between
// them. Row 2 holds the entries and the SI results, row 3 the conventional ones.
void SetKyoyoOuryokudo::BuildLayout() {
    auto* page = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(MakeLabel(this, "基準強度、及びヤング係数を設定してください。", "Label3"));
    top->addStretch();
    LabelClass = MakeLabel(this, "", "LabelClass");
    top->addWidget(LabelClass);
    page->addLayout(top);

    auto* frame = MakeFrame(this, "基準強度･ヤング係数", "Frame1");
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(6);
    grid->addWidget(MakeLabel(frame, "基準強度 F (N/mm2)", "Label4"), 0, 0, 1, 3, Qt::AlignCenter);
    grid->addWidget(MakeLabel(frame, "許容応力度 fo (F/3)", "Label5"), 0, 4, 1, 3, Qt::AlignCenter);
    const char* entryTitles[3] = {"曲げ (Fb)", "せん断 (Fs)", "ヤング係数 (Eo)   (N/mm2)"};
    const char* resultTitles[3] = {"曲げ (fbo)", "せん断 (fso)", "ヤング係数 (Eo)"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(MakeLabel(frame, entryTitles[i]), 1, i, Qt::AlignCenter);
        grid->addWidget(MakeLabel(frame, resultTitles[i]), 1, 4 + i, Qt::AlignCenter);

        Text1[i] = dialog::MakeEntry(frame, Indexed("Text1", i), EntryField::Entry::KeepsEntryText, 0,
                                     Qt::AlignRight, 90, U(entryTitles[i]));
        grid->addWidget(Text1[i], 2, i, Qt::AlignCenter);

        const QString title = U(resultTitles[i]);
        Label1[i] = MakeResult(frame, Indexed("Label1", i), title + U(" SI"));
        Label2[i] = MakeResult(frame, Indexed("Label2", i), title + U(" 従来"));
        // Both results take the entry's height, so the SI row lines up with the field it is
        // computed from.
        for (QLabel* l : {Label1[i], Label2[i]}) l->setFixedHeight(Text1[i]->sizeHint().height());
        grid->addWidget(Label1[i], 2, 4 + i);
        grid->addWidget(Label2[i], 3, 4 + i);

        // textChanged fires for setText as well as for typing, so values filled in by code refresh
        // the results too. The index is captured by value because the loop variable no longer
        // exists when the signal arrives.
        connect(Text1[i], &QLineEdit::textChanged, this, [this, i] { ShowConversions(i); });
        connect(Text1[i], &EntryField::Left, this, [this, i] { FieldLeft(i); });
    }
    grid->setColumnMinimumWidth(3, 16);
    grid->addWidget(MakeLabel(frame, "単位は、必ずSI単位で入力してください。", "Label6"), 3, 0, 1, 3);
    grid->addWidget(MakeLabel(frame, "基準強度 F, ヤング係数 Eo を入力してください。", "Label7"), 4, 0, 1, 3);
    grid->addWidget(MakeLabel(frame, "上段：SI(N/mm2,),  下段：従来(x10^3kg/cm2)", "Label8"), 4, 4, 1, 3);
    grid->addWidget(MakeLabel(frame, "許容応力度fo(基準強度係数をかける前)・ヤング係数Eo", "Label9"), 5, 4, 1, 3);
    page->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    Command2 = dialog::MakeCommand(this, QStringLiteral("Command2"), "デフォルトに戻す");
    Command1[0] = dialog::MakeCommand(this, Indexed("Command1", 0), "O K");
    Command1[1] = dialog::MakeCommand(this, Indexed("Command1", 1), "ｷｬﾝｾﾙ");
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    page->addLayout(buttons);

    connect(Command1[0], &QPushButton::clicked, this, &SetKyoyoOuryokudo::StoreAndClose);
    connect(Command1[1], &QPushButton::clicked, this, &SetKyoyoOuryokudo::reject);
    connect(Command2, &QPushButton::clicked, this, &SetKyoyoOuryokudo::RestoreDefaults);
}

// Takes the figures in the units the member stores and converts them to those typed in the fields.
void SetKyoyoOuryokudo::FillFields(float fbo, float fso, float eo) {
    Text1[kFb]->setText(Shown(BaseStrength(fbo)));
    Text1[kFs]->setText(Shown(BaseStrength(fso)));
    Text1[kEo]->setText(Shown(SiModulus(eo)));
}

void SetKyoyoOuryokudo::FillFromMember() {
    // Members are numbered from 1. Without a valid current member the fields keep what they hold.
    if (job_.CurrentMember < 1 || job_.CurrentMember > MaxMembers) return;
    const BeamRecord& b = job_.Beam(job_.CurrentMember);
    FillFields(b.Fbo, b.Fso, b.Eo);
}

// A strength of 24 typed in the field shows 24 / 3 = 8.0 in the upper row and the figure that
// would be stored in the lower one. The modulus is not divided by 3; its lower row is divided by
// 1000 to match the x10^3 in the caption.
void SetKyoyoOuryokudo::ShowConversions(int field) {
    const double v = ParseNumber(Text1[field]->text().toStdString());
    if (field == kEo) {
        Label1[field]->setText(Shown(v));
        Label2[field]->setText(Shown(StoredModulus(v) / 1000.0));  // 10³ kgf/cm²
    } else {
        Label1[field]->setText(Shown(v / 3.0));
        Label2[field]->setText(Shown(StoredStrength(v)));
    }
}

int SetKyoyoOuryokudo::FirstRefusedField() const {
    // The negated comparison refuses NaN as well as zero and negative numbers; a plain "<= 0"
    // would let NaN through.
    for (int i = 0; i < 3; ++i)
        if (!(ParseNumber(Text1[i]->text().toStdString()) > 0)) return i;
    return -1;
}

void SetKyoyoOuryokudo::RefuseField(int field, bool every) {
    // The message box and the setFocus below can move the focus and make a field report that it
    // was left. The flag makes FieldLeft return at once then, so one refusal does not start
    // another.
    refusing_ = true;
    ShowInputError(this, 100);
    if (every) {
        // Resets all three fields, so edits in the other two are lost as well.
        FillFromMember();
    } else if (job_.CurrentMember >= 1 && job_.CurrentMember <= MaxMembers) {
        const BeamRecord& b = job_.Beam(job_.CurrentMember);
        const double stored[] = {BaseStrength(b.Fbo), BaseStrength(b.Fso), SiModulus(b.Eo)};
        Text1[field]->setText(Shown(stored[field]));
    }
    Text1[field]->setFocus(Qt::OtherFocusReason);
    refusing_ = false;
}

// Uses the default of RefuseField, which restores every field; StoreAndClose passes false to keep
// the other edits.
void SetKyoyoOuryokudo::FieldLeft(int field) {
    if (refusing_) return;
    if (!(ParseNumber(Text1[field]->text().toStdString()) > 0)) RefuseField(field);
}

void SetKyoyoOuryokudo::RestoreDefaults() {
    const int k = job_.CurrentClass;
    // The class indexes the default arrays below, so an invalid one ends here before the user is
    // asked.
    if (k < 0 || k >= SpeciesClassCount) return;
    if (AskUser(this, "許容応力度･ヤング係数をデフォルト値に戻しますか？", AskYesNo) == AnswerNo) return;
    const DefaultData& d = job_.Defaults;
    // Only the fields change. The member keeps its values until the dialog is confirmed, and
    // cancelling still drops the defaults.
    FillFields(d.DefFbo[k], d.DefFso[k], d.DefEo[k]);
}

void SetKyoyoOuryokudo::StoreAndClose() {
    // If a field is refused below, the dialog stays open with this flag at 0; a later cancel sets
    // it to 1 in reject.
    job_.DialogCancelled = 0;
    // A value the check on leaving has not seen (the field still has the
    // focus) is refused: a member never gets a zero strength. Only that
    // field gets its stored value back; the other edits stay.
    const int refused = FirstRefusedField();
    if (refused >= 0) {
        RefuseField(refused, false);
        return;
    }
    // Passes allowable stresses and modulus in stored units, the reverse of the conversion in
    // FillFields.
    editor_.SetClassStrengths(StoredStrength(ParseNumber(Text1[kFb]->text().toStdString())),
                                    StoredStrength(ParseNumber(Text1[kFs]->text().toStdString())),
                                    StoredModulus(ParseNumber(Text1[kEo]->text().toStdString())));
    accept();
}

void SetKyoyoOuryokudo::reject() {
    // Set before the base call, which ends the dialog, so code reacting to the close already finds
    // the flag.
    job_.DialogCancelled = 1;
    QDialog::reject();
}

} // namespace rys
