// The calculation commands: the report ("計算書"), the check of one member
// ("個 別ﾁｪｯｸ") and storing the input area into the member ("変 更"). Each
// first applies the edits of the input area, after the checks and the
// question of its kind.
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>

#include <algorithm>
#include <optional>

#include "app/qt/message_box.h"
#include "model/input_check.h"
#include "model/rys_cal.h"
#include "ui/dialogs/result_view_one.h"
#include "ui/dialogs/rys_msgbox.h"
#include "ui/main/main_form.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

void MainForm::MakeReport() { RunMemberCommand(MemberCommand::Report); }

void MainForm::ChangeMember() { RunMemberCommand(MemberCommand::Change); }

void MainForm::CheckMember() { RunMemberCommand(MemberCommand::Check); }

std::string MainForm::CurrentMemberLabel() const {
    const int n = job_.CurrentMember;
    // A member not added yet has no stored name: the name field names it.
    const std::string name = n <= job_.Info.MemberCount ? job_.Beam(n).Name : ReadInputArea().Name;
    return "[ " + name + " ] (Data No." + CountText(n) + ")";
}

void MainForm::RunMemberCommand(MemberCommand command) {
    if (job_.CurrentMember < 1 || job_.CurrentMember > MaxMembers) return;
    // An area cleared for a new member is no member's: "変 更" has nothing
    // to store it into, and the member still highlighted keeps its data.
    if (command == MemberCommand::Change && editor_.AreaOfNoMember()) {
        QApplication::beep();
        return;
    }
    SetUnitFactors(job_);
    // "個 別ﾁｪｯｸ" puts the member back as it was afterwards.
    // The others are one step of the history.
    const bool check = command == MemberCommand::Check;
    std::optional<JobTrial> trial;
    std::optional<JobStep> step;
    if (check)
        trial.emplace(editor_);
    else
        step.emplace(editor_, std::string_view());
    // A member the report or the change now leaves out (or takes in again)
    // is a change of the job, although the box marks none: without the mark
    // it would be dropped unasked. The check puts the member back.
    if (!editor_.AreaOfNoMember()) editor_.SetNoCalc(Check1[0]->isChecked());

    // The check leaves the member as it was, also when it stops.
    if (job_.InputDirty == 1 && !ApplyPendingEdits(command)) return;

    switch (command) {
    case MemberCommand::Report:
        if (job_.Info.MemberCount == 0) {
            QApplication::beep();
            return;
        }
        ShowReportPreview();
        break;
    case MemberCommand::Check:
        ShowResultView(this, job_);
        return;
    case MemberCommand::Change:
        break;
    }
    if (job_.JobDirty == 1) RefillMemberList();
    if (List1->count() > 0) SelectMemberLine(job_.CurrentMember - 1);
}

bool MainForm::LoadLengthsMisfit(const InputArea& area) {
    const auto [misfit, row] = CheckLoadLengths(area);
    if (!misfit) return false;
    const QString line = row >= 1 && row <= List2->count() ? List2->item(row - 1)->text() : QString();
    AskUser(this,
            "スパン長と荷重長さに矛盾があります。\r\rデータを修正してください。\r\r荷重データ No." +
                std::to_string(row) + "  [ " + line.toStdString() + " ]",
            AskOk);
    return true;
}

bool MainForm::ApplyPendingEdits(MemberCommand command) {
    const InputArea area = ReadInputArea();
    if (LoadLengthsMisfit(area)) return false;
    const int code = CheckMemberInput(area);
    if (code >= 91) {
        ShowInputError(this, code);
        editor_.SetInputDetached(true);
        return false;
    }
    const bool noQuestion = NoChangeConfirm();
    bool added = false;
    if (command == MemberCommand::Report) {
        int answer = MemberDialogChange;
        if (!noQuestion) {
            QApplication::beep();
            answer = RunMemberDialog(this,
                                     CurrentMemberLabel() + " は、変更されていますが [変更],[追加] 処理が行われていません。",
                                     job_.Info.MemberCount);
        }
        repaint();
        if (answer == MemberDialogCancel) return false;
        // A cleared area is no member's: it can be added, not changed into
        // the member still highlighted.
        if (answer == MemberDialogChange && editor_.AreaOfNoMember()) {
            QApplication::beep();
            return false;
        }
        editor_.DropInputEdits();
        if (answer == MemberDialogAdd) {
            // An add that adds nothing (declined for want of a name, or at
            // the limit) stops the command with the edits still pending: the
            // next selection asks about them instead of storing them unasked
            // into the current member.
            const int members = job_.Info.MemberCount;
            AddMember();
            if (job_.Info.MemberCount == members) {
                editor_.RestoreInputMark(1);
                return false;
            }
            added = true;
        }
    } else if (command == MemberCommand::Change) {
        if (!noQuestion && AskUser(this, CurrentMemberLabel() + " を変更します。", AskOkCancel) != AnswerOk)
            return false;
        editor_.DropInputEdits();
    }
    job_.CurrentMember = std::max(1, List1->currentRow() + 1);
    if (!added) (void)StoreInputArea();
    return true;
}

} // namespace rys
