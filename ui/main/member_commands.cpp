// The member list: selecting a member (with the question that protects edits
// not yet applied), adding, deleting, clearing the input area, the order of
// the members, and the button modes that follow what is being edited.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/qt/message_box.h"
#include "base/numbers.h"
#include "base/text_lines.h"
#include "model/class_values.h"
#include "model/input_check.h"
#include "model/member_selection.h"
#include "ui/main/main_form.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

// ---------------------------------------------------------------------------
// Selecting a member

void MainForm::MemberLinePicked(int row) { MemberSelected(row); }

void MainForm::SelectMemberLine(int row) {
    SetListRow(List1, row);
    MemberSelected(row < List1->count() ? row : -1);
}

// The selection handling, by the user or in code: the member list's rules
// (DecideSelection) say whether the input area is first checked, asked about
// and stored into the current member; then the picked member is shown.
void MainForm::MemberSelected(int row, std::optional<bool> answer) {
    SelectionState state;
    state.row = row;
    state.inputDetached = editor_.InputDetached();
    state.checkCode = state.inputDetached || row < 0 ? 0 : CheckMemberInput(ReadInputArea());
    state.inputDirty = job_.InputDirty == 1;
    state.noQuestion = NoChangeConfirm();
    state.answer = answer;

    switch (DecideSelection(state)) {
    case SelectionAction::Ignore: return;
    case SelectionAction::Refuse:
        // The current member stays, and its stored data replace the refused edits.
        SetListRow(List1, -1);
        ShowInputError(this, state.checkCode);
        SetListRow(List1, job_.CurrentMember - 1);
        ShowPickedMember(List1->currentRow());
        return;
    case SelectionAction::Ask: {
        SetListRow(List1, -1);
        const std::string question = "[ " + job_.Beam(job_.CurrentMember).Name + " ] (Data No." +
                                     CountText(job_.CurrentMember) + ") は、変更されています。\r\r" +
                                     "変更を有効にしますか？";
        const bool yes = AskUser(this, question, AskYesNo) != AnswerNo;
        SetListRow(List1, row);
        MemberSelected(row, yes);
        return;
    }
    case SelectionAction::ShowOnly:
        if (SelectionDropsEdits(state)) {
            // The edits are dropped: the picked member is shown as stored,
            // and the current member as it was before them.
            editor_.DiscardInputEdits();
            const QSignalBlocker quiet(List2);
            List2->clear();
        }
        break;
    case SelectionAction::StoreThenShow: {
        const bool loads = !editor_.SkipLoadStore();
        editor_.SetSkipLoadStore(false);
        if (StoreInputArea(loads).list)
            if (QListWidgetItem* line = List1->item(job_.CurrentMember - 1))
                line->setText(U(job_.Beam(job_.CurrentMember).Name));
        const QSignalBlocker quiet(List2);
        List2->clear();
        break;
    }
    }
    ShowPickedMember(row);
}

void MainForm::ShowPickedMember(int row) {
    if (row < 0) return;
    editor_.SetInputDetached(false);
    job_.CurrentMember = row + 1;
    ShowMember();
    FillLoadList();
    RedrawMember();
    ClearLoadFields();
    SetButtonMode(ButtonMode::Member);
}

// ---------------------------------------------------------------------------
// The member list and the input area

void MainForm::RefillMemberList() {
    const QSignalBlocker quiet(List1);
    List1->clear();
    for (int n = 1; n <= job_.Info.MemberCount; ++n) List1->addItem(U(job_.Beam(n).Name));
}

// Empties the input area for a new member; the section, material, factors,
// limits, duration, Fsys, load type and units stay, so that a similar member
// can be typed next. The stored members are not changed.
bool MainForm::ClearInputArea() {
    if (job_.InputDirty == 1) {
        if (AskUser(this, "データ入力エリアをクリアーします。", AskOkCancel) == AnswerCancel) return false;
        editor_.DropInputEdits();
    }
    {
        FillingScope filling(job_);
        ClearLoadFields();
        Text7[0]->clear();
        Text7[1]->clear();
        Combo1[0]->setEditText(QString());
        Combo1[1]->setEditText(QString());
        for (auto* t : Text11) t->clear();
        Check1[0]->setChecked(false);
        Check1[1]->setChecked(false);
        Check3->setChecked(false);
        Option6[0]->setChecked(true);
        Text8->clear();
        ClearLoadSelection();
        {
            const QSignalBlocker quiet(List2);
            List2->clear();
        }
        drwPaper->Clear();
        Label17->clear();
    }
    Text7[0]->setFocus(Qt::OtherFocusReason);
    editor_.SetInputDetached(true);
    editor_.SetShownMember(0);
    return true;
}

void MainForm::EnableMemberButtons() {
    const bool members = job_.Info.MemberCount > 0;
    for (QWidget* w : {static_cast<QWidget*>(Command2[0]), static_cast<QWidget*>(Command2[1]),
                       static_cast<QWidget*>(Command4[1])})
        w->setEnabled(members);
    MenuFile_OverWrite->setEnabled(members);
    MenuFile_SaveAs->setEnabled(members);
}

