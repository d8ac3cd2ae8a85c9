// The commands of the "編集(&E)" menu: undo and redo of the job's records,
// step by step as the door keeps them. The input area then shows the
// current member as it is stored.
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

#include "ui/main/main_form.h"

namespace rys {

void MainForm::UndoEdit() {
    if (!editor_.CanUndo()) return;
    ShowAfterHistoryMove(editor_.Undo());
}

void MainForm::RedoEdit() {
    if (!editor_.CanRedo()) return;
    ShowAfterHistoryMove(editor_.Redo());
}

void MainForm::ShowAfterHistoryMove(const JobChange&) {
    RefillMemberList();
    {
        const QSignalBlocker quiet(List2);
        List2->clear();
    }
    {
        FillingScope filling(job_);
        Option7[job_.InputUnit ? 1 : 0]->setChecked(true);
        Option4[job_.OutputUnit ? 1 : 0]->setChecked(true);
    }
    if (job_.Info.MemberCount == 0) {
        // No member left: the area is emptied for a new one.
        job_.CurrentMember = 1;
        ClearInputArea();
        SetButtonMode(ButtonMode::LoadRow);
        EnableMemberButtons();
        return;
    }
    job_.CurrentMember = std::clamp(job_.CurrentMember, 1, int(job_.Info.MemberCount));
    // Nothing is stored on the way: the member is shown as it now is.
    editor_.SetInputDetached(true);
    SelectMemberLine(job_.CurrentMember - 1);
}

} // namespace rys
