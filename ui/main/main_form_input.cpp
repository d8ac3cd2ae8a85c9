// The main window's input area: the section, material, support, moment
// position, check box and unit choices, the initial state, and the beam and
// load diagram.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include "app/qt/species_box.h"
#include "base/file_io.h"
#include "base/numbers.h"
#include "materials/species.h"
#include "model/class_values.h"
#include "model/load_line.h"
#include "model/standard_sizes.h"
#include "model/store_input.h"
#include "model/units.h"
#include "ui/main/main_form.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

// ---------------------------------------------------------------------------
// Diagram

bool MainForm::Cantilever() const { return Option5[1] && Option5[1]->isChecked(); }

void MainForm::RedrawBeam(double span) {
    if (span < 0) return;
    drwPaper->Clear();
    if (span > 0) {
        SetDiagramScale(*drwPaper, scale_, span);
        DrawBeamAndSupports(*drwPaper, scale_, span, Cantilever());
    }
}

void MainForm::DrawLoadLine(int row, int mode) {
    if (row < 0) row = 0;
    if (row >= List2->count()) return;
    DrawLoadShape(*drwPaper, scale_, DecodeLoadLine(List2->item(row)->text().toStdString()), mode == 1);
}

void MainForm::DrawMemberLoad(int row) {
    if (job_.CurrentMember < 1 || job_.CurrentMember > MaxMembers || row < 1 || row > MaxLoadRows) return;
    DrawLoadShape(*drwPaper, scale_, LoadRowOf(job_.Beam(job_.CurrentMember), row - 1), false);
}

double MainForm::SpanFieldValue() const { return ParseSingle(Text7[1]->text().toStdString()); }

void MainForm::RedrawBeamForSpanField() { RedrawBeam(SpanFieldValue()); }

void MainForm::DrawEveryLoadLine() {
    for (int row = 0; row < List2->count(); ++row) DrawLoadLine(row, 0);
}

void MainForm::RedrawMember() {
    if (job_.CurrentMember < 1 || job_.CurrentMember > MaxMembers) return;
    const BeamRecord& b = job_.Beam(job_.CurrentMember);
    RedrawBeam(b.Span);
    for (int row = 1; row <= std::min<int>(b.LoadCount, MaxLoadRows); ++row) DrawMemberLoad(row);
}

// ---------------------------------------------------------------------------
// The input area

void MainForm::FillSizeLists() {
    for (const char* d : StandardDepths) Combo1[0]->addItem(U(d));
    for (const char* w : StandardWidths) Combo1[1]->addItem(U(w));
    Combo1[0]->setCurrentIndex(-1);
    Combo1[1]->setCurrentIndex(-1);
}

void MainForm::FillSpeciesBox(int speciesClass) {
    rys::FillSpeciesBox(this, Combo2, job_.SpeciesNames, speciesClass, SpeciesTablePath());
}

void MainForm::SetSpeciesText(const std::string& name) {
    const int i = Combo2->findText(U(name), Qt::MatchExactly);
    if (i >= 0) Combo2->setCurrentIndex(i);
}

// The size labels, size boxes and section property fields of a section type;
// the size boxes are named for what they hold now.
void MainForm::LayoutSectionFields(int shape) {
    struct Layout {
        std::array<const char*, 3> labels;  // over the width box's place, the depth box's, third; null: hidden
        bool depthBox, widthBox, properties;
    };
    static const Layout layouts[3] = {
        {{"幅(mm)", "せい(mm)", nullptr}, true, true, false},
        {{nullptr, " 径(mm)", nullptr}, true, false, false},
        {{"  Ｉo(cm4)", "  Ｚo(cm3)", "Ａo(cm2)"}, false, false, true},
    };
    if (shape < ShapeRectangle || shape > ShapeTypedIn) return;
    const Layout& layout = layouts[shape];
    for (size_t i = 0; i < sizeLabels.size(); ++i) {
        if (layout.labels[i]) sizeLabels[i]->setText(U(layout.labels[i]));
        sizeLabels[i]->setVisible(layout.labels[i] != nullptr);
    }
    Combo1[0]->setVisible(layout.depthBox);
    Combo1[1]->setVisible(layout.widthBox);
    for (auto* t : Text11) t->setVisible(layout.properties);
    Combo1[0]->setAccessibleName(sizeLabels[1]->text().trimmed());
    if (Combo1[0]->lineEdit()) Combo1[0]->lineEdit()->setAccessibleName(Combo1[0]->accessibleName());
}

