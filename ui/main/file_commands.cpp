// The commands of the "ﾌｧｲﾙ(&F)" menu and the toolbar that work on the job
// file: new, open, save, save as, the recent files; and the end of the
// program.
//
// A job file that cannot be read or written is told with its path and the
// reason; the job in memory, JobPath and the recent files then stay as they
// were, and the job stays marked changed, so a failure never looks like a
// success. A save stores only an input area the member check passes. The
// first overwrite of a job file that was read damaged keeps the file as it
// was beside it, and its question says where.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/job_file.h"
#include "app/load_case_file.h"
#include "app/qt/file_chooser.h"
#include "app/qt/file_messages.h"
#include "app/qt/message_box.h"
#include "app/qt/shown_path.h"
#include "base/file_io.h"
#include "base/paths.h"
#include "base/text_lines.h"
#include "base/version.h"
#include "model/input_check.h"
#include "ui/main/main_form.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

// The wait pointer for as long as a command reads or writes; released before
// a message is shown.
class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { Release(); }
    void Release() {
        if (!on_) return;
        on_ = false;
        QApplication::restoreOverrideCursor();
    }

private:
    bool on_ = true;
};

// The folder of a file, as the dialogs leave it for DataDir.
std::string FolderOf(const std::string& path) { return QFileInfo(U(path)).absolutePath().toStdString(); }

std::string Trimmed(const std::string& text) { return std::string(TrimSpaces(text)); }

// The open and save dialogs of the job file: the title, the job's file name
// (or "新規データ" for a job never saved) in the data folder, job files and
// all files, and ".Rys" for a name typed without extension. Where case
// counts in file names, the job files' pattern also takes ".rys".
FileRequest JobFileRequest(bool save, const std::string& dataDir, const std::string& jobPath) {
    FileRequest r;
    r.title = save ? U("『 QUIM-Rys ﾃﾞｰﾀ保存 』") : U("『 QUIM-Rys ﾃﾞｰﾀ読込み 』");
    r.folder = U(dataDir);
    r.proposedName = U(jobPath == NewJobPath ? std::string(NewJobPath) : NativeFileNameOf(jobPath).value_or(""));
#ifdef _WIN32
    r.filter = U("QUIM-Rys ﾃﾞｰﾀﾌｧｲﾙ(*.Rys);;すべてのﾌｧｲﾙ(*.*)");
#else
    r.filter = U("QUIM-Rys ﾃﾞｰﾀﾌｧｲﾙ(*.Rys *.rys);;すべてのﾌｧｲﾙ(*.*)");
#endif
    r.defaultSuffix = QStringLiteral("Rys");
    return r;
}

} // namespace

std::string MainForm::DefaultJobFolder() const { return folders_.jobs.toStdString(); }

// ---------------------------------------------------------------------------
// Dialogs

std::optional<std::string> MainForm::ChooseJobFile(bool save) {
    if (job_.DataDir.empty()) job_.DataDir = DefaultJobFolder();
    const FileRequest request = JobFileRequest(save, job_.DataDir, job_.JobPath);
    FileChooser& chooser = CurrentFileChooser();
    const std::optional<QString> chosen =
        save ? chooser.ChooseSaveFile(this, request) : chooser.ChooseOpenFile(this, request);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    return chosen->toStdString();
}

std::optional<std::string> MainForm::ChooseOpenFile() {
    const std::optional<std::string> chosen = ChooseJobFile(false);
    if (!chosen) return std::nullopt;
    if (!AcceptedAsJobFile(*chosen)) return std::nullopt;
    return chosen;
}

bool MainForm::AcceptedAsJobFile(const std::string& path) {
    // The check reads the header into the job; the job keeps its own header
    // when the file is refused.
    const FileHeader header = job_.Header;
    if (IsJobFile(job_, path)) return true;
    job_.Header = header;
    AskUser(this,
            std::string("このファイルは、[ ") + ProgramTitle + " ] のデータではありません。\r\rFile Name: " +
                NativeFileNameOf(path).value_or(path),
            AskOk);
    return false;
}

