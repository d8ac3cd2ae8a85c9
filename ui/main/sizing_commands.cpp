// Section selection: the smallest standard section of the current member
// ("断面選定") or of every member ("全部材の断面選定") that passes every check.
// The sizes chosen are stored through the door, one step each time, so that
// Undo gives the sections back.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include "app/qt/message_box.h"
#include "base/numbers.h"
#include "model/input_check.h"
#include "model/rys_cal.h"
#include "model/section_selection.h"
#include "model/store_input.h"
#include "ui/dialogs/job_sizing_dialog.h"
#include "ui/dialogs/rys_msgbox.h"
#include "ui/dialogs/section_selection_dialog.h"
#include "ui/main/main_form.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

void MainForm::SelectMemberSection() {
    const int n = job_.CurrentMember;
    if (n < 1 || n > job_.Info.MemberCount || editor_.InputDetached()) {
        QApplication::beep();
        return;
    }
    // The member as the input area shows it, pending edits included.
    const InputArea area = ReadInputArea();
    if (const int code = CheckMemberInput(area); code >= 91) {
        ShowInputError(this, code);
        return;
    }
    if (LoadLengthsMisfit(area)) return;
    if (area.SectionShape == ShapeTypedIn) {
        AskUser(this, "断面性能入力の部材は、断面選定できません。", AskOk);
        return;
    }
    Job shown = job_;
    SetUnitFactors(shown);
    (void)rys::StoreInputArea(shown, area);
    WidthChoices choices = std::move(SelectWidthChoices(shown, {n}).front());
    SectionSelectionDialog dialog("[ " + shown.Beam(n).Name + " ]", area.SectionShape, std::move(choices.free),
                                  std::move(choices.keptWidth), this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen()) return;

    // The chosen size goes into the size boxes and the input area is stored.
    const ChosenSize size = *dialog.Chosen();
    Combo1[0]->setEditText(U(GeneralText(size.Depth)));
    if (area.SectionShape == ShapeRectangle) Combo1[1]->setEditText(U(GeneralText(size.Width)));
    {
        JobStep step(editor_, "断面選定 " + shown.Beam(n).Name);
        (void)StoreInputArea();
    }
    ShowMember();
    RedrawMember();
}

void MainForm::SelectJobSections() {
    if (job_.Info.MemberCount == 0) {
        QApplication::beep();
        return;
    }
    if (job_.InputDirty == 1) {
        AskUser(this, "入力中の変更があります。\r\r[変 更] してから全部材の断面選定を行ってください。", AskOk);
        return;
    }
    Job shown = job_;
    SetUnitFactors(shown);
    std::vector<int> numbers;
    for (int n = 1; n <= shown.Info.MemberCount; ++n) numbers.push_back(n);
    std::vector<WidthChoices> choices = SelectWidthChoices(shown, numbers);
    std::vector<MemberSizing> members;
    for (int n = 1; n <= shown.Info.MemberCount; ++n) {
        const BeamRecord& b = shown.Beam(n);
        WidthChoices& c = choices[size_t(n - 1)];
        members.push_back({n, b.Name, b.SectionShape, b.NoCalc == 1, std::move(c.free), std::move(c.keptWidth)});
    }
    JobSizingDialog dialog(std::move(members), this);
    if (dialog.exec() != QDialog::Accepted || dialog.Applied().empty()) return;
    const std::vector<AppliedSize> applied = dialog.Applied();
    editor_.Apply("全部材の断面選定", [&applied](Job& job) {
        for (const AppliedSize& a : applied) {
            BeamRecord& b = job.Beam(a.Member);
            b.Depth = a.Size.Depth;
            if (b.SectionShape == ShapeRectangle) b.Width = a.Size.Width;
        }
    });
    ShowMember();
    RedrawMember();
}

} // namespace rys