void MainForm::EnableOwnLimitFields(bool enabled) {
    for (auto* t : Text12) {
        t->setEnabled(enabled);
        SetFieldBackground(t, enabled ? FieldWhite() : ButtonFace());
    }
}

// The position field for a moment position mode: open (white) for a given
// position, closed (light grey) at mid-span; its unit label with it.
void MainForm::ApplyCalcPosMode(int mode) {
    const bool open = mode == CalcPosGiven;
    Text8->setEnabled(open);
    Text8Unit->setEnabled(open);
    SetFieldBackground(Text8, open ? FieldWhite() : LightGrey());
}

// ---------------------------------------------------------------------------
// Choices of the input area. Each marks the input as changed unless the
// program is filling the area itself.

void MainForm::SectionTypeChosen(int index) {
    LayoutSectionFields(index);
    MarkInputChanged();
}

void MainForm::ClassChosen(int k, bool checked) {
    if (!checked) return;
    job_.CurrentClass = k;
    FillSpeciesBox(k + 1);
    if (Combo2->currentText().isEmpty()) SetSpeciesText(classSpeciesMemory[k]);
    // A user's choice gives the current member the values of the class at
    // once; a member being shown keeps its own (they may come from its file
    // or the allowable stress editor), and a detached input area gets them
    // when it is added as a new member.
    if (!editor_.InputDetached() && !job_.Filling) editor_.ApplyClassToMember();
    MarkInputChanged();
}

void MainForm::SpeciesChosen(int index) {
    if (index < 0) return;
    classSpeciesMemory[job_.CurrentClass] = Combo2->itemText(index).toStdString();
    MarkInputChanged();
}

// A duration factor picked from the list ticks "短期荷重として計算" for the
// short-term factors 1.60 and 2.00 and unticks it for the others.
void MainForm::DurationChosen(int index) {
    if (index < 0) return;
    const float v = DurationFactorFromText(Combo4->itemText(index).toStdString());
    Check1[1]->setChecked(v == 1.6f || v == 2.0f);
    MarkInputChanged();
}

void MainForm::SupportChosen(int index, bool checked) {
    if (!checked) return;
    ShowLoadPanel();
    const bool cantilever = index == SupportCantilever;
    Option6[0]->setEnabled(!cantilever);
    Option6[1]->setEnabled(!cantilever);
    cantileverNote->setVisible(cantilever);
    if (cantilever)
        ApplyCalcPosMode(CalcPosMidSpan);
    else
        CalcPosModeChosen(calcPosMode_, true);
    if (!job_.Filling) {
        RedrawBeamForSpanField();
        DrawEveryLoadLine();
    }
    MarkInputChanged();
}

void MainForm::CalcPosModeChosen(int index, bool checked) {
    if (!checked) return;
    calcPosMode_ = index;
    if (index == CalcPosMidSpan) {
        ApplyCalcPosMode(CalcPosMidSpan);
    } else if (!job_.Filling) {
        ApplyCalcPosMode(CalcPosGiven);
        Text8->setFocus(Qt::OtherFocusReason);
    }
    MarkInputChanged();
}

void MainForm::OwnLimitsChosen(bool checked) {
    EnableOwnLimitFields(checked);
    MarkInputChanged();
}

void MainForm::ShortTermChosen(bool) { MarkInputChanged(); }