void MainForm::TellJobFileMissing(const std::string& path) {
    AskUser(this, "データファイル：\r" + ShownPath(path) + "\rが見つかりません。", AskOk);
}

std::optional<std::string> MainForm::ChooseSaveFile() {
    const std::optional<std::string> path = ChooseJobFile(true);
    if (path && FileExists(*path) &&
        AskUser(this, ShownPath(Trimmed(*path)) + "\r\rはすでに存在します。\r\r" + KeptOriginalNote(*path) + "上書きしてもよろしいですか？",
                AskYesNo) != AnswerYes)
        return std::nullopt;
    return path;
}

std::string MainForm::KeptOriginalNote(const std::string& path) const {
    std::error_code ec;
    if (damagedFile_.empty() || !std::filesystem::equivalent(PathFromUtf8(path), PathFromUtf8(damagedFile_), ec))
        return {};
    const std::string original = DamagedOriginalPath(path);
    return "壊れていた元のファイルは\r( " + NativeFileNameOf(original).value_or(original) + " )\rとして残します。\r\r";
}

bool MainForm::MayDropChanges(const std::string& question) {
    return job_.JobDirty != 1 || AskUser(this, question, AskYesNo) == AnswerYes;
}

std::string MainForm::OpenQuestion() const {
    return "データは変更されています。\r\r(" + ShownPath(Trimmed(job_.JobPath)) + ")\r\rこのまま保存せず、読込みますか？";
}

// ---------------------------------------------------------------------------
// Reading and writing

bool MainForm::OpenJobFile(const std::string& path, const std::string& dataDir) {
    WaitPointer wait;
    // Read into a copy, so that a damaged file the user declines leaves the
    // job as it was.
    auto read = std::make_unique<Job>(job_);
    read->JobPath = path;
    const JobFileResult r = ReadJob(*read, dataDir);
    wait.Release();
    if (!r.Replaced()) {
        ReportFileFailure(this, FileAction::Read, path, r.problem);
        return false;
    }
    if (r.status == JobFileStatus::Damaged) {
        const std::string question = "このファイルは壊れています。\r\r" + ShownPath(path) + "\r\r" + r.problem +
                                     "\r\r読める部分だけを読込みますか？\r(読込んだデータは変更ありとして扱います)";
        if (AskUser(this, question, AskYesNo) != AnswerYes) return false;
        // The file as it was is kept before its first overwrite.
        damagedFile_ = path;
    }
    job_ = std::move(*read);
    read.reset();
    // A side file of load cases that is not this job's was left out: say so.
    if (r.loadCaseStatus == LoadCaseFileStatus::Mismatch || r.loadCaseStatus == LoadCaseFileStatus::Damaged ||
        r.loadCaseStatus == LoadCaseFileStatus::Unreadable)
        AskUser(this,
                "荷重ケースのファイルを使用できませんでした。荷重ケースなしで読込みます。\r\r" +
                    ShownPath(PathToUtf8(LoadCaseFilePath(path))) + "\r\r理由: " + r.loadCaseProblem,
                AskOk);
    // A job read damaged differs from the file: it must not be taken for the
    // file's content, nor written back over it unasked.
    editor_.StartOver(r.status == JobFileStatus::Damaged);

    AddToHistory(settings_.History, job_.JobPath);
    RefreshRecentFiles();
    WriteSettingsFile();
    SetJobCaption();
    RefreshAfterJobRead();
    return true;
}