// memberMode: the member commands; loadRowMode: the commands of the
// selected load row.
void MainForm::SetButtonMode(ButtonMode mode) {
    const bool loadRow = mode == ButtonMode::LoadRow;
    const bool rows = List2->count() > 0;
    Command5[1]->setEnabled(loadRow && rows);
    Command5[3]->setEnabled(loadRow && rows);
    Label18->setEnabled(loadRow && rows);
    for (int i = 1; i <= 3; ++i) Command1[i]->setEnabled(!loadRow);
    MenuJob_Go->setEnabled(!loadRow);
    MenuJob_BuzaiCheck->setEnabled(!loadRow);
    MenuJob_Sizing->setEnabled(!loadRow);
    MenuJob_SizingAll->setEnabled(!loadRow);
}

void MainForm::RefreshAfterJobRead() {
    RefillMemberList();
    {
        const QSignalBlocker quiet(List2);
        List2->clear();
    }
    job_.CurrentMember = 1;
    editor_.SetSkipLoadStore(true);
    editor_.SetInputDetached(true);
    ShowMember();
    SelectMemberLine(0);
}

// ---------------------------------------------------------------------------
// Commands

void MainForm::AddMember() {
    if (job_.Info.MemberCount >= MaxMembers) {
        AskUser(this, "これ以上、梁を追加できません。(最大 " + CountText(MaxMembers) + " 本)", AskOk);
        return;
    }
    const int inputDirtyBefore = job_.InputDirty;
    editor_.MarkChanged();
    editor_.DropInputEdits();

    // Problems of the load fields alone do not stop the add.
    const InputArea area = ReadInputArea();
    const int code = CheckMemberInput(area);
    if (code >= 91) {
        ShowInputError(this, code);
        editor_.SetInputDetached(true);
        return;
    }
    if (TrimSpaces(area.Name).empty() &&
        AskUser(this, "部材名が入力されていません。\r\rこのまま追加してもよろしいですか？", AskYesNo) == AnswerNo) {
        // Nothing was added: the edits of the current member are as
        // pending as before, so the next selection still asks about them.
        editor_.RestoreInputMark(inputDirtyBefore);
        return;
    }

    editor_.AddMember(area);
    if (job_.Info.MemberCount > 0) SetButtonMode(ButtonMode::Member);
    MenuFile_OverWrite->setEnabled(true);
    MenuFile_SaveAs->setEnabled(true);
    ClearInputArea();

    {
        const QSignalBlocker quiet(List1);
        List1->addItem(U(job_.Beam(job_.CurrentMember).Name));
    }
    SelectMemberLine(List1->count() - 1);
    editor_.DropInputEdits();
    List1->setFocus(Qt::OtherFocusReason);
}

void MainForm::DeleteMember() {
    if (job_.Info.MemberCount == 0) return;
    const std::string question = "[ " + job_.Beam(job_.CurrentMember).Name + " ] (Data No." +
                                 CountText(job_.CurrentMember) + ") を削除します。";
    if (AskUser(this, question, AskOkCancel) == AnswerCancel) return;

    editor_.DropInputEdits();
    ClearInputArea();
    drwPaper->Clear();
    {
        const QSignalBlocker quiet(List2);
        List2->clear();
    }

    // The line of the member removed, whatever line is selected.
    const int removed = job_.CurrentMember;
    editor_.DeleteMember();
    {
        const QSignalBlocker quiet(List1);
        delete List1->takeItem(removed - 1);
    }
    if (List1->count() == 0) Label11->clear();

    // The member that moved into the place, or the new last one.
    SelectMemberLine(job_.CurrentMember - 1);
    editor_.SetInputDetached(false);

    if (job_.Info.MemberCount == 0) {
        SetButtonMode(ButtonMode::LoadRow);
        EnableMemberButtons();
    }
}

void MainForm::ClearInput() { ClearInputArea(); }

// Moving exchanges the records and factor blocks of the current member and
// its neighbour; the moved member stays the current one. The job then differs
// from its file, so the move marks it changed.
void MainForm::MoveMember(int by) {
    const int n = job_.CurrentMember;
    // r, the selected row: nothing above the first row or below the last.
    const int r = List1->currentRow();
    if (by < 0 ? r < 1 : r + 1 >= job_.Info.MemberCount) return;
    if (!editor_.MoveMember(by).list) return;
    List1->item(n - 1)->setText(U(job_.Beam(n).Name));
    List1->item(n - 1 + by)->setText(U(job_.Beam(n + by).Name));
    SelectMemberLine(job_.CurrentMember - 1);
}

void MainForm::MoveMemberUp() { MoveMember(-1); }

void MainForm::MoveMemberDown() { MoveMember(1); }

} // namespace rys
