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

// The selection handling, by the user or in code. Unless the input area is
// detached from the current member, or the handling is itself putting the
// current member back, the input area is first checked and stored into the
// current member; then the selected member is shown.
void MainForm::MemberSelected(int row) {
    if (row < 0) return;

    if (!inputDetached && !selectionBusy) {
        // A wrong member field refuses the selection: the current member
        // stays, and its stored data replace the refused edits.
        const int code = CheckMemberInput(ReadInputArea());
        if (code >= 91) {
            SetListRow(List1, -1);
            ShowInputError(this, code);
            selectionBusy = true;
            SelectMemberLine(job_.CurrentMember - 1);
            selectionBusy = false;
            return;
        }

        // Edits not yet applied: ask whether they count.
        if (job_.InputDirty == 1) {
            const int noted = row;
            SetListRow(List1, -1);
            int answer = AnswerYes;
            if (!NoChangeConfirm()) {
                const std::string question = "[ " + job_.Beam(job_.CurrentMember).Name + " ] (Data No." +
                                             CountText(job_.CurrentMember) + ") は、変更されています。\r\r" +
                                             "変更を有効にしますか？";
                answer = AskUser(this, question, AskYesNo);
            }
            job_.InputDirty = 0;
            if (answer == AnswerNo) {
                // The edits are dropped: the noted member is shown as stored.
                inputDetached = true;
                const QSignalBlocker quiet(List2);
                List2->clear();
                SelectMemberLine(noted);
                return;
            }
            // The edits count: the re-entered handling stores them (below)
            // before it shows the noted member.
            if (QListWidgetItem* line = List1->item(job_.CurrentMember - 1))
                line->setText(U(std::string(TrimSpaces(Text7[0]->text().toStdString()))));
            SelectMemberLine(noted);
            return;
        }

        StoreInputToMember();
        if (skipLoadStore)
            skipLoadStore = false;
        else
            StoreLoadListToMember();
        {
            const QSignalBlocker quiet(List2);
            List2->clear();
        }
        job_.InputDirty = 0;
    }

    inputDetached = false;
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

void MainForm::RemoveCurrentMember() {
    for (int i = job_.CurrentMember + 1; i <= job_.Info.MemberCount; ++i) {
        job_.Beam(i - 1) = job_.Beam(i);
        job_.Factor(i - 1) = job_.Factor(i);
    }
    if (job_.Info.MemberCount >= 1) job_.Beam(job_.Info.MemberCount).LoadCount = 0;
}

// Empties the input area for a new member; the section, material, factors,
// limits, duration, Fsys, load type and units stay, so that a similar member
// can be typed next. The stored members are not changed.
bool MainForm::ClearInputArea() {
    if (job_.InputDirty == 1) {
        if (AskUser(this, "データ入力エリアをクリアーします。", AskOkCancel) == AnswerCancel) return false;
        job_.InputDirty = 0;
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
    inputDetached = true;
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
}

void MainForm::RefreshAfterJobRead() {
    RefillMemberList();
    {
        const QSignalBlocker quiet(List2);
        List2->clear();
    }
    job_.CurrentMember = 1;
    skipLoadStore = true;
    inputDetached = true;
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
    job_.JobDirty = 1;
    job_.InputDirty = 0;

    // Problems of the load fields alone do not stop the add.
    const int code = CheckMemberInput(ReadInputArea());
    if (code >= 91) {
        ShowInputError(this, code);
        inputDetached = true;
        return;
    }
    if (TrimSpaces(Text7[0]->text().toStdString()).empty() &&
        AskUser(this, "部材名が入力されていません。\r\rこのまま追加してもよろしいですか？", AskYesNo) == AnswerNo) {
        // Nothing was added: the edits of the current member are as
        // pending as before, so the next selection still asks about them.
        job_.InputDirty = inputDirtyBefore;
        return;
    }

    job_.Info.MemberCount += 1;
    job_.CurrentMember = job_.Info.MemberCount;
    MenuFile_OverWrite->setEnabled(true);
    MenuFile_SaveAs->setEnabled(true);
    ApplyClassValues(job_);
    StoreInputToMember();
    StoreLoadListToMember();
    ClearInputArea();

    {
        const QSignalBlocker quiet(List1);
        List1->addItem(U(job_.Beam(job_.CurrentMember).Name));
    }
    job_.Info.MemberCount = static_cast<int16_t>(List1->count());
    SelectMemberLine(List1->count() - 1);
    job_.InputDirty = 0;
    job_.JobDirty = 1;
    List1->setFocus(Qt::OtherFocusReason);
}

void MainForm::DeleteMember() {
    if (job_.Info.MemberCount == 0) return;
    const std::string question = "[ " + job_.Beam(job_.CurrentMember).Name + " ] (Data No." +
                                 CountText(job_.CurrentMember) + ") を削除します。";
    if (AskUser(this, question, AskOkCancel) == AnswerCancel) return;

    job_.InputDirty = 0;
    ClearInputArea();
    drwPaper->Clear();
    {
        const QSignalBlocker quiet(List2);
        List2->clear();
    }
    inputDetached = true;
    job_.JobDirty = 1;

    // The line of the member removed, whatever line is selected.
    RemoveCurrentMember();
    {
        const QSignalBlocker quiet(List1);
        delete List1->takeItem(job_.CurrentMember - 1);
    }
    job_.Info.MemberCount -= 1;
    if (job_.Info.MemberCount < job_.CurrentMember) job_.CurrentMember = job_.Info.MemberCount;
    if (List1->count() == 0) Label11->clear();

    // The member that moved into the place, or the new last one.
    SelectMemberLine(job_.CurrentMember - 1);
    inputDetached = false;

    if (job_.Info.MemberCount == 0) {
        SetButtonMode(ButtonMode::LoadRow);
        EnableMemberButtons();
        job_.CurrentMember = 1;
    }
}

void MainForm::ClearInput() { ClearInputArea(); }

// Moving exchanges the records and factor blocks of the current member and
// its neighbour; the moved member stays the current one. The job then differs
// from its file, so the move marks it changed.
void MainForm::MoveMemberUp() {
    const int n = job_.CurrentMember;
    if (List1->currentRow() != n - 1 || n - 1 < 1) return;
    std::swap(job_.Beam(n), job_.Beam(n - 1));
    std::swap(job_.Factor(n), job_.Factor(n - 1));
    List1->item(n - 1)->setText(U(job_.Beam(n).Name));
    List1->item(n - 2)->setText(U(job_.Beam(n - 1).Name));
    job_.JobDirty = 1;
    job_.CurrentMember = n - 1;
    SelectMemberLine(n - 2);
}

void MainForm::MoveMemberDown() {
    const int n = job_.CurrentMember;
    if (List1->currentRow() != n - 1 || n >= job_.Info.MemberCount) return;
    std::swap(job_.Beam(n), job_.Beam(n + 1));
    std::swap(job_.Factor(n), job_.Factor(n + 1));
    List1->item(n - 1)->setText(U(job_.Beam(n).Name));
    List1->item(n)->setText(U(job_.Beam(n + 1).Name));
    job_.JobDirty = 1;
    job_.CurrentMember = n + 1;
    SelectMemberLine(n);
}

} // namespace rys