bool MainForm::SaveJobFile(const std::string& path, const std::string& dataDir) {
    if (!KeptOriginalNote(path).empty()) {
        const std::string original = DamagedOriginalPath(path);
        const SaveResult kept = KeepCopy(PathFromUtf8(path), PathFromUtf8(original));
        if (!kept.ok()) {
            ReportFileFailure(this, FileAction::Write, original, kept.problem);
            return false;
        }
        damagedFile_.clear();
    }
    const std::string previousPath = job_.JobPath;
    // The input area goes into the current member first, unless it belongs
    // to none (cleared, or a refused new member); then the member list's
    // selection handling shows the current member as it is stored. What the
    // store changed marks the job, so a failed write leaves it marked.
    editor_.DropInputEdits();
    if (!editor_.InputDetached()) {
        (void)StoreInputArea();
        // The member's line shows the name just stored, as after a change.
        if (QListWidgetItem* line = List1->item(job_.CurrentMember - 1)) line->setText(U(job_.Beam(job_.CurrentMember).Name));
    }
    MemberSelected(List1->currentRow());

    WaitPointer wait;
    job_.JobPath = path;
    const JobFileResult r = WriteJob(job_, dataDir);
    wait.Release();
    if (r.status != JobFileStatus::Ok) {
        job_.JobPath = previousPath;
        ReportFileFailure(this, FileAction::Write, path, r.problem);
        return false;
    }
    editor_.MarkSaved();
    AddToHistory(settings_.History, job_.JobPath);
    RefreshRecentFiles();
    WriteSettingsFile();
    return true;
}

void MainForm::WriteSettingsFile() {
    settings_.DataDir = job_.DataDir;
    settings_.JobPath = job_.JobPath;
    const SaveResult saved = WriteSettings(settings_, PathFromUtf8(SettingsPath().toStdString()));
    if (!saved.ok()) ReportFileFailure(this, FileAction::Write, SettingsPath().toStdString(), saved.problem);
}

// ---------------------------------------------------------------------------
// Commands

void MainForm::FileNew() {
    if (!MayDropChanges("現在、入力中のデータは、変更されています。\r\r(" + ShownPath(job_.JobPath) +
                        ")\r\rこのまま、新規データを作成しますか？"))
        return;
    job_.JobPath = NewJobPath;
    SetJobCaption();
    List1->clear();
    job_.CurrentMember = 1;
    // A new job, unchanged, with a history of its own.
    InitInputArea();
    Text7[0]->setFocus();
}

void MainForm::FileOpen() {
    if (!MayDropChanges(OpenQuestion())) return;
    const std::optional<std::string> path = ChooseOpenFile();
    if (!path) return;
    OpenJobFile(*path, FolderOf(*path));
}

void MainForm::OpenStartJob(const std::string& path) {
    // A file manager passes the file it was asked to open: one that is gone
    // by now, or that is no job file, is told as the open command tells it.
    if (!QFileInfo::exists(U(path))) {
        TellJobFileMissing(path);
        return;
    }
    if (AcceptedAsJobFile(path)) OpenJobFile(path, FolderOf(path));
}

void MainForm::FileOpenRecent() {
    auto* entry = qobject_cast<QAction*>(sender());
    if (!entry) return;
    const std::string path = Trimmed(entry->data().toString().toStdString());
    // A file that is gone is told; its entry stays, as the drive or folder
    // may be away only for a while. One that cannot be read: the read tells why.
    if (!QFileInfo::exists(U(path))) {
        TellJobFileMissing(path);
        return;
    }
    if (!MayDropChanges(OpenQuestion())) return;
    OpenJobFile(path, DefaultJobFolder());
}

bool MainForm::InputAreaRefused() {
    if (editor_.InputDetached()) return false;
    const int code = CheckMemberInput(ReadInputArea());
    if (code < 91) return false;
    ShowInputError(this, code);
    return true;
}

void MainForm::FileSave() {
    // The toolbar's button shares the menu command; with no member there is
    // nothing to save.
    if (job_.Info.MemberCount < 1) {
        QApplication::beep();
        return;
    }
    if (InputAreaRefused()) return;
    if (job_.JobPath == NewJobPath) {
        FileSaveAs();
        return;
    }
    if (AskUser(this,
                "入力データを上書き保存します｡\r\r( " + ShownPath(Trimmed(job_.JobPath)) + " )\r\r" + KeptOriginalNote(job_.JobPath) +
                    "よろしいですか？",
                AskYesNo) != AnswerYes)
        return;
    SaveJobFile(job_.JobPath, DefaultJobFolder());
}

void MainForm::FileSaveAs() {
    if (InputAreaRefused()) return;
    const std::optional<std::string> path = ChooseSaveFile();
    if (!path) return;
    if (SaveJobFile(*path, FolderOf(*path))) SetJobCaption();
}

void MainForm::ExitProgram() { close(); }

} // namespace rys
