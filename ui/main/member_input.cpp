// The input area and the current member: reading what the area shows,
// storing it into the member by the model's rules, and showing a member in it.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "app/qt/message_box.h"
#include "base/numbers.h"
#include "model/store_input.h"
#include "ui/main/main_form.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

std::string Text(const QLineEdit* f) { return f->text().toStdString(); }

template <size_t N>
int CheckedIndex(const std::array<QRadioButton*, N>& options, int none) {
    return SelectedOption(std::vector<QAbstractButton*>(options.begin(), options.end()), none);
}

} // namespace

InputArea MainForm::ReadInputArea() const {
    InputArea a;
    a.Name = Text(Text7[0]);
    a.Span = Text(Text7[1]);
    a.Depth = Combo1[0]->currentText().toStdString();
    a.Width = Combo1[1]->currentText().toStdString();
    for (size_t i = 0; i < Text11.size(); ++i) a.Props[i] = Text(Text11[i]);
    for (size_t i = 0; i < Text9.size(); ++i) a.EffRatios[i] = Text(Text9[i]);
    for (size_t i = 0; i < Text10.size(); ++i) a.AdjFactors[i] = Text(Text10[i]);
    for (size_t i = 0; i < Text12.size(); ++i) a.DeflLimits[i] = Text(Text12[i]);
    a.CalcPos = Text(Text8);
    a.Fsys = Text(Text13);
    a.Duration = Combo4->currentText().toStdString();
    a.Species = Combo2->currentText().toStdString();
    a.SectionShape = Combo3->currentIndex();
    a.ClassOption = CheckedIndex(Option1, 0);
    a.Support = CheckedIndex(Option5, 0);
    a.CalcPosMode = CheckedIndex(Option6, 0);
    a.NoCalc = Check1[0]->isChecked();
    a.ShortTerm = Check1[1]->isChecked();
    a.OwnDeflLimits = Check3->isChecked();
    a.CurrentLoadType = job_.CurrentLoadType;
    for (int t = 1; t <= 6; ++t) a.LoadFields[t - 1] = LoadFieldTexts(t);
    a.LoadLines = LoadLines();
    return a;
}

// A store that changes the record marks the job changed: the job then
// differs from its file and closing must ask. Texts still as ShowMember put
// them keep the stored values, so a member only looked at stays as it is.
JobChange MainForm::StoreInputArea(bool loads) {
    const JobChange change = editor_.StoreInputArea(ReadInputArea(), loads);
    if (job_.Info.MemberCount > 0) SetButtonMode(ButtonMode::Member);
    return change;
}

// Fills the input area from Beam(CurrentMember), field by field in the order
// the controls' handlers expect (the class before the species, the section
// property values before the section type, the support before the moment
// position, the check boxes last).
void MainForm::ShowMember() {
    FillingScope filling(job_);
    const int n = job_.CurrentMember;
    if (n >= 1 && n <= MaxMembers) {
        const BeamRecord& b = job_.Beam(n);
        const InputArea shown = MemberInputArea(b, job_.Factor(n));
        editor_.SetShownMember(n);
        Label11->setText(U(CountText(n) + "/" + CountText(job_.Info.MemberCount)));
        Text7[0]->setText(U(shown.Name));
        Text7[1]->setText(U(shown.Span));
        for (size_t i = 0; i < Text9.size(); ++i) Text9[i]->setText(U(shown.EffRatios[i]));
        for (size_t i = 0; i < Text10.size(); ++i) Text10[i]->setText(U(shown.AdjFactors[i]));
        Combo1[0]->setEditText(U(shown.Depth));
        Combo1[1]->setEditText(U(shown.Width));
        if (b.SpeciesClass >= 1 && b.SpeciesClass <= SpeciesClassCount) Option1[b.SpeciesClass - 1]->setChecked(true);
        SetSpeciesText(shown.Species);
        Combo4->setEditText(U(shown.Duration));
        for (auto* t : Text11) t->clear();
        for (size_t i = 0; i < Text12.size(); ++i) Text12[i]->setText(U(shown.DeflLimits[i]));
        Text13->setText(U(shown.Fsys));
        for (size_t i = 0; i < Text11.size(); ++i)
            if (!shown.Props[i].empty()) Text11[i]->setText(U(shown.Props[i]));
        if (b.SectionShape >= ShapeRectangle && b.SectionShape <= ShapeTypedIn) {
            Combo3->setCurrentIndex(b.SectionShape);
            LayoutSectionFields(b.SectionShape);
        }
        if (b.Support == SupportSimple || b.Support == SupportCantilever) Option5[b.Support]->setChecked(true);
        if (b.CalcPosMode == CalcPosMidSpan || b.CalcPosMode == CalcPosGiven) Option6[b.CalcPosMode]->setChecked(true);
        if (b.CalcPosMode == CalcPosGiven) Text8->setText(U(shown.CalcPos));
        // The position field is open only where it is used: a simple beam
        // with a given position (as choosing the options leaves it).
        ApplyCalcPosMode(Cantilever() ? int(CalcPosMidSpan) : int(b.CalcPosMode));
        cantileverNote->setVisible(Cantilever());
        Check1[0]->setChecked(b.NoCalc == 1);
        Check1[1]->setChecked(b.ShortTerm == 1);
        Check3->setChecked(b.OwnDeflLimits == 1);
        EnableOwnLimitFields(Check3->isChecked());
    }
    EnableMemberButtons();
    Option7[job_.InputUnit ? 1 : 0]->setChecked(true);
    Option4[job_.OutputUnit ? 1 : 0]->setChecked(true);
}

} // namespace rys