// The units belong to the job: a change marks the job changed (its file
// holds them), not the input of the member.
void MainForm::InputUnitChosen(int index, bool checked) {
    if (!checked) return;
    editor_.SetUnits(index, job_.OutputUnit);
    SetLoadUnitCaption();
}

void MainForm::OutputUnitChosen(int index, bool checked) {
    if (!checked) return;
    editor_.SetUnits(job_.InputUnit, index);
}

bool MainForm::NoChangeConfirm() const { return Check2[0]->isChecked(); }

// ---------------------------------------------------------------------------
// The initial state, from the default data: at start-up and for a new job.

void MainForm::InitInputArea() {
    const DefaultData& d = job_.Defaults;
    FillingScope filling(job_);
    editor_.SetShownMember(0);
    // 1. Load fields, counters, load list and diagram.
    ClearLoadFields();
    Label11->clear();
    Label17->clear();
    {
        const QSignalBlocker quiet(List2);
        List2->clear();
    }
    drwPaper->Clear();
    // 2. Name, span and sizes.
    Text7[0]->clear();
    Text7[1]->clear();
    Combo1[0]->setEditText(QString());
    Combo1[1]->setEditText(QString());
    // 3. Effective ratios, factors, the simple beam's deflection limits.
    Text9[0]->setText(U(GeneralText(float(d.DefEffEoLong))));
    Text9[1]->setText(U(GeneralText(float(d.DefEffEoShort))));
    Text9[2]->setText(U(GeneralText(float(d.DefEffZ))));
    Text9[3]->setText(U(GeneralText(float(d.DefEffA))));
    Text10[0]->setText(U(FormatPattern(d.DefCf, "#0.00")));
    Text10[1]->setText(U(FormatPattern(d.DefCb, "#0.00")));
    Text12[0]->setText(U(FormatPattern(d.SimpleDeflLimitLong, "#0.0")));
    Text12[1]->setText(U(FormatPattern(d.SimpleDeflLimitShort, "#0.0")));
    Text12[2]->setText(U(GeneralText(float(d.SimpleSpanRatioLong))));
    Text12[3]->setText(U(GeneralText(float(d.SimpleSpanRatioShort))));
    EnableOwnLimitFields(false);

    // 4. The default class (its handler runs also when it was selected) and
    //    the default species.
    const int defClass = DefaultClassIndex(d);
    if (Option1[defClass]->isChecked())
        ClassChosen(defClass, true);
    else
        Option1[defClass]->setChecked(true);
    if (d.DefSpeciesIndex >= 0 && d.DefSpeciesIndex < Combo2->count())
        SetSpeciesText(Combo2->itemText(d.DefSpeciesIndex).toStdString());

    // 5. Units, check boxes, moment position.
    SplitUnitCode(job_, d.DefUnitMode);
    Option7[job_.InputUnit ? 1 : 0]->setChecked(true);
    Option4[job_.OutputUnit ? 1 : 0]->setChecked(true);
    Check1[0]->setChecked(false);
    Check1[1]->setChecked(false);
    Check3->setChecked(false);
    Option6[0]->setChecked(true);  // its handler closes the position field
    calcPosMode_ = CalcPosMidSpan;
    Text8->clear();

    // 6. Job settings: a new job, unchanged.
    editor_.NewJob();
    Text13->setText(U(FormatPattern(job_.Factor(1).Fsys, "#0.000")));

    // 7. With the empty load list the load row and member commands wait.
    //    The first load type.
    SetButtonMode(ButtonMode::LoadRow);
    if (Option2[0]->isChecked())
        LoadTypeChosen(0, true);
    else
        Option2[0]->setChecked(true);

    // 8. Section types.
    Combo3->clear();
    Combo3->addItems({U("長方形"), U("丸太"), U("断面性能")});
    Combo3->setCurrentIndex(ShapeRectangle);
    LayoutSectionFields(ShapeRectangle);
}

} // namespace rys
