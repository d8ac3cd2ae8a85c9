// Recovery after a program that did not end: the recovery file written a
// moment after every change of the job, removed when there is nothing to
// recover, and the offer at start-up of what a program left.
#include <QTimer>

#include "app/qt/file_messages.h"
#include "app/qt/message_box.h"
#include "app/qt/shown_path.h"
#include "ui/main/main_form.h"

namespace rys {

namespace {

// The recovery file follows a change within this time (milliseconds).
constexpr int RecoveryDelay = 1000;

} // namespace

void MainForm::JobChanged() {
    RefreshUndoCommands();
    if (unloaded_) return;
    if (!recoveryTimer_) {
        recoveryTimer_ = new QTimer(this);
        recoveryTimer_->setSingleShot(true);
        recoveryTimer_->setInterval(RecoveryDelay);
        connect(recoveryTimer_, &QTimer::timeout, this, &MainForm::WriteRecoveryFile);
    }
    if (!recoveryTimer_->isActive()) recoveryTimer_->start();
}

void MainForm::WriteRecoveryFile() {
    if (unloaded_) return;
    if (job_.JobDirty != 1) {
        // Saved or discarded: nothing to recover.
        if (recovery_) recovery_->Remove();
        return;
    }
    if (!recovery_) recovery_ = std::make_unique<RecoveryFile>();
    // A recovery file that cannot be written is no reason to stop the user;
    // the job itself is as it was.
    const SaveResult written = recovery_->Write(job_);
    if (!written.ok()) qWarning("the recovery file %s cannot be written: %s", qPrintable(recovery_->Path()),
                                written.problem.c_str());
}

void MainForm::OfferRecovery() {
    const std::vector<RecoveryFile::Left> left = RecoveryFile::FindLeft();
    if (left.empty()) return;
    const RecoveryFile::Left& last = left.front();
    const std::string question = "前回、保存されずに終了したデータがあります。\r\r(" + ShownPath(last.jobPath) + ")\r\r復元しますか？";
    if (AskUser(this, question, AskYesNo) != AnswerYes) {
        RecoveryFile::Discard(last);
        return;
    }
    const JobFileResult r = RecoveryFile::Restore(last, job_);
    if (!r.Replaced()) {
        ReportFileFailure(this, FileAction::Read, last.jobFile.toStdString(), r.problem);
        return;
    }
    RecoveryFile::Discard(last);
    // The job is not its file: changed until it is saved.
    editor_.StartOver(true);
    SetJobCaption();
    RefreshAfterJobRead();
}

} // namespace rys
