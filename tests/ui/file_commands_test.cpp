// The job file commands of the main window with real files in a scratch
// folder: new, open, save, save as and the recent files with their
// questions; the settings file and DataDir after each; files that are no job
// files, damaged, gone, or cannot be written (a folder in the way, a
// read-only or full file system). The file dialogs are the test's chooser;
// the message boxes are the real ones, answered.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "file_bytes.h"
#include "app/job_file.h"
#include "app/qt/install_folder.h"
#include "app/settings_file.h"
#include "base/file_io.h"
#include "base/version.h"
#include "form_driver.h"
#include "modal_helper.h"
#include "scripted_chooser.h"
#include "tests/support/save_scratch.h"
#include "ui/main/main_form.h"
#include "window_helpers.h"

using namespace rys;

namespace {

const QString kTitle = QString::fromUtf8(ProgramTitle);
const QString kExamples = QStringLiteral(QUIMRYS_EXAMPLES_DIR);

void Put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString S(const std::string& s) { return QString::fromStdString(s); }

QStringList History(const Settings& s) {
    QStringList l;
    for (const auto& p : s.History) l << S(p);
    return l;
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newAsksOnlyWhenChanged();
    void openThroughTheDialog();
    void openAsksBeforeDroppingChanges();
    void notAJobFileIsRefused();
    void damagedFileOpensOnlyWhenAgreed();
    void firstOverwriteOfADamagedFileKeepsItsOriginal();
    void readOnlyJobIsRefusedBeforeAnythingIsWritten();
    void recentFilesOrderAndTheEleventhDrop();
    void openRecentReadsWithoutDialog();
    void recentFileThatIsGone();
    void recentFileThatCannotBeRead();
    void saveAsWritesAndAsksBeforeOverwriting();
    void saveOverwritesAfterTheQuestion();
    void saveOfANewJobRunsSaveAs();
    void examplesSaveBackByteForByte();
    void failedSaveIsToldAndKeepsTheJobChanged_data();
    void failedSaveIsToldAndKeepsTheJobChanged();
    void saveRefusesAnInputAreaTheCheckRefuses();
    void failedSaveAfterAStoreMarksTheJobChanged();
    void settingsFileThatCannotBeWrittenIsTold();
    void platformDialogIsSetUpAsAsked();
    void jobTypedByHandSurvivesSaveQuitAndReopen();

private:
    void Start();
    void Trigger(const char* action) { Child<QAction>(*form_, action)->trigger(); }
    QAction* Recent(int i) { return Child<QAction>(*form_, QStringLiteral("MenuFile_UsedFile_%1").arg(i).toUtf8()); }
    QStringList RecentCaptions();
    Settings SettingsOnDisk();
    // A copy of an example job at `path`.
    QString Example(const QString& path, const char* name = "simple_uniform.Rys");
    // Opens `path` through the dialog, answering no question.
    void Open(const QString& path);

    std::unique_ptr<QTemporaryDir> dir_;
    QString install_;
    std::unique_ptr<Job> job_;
    std::unique_ptr<MainForm> form_;
    std::unique_ptr<ScriptedChooser> chooser_;  // the file dialogs
};

void FileCommandsTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    install_ = dir_->filePath("install");
    QDir().mkpath(install_);
    job_ = std::make_unique<Job>();
    chooser_ = std::make_unique<ScriptedChooser>();
    Start();
}

void FileCommandsTest::cleanup() {
    form_.reset();
    chooser_.reset();
    job_.reset();
    dir_.reset();
}

void FileCommandsTest::Start() {
    form_.reset();
    MainFormOptions options;
    options.installFolder = install_;
    options.screenWidth = 1280;
    form_ = std::make_unique<MainForm>(*job_, options);
}

QStringList FileCommandsTest::RecentCaptions() {
    QStringList l;
    for (int i = 1; i <= int(MaxHistory); ++i)
        if (Recent(i)->isVisible()) l << Recent(i)->data().toString();
    return l;
}

Settings FileCommandsTest::SettingsOnDisk() {
    Settings s;
    [&] { QVERIFY(ReadSettings(s, PathFromUtf8(form_->SettingsPath().toStdString())).ok()); }();
    return s;
}

QString FileCommandsTest::Example(const QString& path, const char* name) {
    Put(path, FileBytes(QDir(kExamples).filePath(QString::fromUtf8(name))));
    return path;
}

void FileCommandsTest::Open(const QString& path) {
    chooser_->answers = {path};
    Trigger("MenuFile_Read");
    QCOMPARE(S(job_->JobPath), path);
}

// New asks only for a changed job; No keeps everything, Yes empties the job
// and leaves the recent files and the settings file alone.
void FileCommandsTest::newAsksOnlyWhenChanged() {
    const QString a = Example(dir_->filePath("jobs/a.Rys"));
    Open(a);
    QVERIFY(job_->Info.MemberCount > 0);
    const QByteArray settings = FileBytes(form_->SettingsPath());

    job_->JobDirty = 1;
    auto seen = AnswerModalsInTurn({"いいえ"});
    Trigger("MenuFile_New");
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->at(0).title, QString("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE(seen->at(0).text, "現在、入力中のデータは、変更されています。\n\n(" + NativePath(a) + ")\n\nこのまま、新規データを作成しますか？");
    QCOMPARE(seen->at(0).buttons, (QStringList{"はい", "いいえ"}));
    QCOMPARE(S(job_->JobPath), a);
    QVERIFY(job_->Info.MemberCount > 0);

    // The new job starts with the default class, whatever class was
    // picked; the save commands and the member buttons stay as they were.
    job_->Defaults.DefClass = 3;
    Child<QRadioButton>(*form_, "Option1_0")->setChecked(true);
    QVERIFY(Child<QAction>(*form_, "MenuFile_OverWrite")->isEnabled());
    seen = AnswerModalsInTurn({"はい"});
    Trigger("MenuFile_New");
    QCOMPARE(seen->size(), 1);
    QVERIFY(Child<QRadioButton>(*form_, "Option1_3")->isChecked());
    QCOMPARE(job_->CurrentClass, 3);
    for (const char* action : {"MenuFile_OverWrite", "MenuFile_SaveAs"})
        QVERIFY2(Child<QAction>(*form_, action)->isEnabled(), action);
    for (const char* button : {"Command2_0", "Command2_1", "Command4_1"})
        QVERIFY2(Child<QWidget>(*form_, button)->isEnabled(), button);
    QCOMPARE(S(job_->JobPath), QString("新規データ"));
    QCOMPARE(int(job_->Info.MemberCount), 0);
    QCOMPARE(job_->CurrentMember, 1);
    QCOMPARE(job_->JobDirty, 0);
    QCOMPARE(form_->windowTitle(), kTitle + "   新規データ");
    QCOMPARE(RecentCaptions(), QStringList{a});
    QCOMPARE(FileBytes(form_->SettingsPath()), settings);

    // Unchanged: no question.
    Trigger("MenuFile_New");
    QCOMPARE(S(job_->JobPath), QString("新規データ"));
}

// The dialog starts at "新規データ" in the installation folder; the job is
// read, DataDir is the chosen folder, the caption names the file, the file
// heads the recent files, and the settings file holds it all.
void FileCommandsTest::openThroughTheDialog() {
    const QString a = Example(dir_->filePath("jobs/梁 a.Rys"));
    QVERIFY(job_->DataDir.empty());
    Open(a);

    QCOMPARE(chooser_->asked.size(), 1);
    QVERIFY(!chooser_->asked[0].save);
    const FileRequest& d = chooser_->asked[0].request;
    QCOMPARE(d.title, QString("『 QUIM-Rys ﾃﾞｰﾀ読込み 』"));
    QCOMPARE(d.folder, install_);
    QCOMPARE(d.proposedName, QString("新規データ"));
    QCOMPARE(d.defaultSuffix, QString("Rys"));
#ifdef _WIN32
    QCOMPARE(d.filter, QString("QUIM-Rys ﾃﾞｰﾀﾌｧｲﾙ(*.Rys);;すべてのﾌｧｲﾙ(*.*)"));
#else
    QCOMPARE(d.filter, QString("QUIM-Rys ﾃﾞｰﾀﾌｧｲﾙ(*.Rys *.rys);;すべてのﾌｧｲﾙ(*.*)"));
#endif

    auto expected = std::make_unique<Job>();
    expected->JobPath = a.toStdString();
    QVERIFY(ReadJob(*expected, "").status == JobFileStatus::Ok);
    QCOMPARE(job_->Info.MemberCount, expected->Info.MemberCount);
    QVERIFY(job_->Beams == expected->Beams);
    QCOMPARE(S(job_->DataDir), dir_->filePath("jobs"));
    QCOMPARE(job_->JobDirty, 0);
    QCOMPARE(job_->InputDirty, 0);
    QCOMPARE(job_->CurrentMember, 1);
    QCOMPARE(form_->windowTitle(), kTitle + "   梁 a.Rys");
    // The window shows the job: its members listed, member 1 in the input
    // area with its load rows, the save commands on.
    QStringList names;
    for (int n = 1; n <= job_->Info.MemberCount; ++n) names << S(job_->Beam(n).Name);
    QCOMPARE(Lines(Child<QListWidget>(*form_, "List1")), names);
    QCOMPARE(Child<QListWidget>(*form_, "List1")->currentRow(), 0);
    QCOMPARE(Child<QLineEdit>(*form_, "Text7_0")->text(), names[0]);
    QCOMPARE(Child<QListWidget>(*form_, "List2")->count(), int(job_->Beam(1).LoadCount));
    QVERIFY(Child<QAction>(*form_, "MenuFile_OverWrite")->isEnabled());
    QVERIFY(Child<QAction>(*form_, "MenuJob_Go")->isEnabled());
    QCOMPARE(RecentCaptions(), QStringList{a});
    QVERIFY(Recent(0)->isVisible());

    const Settings s = SettingsOnDisk();
    QCOMPARE(S(s.DataDir), dir_->filePath("jobs"));
    QCOMPARE(S(s.JobPath), a);
    QCOMPARE(History(s), QStringList{a});

    // The next dialog starts at the job's own name in its folder.
    chooser_->answers = {""};
    Trigger("MenuFile_Read");
    QCOMPARE(chooser_->asked.last().request.folder, dir_->filePath("jobs"));
    QCOMPARE(chooser_->asked.last().request.proposedName, QString("梁 a.Rys"));
    QCOMPARE(S(job_->JobPath), a);
}

void FileCommandsTest::openAsksBeforeDroppingChanges() {
    const QString a = Example(dir_->filePath("a.Rys"));
    const QString b = Example(dir_->filePath("b.Rys"), "simple_load_types.Rys");
    Open(a);
    job_->JobDirty = 1;
    const std::string name = job_->Beam(1).Name;

    chooser_->answers = {b};
    auto seen = AnswerModalsInTurn({"いいえ"});
    Trigger("MenuFile_Read");
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->at(0).text, "データは変更されています。\n\n(" + NativePath(a) + ")\n\nこのまま保存せず、読込みますか？");
    QCOMPARE(chooser_->asked.size(), 1);  // no dialog after No
    QCOMPARE(S(job_->JobPath), a);
    QCOMPARE(job_->JobDirty, 1);

    seen = AnswerModalsInTurn({"はい"});
    Trigger("MenuFile_Read");
    QCOMPARE(seen->size(), 1);
    QCOMPARE(S(job_->JobPath), b);
    QCOMPARE(job_->JobDirty, 0);
    QVERIFY(job_->Beam(1).Name != name);
}

// A file without the product tag is refused with its name only; the job,
// its path, DataDir and the recent files stay as they were.
void FileCommandsTest::notAJobFileIsRefused() {
    const QString a = Example(dir_->filePath("a.Rys"));
    Open(a);
    job_->JobDirty = 1;
    auto before = std::make_unique<Job>(*job_);
    const QString other = dir_->filePath("other/memo.Rys");
    Put(other, "QUIM-Rxs is not the tag of this file");

    chooser_->answers = {other};
    auto seen = AnswerModalsInTurn({"はい", "OK"});
    Trigger("MenuFile_Read");
    QCOMPARE(seen->size(), 2);
    QCOMPARE(seen->at(1).title, QString("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE(seen->at(1).text, "このファイルは、[ " + kTitle + " ] のデータではありません。\n\nFile Name: memo.Rys");
    QCOMPARE(seen->at(1).buttons, QStringList{"OK"});
    QVERIFY(job_->Beams == before->Beams);
    QCOMPARE(job_->Header.ProductTag, before->Header.ProductTag);
    QCOMPARE(job_->JobPath, before->JobPath);
    QCOMPARE(job_->DataDir, before->DataDir);
    QCOMPARE(job_->JobDirty, 1);
    QCOMPARE(RecentCaptions(), QStringList{a});
    QCOMPARE(form_->windowTitle(), kTitle + "   a.Rys");
}

// A job file cut short is read only after a question that says what is
// wrong; No keeps the job, Yes reads what is there and marks it changed.
void FileCommandsTest::damagedFileOpensOnlyWhenAgreed() {
    const QString a = Example(dir_->filePath("a.Rys"));
    Open(a);
    auto before = std::make_unique<Job>(*job_);
    const QString cut = dir_->filePath("cut.Rys");
    Put(cut, FileBytes(QDir(kExamples).filePath("simple_load_types.Rys")).left(3000));

    chooser_->answers = {cut};
    auto seen = AnswerModalsInTurn({"いいえ"});
    Trigger("MenuFile_Read");
    QCOMPARE(seen->size(), 1);
    QVERIFY(seen->at(0).text.contains(NativePath(cut)));
    QVERIFY(seen->at(0).text.contains("途中で終わっています"));
    QCOMPARE(seen->at(0).buttons, (QStringList{"はい", "いいえ"}));
    QVERIFY(job_->Beams == before->Beams);
    QCOMPARE(job_->JobPath, before->JobPath);
    QCOMPARE(RecentCaptions(), QStringList{a});

    chooser_->answers = {cut};
    seen = AnswerModalsInTurn({"はい"});
    Trigger("MenuFile_Read");
    QCOMPARE(seen->size(), 1);
    QCOMPARE(S(job_->JobPath), cut);
    QCOMPARE(job_->JobDirty, 1);
    QVERIFY(job_->Beams != before->Beams);
    QCOMPARE(RecentCaptions(), (QStringList{cut, a}));
}

// The first overwrite of a file that was read damaged keeps the file as it
// was beside it, named in the question; the part that could not be read is
// not lost. Later overwrites keep nothing more; Save As onto the file (when
// it was read damaged again) keeps the next numbered copy.
void FileCommandsTest::firstOverwriteOfADamagedFileKeepsItsOriginal() {
    const QString cut = dir_->filePath("cut.Rys");
    const QByteArray damaged = FileBytes(QDir(kExamples).filePath("simple_load_types.Rys")).left(3000);
    Put(cut, damaged);
    chooser_->answers = {cut};
    auto seen = AnswerModalsInTurn({"はい"});
    Trigger("MenuFile_Read");
    QCOMPARE(seen->size(), 1);

    const QString original = dir_->filePath("cut_原本.Rys");
    seen = AnswerModalsInTurn({"はい"});
    Trigger("MenuFile_OverWrite");
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->at(0).text, "入力データを上書き保存します｡\n\n( " + NativePath(cut) +
                                   " )\n\n壊れていた元のファイルは\n( cut_原本.Rys )\nとして残します。\n\nよろしいですか？");
    QCOMPARE(FileBytes(original), damaged);
    QVERIFY(FileBytes(cut) != damaged);
    QCOMPARE(job_->JobDirty, 0);
    auto back = std::make_unique<Job>();
    back->JobPath = cut.toStdString();
    QCOMPARE(ReadJob(*back, "").status, JobFileStatus::Ok);

    job_->JobDirty = 1;
    seen = AnswerModalsInTurn({"はい"});
    Trigger("MenuFile_OverWrite");
    QCOMPARE(seen->at(0).text, "入力データを上書き保存します｡\n\n( " + NativePath(cut) + " )\n\nよろしいですか？");
    QCOMPARE(FileBytes(original), damaged);
    QCOMPARE(QDir(dir_->path()).entryList({"cut*"}), (QStringList{"cut.Rys", "cut_原本.Rys"}));

    // Damaged again, then saved over through Save As.
    Put(cut, damaged);
    chooser_->answers = {cut};
    seen = AnswerModalsInTurn({"はい"});
    Trigger("MenuFile_Read");
    chooser_->answers = {cut};
    seen = AnswerModalsInTurn({"はい"});
    Trigger("MenuFile_SaveAs");
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->at(0).text,
             NativePath(cut) + "\n\nはすでに存在します。\n\n壊れていた元のファイルは\n( cut_原本(2).Rys )\nとして残します。\n\n上書きしてもよろしいですか？");
    QCOMPARE(FileBytes(dir_->filePath("cut_原本(2).Rys")), damaged);
    QCOMPARE(FileBytes(original), damaged);
}

// A job file marked read-only is told as such when it is saved over, and
// stays as it was, read-only; the job stays changed.
void FileCommandsTest::readOnlyJobIsRefusedBeforeAnythingIsWritten() {
    const QString a = Example(dir_->filePath("a.Rys"));
    Open(a);
    const QByteArray before = FileBytes(a);
    QVERIFY(QFile::setPermissions(a, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    job_->JobDirty = 1;
    auto seen = AnswerModalsInTurn({"はい", "OK"});
    Trigger("MenuFile_OverWrite");
    QTRY_COMPARE(seen->size(), 2);
    QCOMPARE(seen->at(1).text, "次のファイルを保存できませんでした。\n\n" + NativePath(a) +
                                   "\n\n理由: 書き込みが許可されていないファイルです（アクセスが拒否されました）");
    QCOMPARE(FileBytes(a), before);
    QCOMPARE(QFile::permissions(a) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions{});
    QCOMPARE(job_->JobDirty, 1);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.Rys"}));
}

// Opening moves a listed job to the top without a second entry; the
// eleventh job drops the oldest.
void FileCommandsTest::recentFilesOrderAndTheEleventhDrop() {
    QVERIFY(!Recent(0)->isVisible());
    QStringList paths;
    for (int i = 1; i <= 11; ++i) paths << Example(dir_->filePath(QStringLiteral("jobs/job%1.Rys").arg(i)));
    for (int i = 0; i < 10; ++i) Open(paths[i]);
    QStringList expected;
    for (int i = 9; i >= 0; --i) expected << paths[i];
    QCOMPARE(RecentCaptions(), expected);

    Open(paths[3]);
    expected.removeAll(paths[3]);
    expected.prepend(paths[3]);
    QCOMPARE(RecentCaptions(), expected);

    Open(paths[10]);
    expected.prepend(paths[10]);
    QCOMPARE(expected.takeLast(), paths[0]);
    QCOMPARE(RecentCaptions(), expected);
    QCOMPARE(History(SettingsOnDisk()), expected);
    QCOMPARE(Recent(1)->text(), NativePath(paths[10]));  // the stored path, shown natively
}

// A recent file is read without a dialog; DataDir becomes the installation
// folder, and the entry moves to the top.
void FileCommandsTest::openRecentReadsWithoutDialog() {
    const QString a = Example(dir_->filePath("jobs/a.Rys"));
    const QString b = Example(dir_->filePath("jobs/b.Rys"), "cantilever_load_types.Rys");
    Open(a);
    Open(b);
    QCOMPARE(RecentCaptions(), (QStringList{b, a}));
    const int dialogs = chooser_->asked.size();

    Recent(2)->trigger();
    QCOMPARE(chooser_->asked.size(), dialogs);
    QCOMPARE(S(job_->JobPath), a);
    QCOMPARE(S(job_->DataDir), install_);
    QCOMPARE(RecentCaptions(), (QStringList{a, b}));
    QCOMPARE(form_->windowTitle(), kTitle + "   a.Rys");
    QCOMPARE(S(SettingsOnDisk().DataDir), install_);

    // With the job changed, the same question as Open.
    job_->JobDirty = 1;
    auto seen = AnswerModalsInTurn({"いいえ"});
    Recent(2)->trigger();
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->at(0).text, "データは変更されています。\n\n(" + NativePath(a) + ")\n\nこのまま保存せず、読込みますか？");
    QCOMPARE(S(job_->JobPath), a);
}

// A recent file that is gone is told and stays on the list (its drive may be
// away only for a while), also in the settings file; the job stays. Once it
// is back, the entry opens it.
void FileCommandsTest::recentFileThatIsGone() {
    const QString a = Example(dir_->filePath("a.Rys"));
    const QString b = Example(dir_->filePath("b.Rys"));
    Open(a);
    Open(b);
    const QByteArray bytes = FileBytes(a);
    QVERIFY(QFile::rename(a, a + ".away"));
    const QByteArray settings = FileBytes(form_->SettingsPath());

    auto seen = AnswerModalsInTurn({"OK"});
    Recent(2)->trigger();
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->at(0).text, "データファイル：\n" + NativePath(a) + "\nが見つかりません。");
    QCOMPARE(S(job_->JobPath), b);
    QCOMPARE(RecentCaptions(), (QStringList{b, a}));
    QCOMPARE(FileBytes(form_->SettingsPath()), settings);

    QVERIFY(QFile::rename(a + ".away", a));
    Recent(2)->trigger();
    QCOMPARE(S(job_->JobPath), a);
    QCOMPARE(RecentCaptions(), (QStringList{a, b}));
    QCOMPARE(FileBytes(a), bytes);
}

// A recent path that is there but is no job file (here a folder, and a file
// without the tag) is told with the path and the reason and stays listed.
void FileCommandsTest::recentFileThatCannotBeRead() {
    const QString a = Example(dir_->filePath("a.Rys"));
    const QString b = Example(dir_->filePath("b.Rys"));
    Open(a);
    Open(b);
    QVERIFY(QFile::remove(a));
    QVERIFY(QDir().mkpath(a));
    Put(b, "no job");
    Open(Example(dir_->filePath("c.Rys"), "sections_and_options.Rys"));
    auto before = std::make_unique<Job>(*job_);

    for (int entry : {3, 2}) {
        const QString path = Recent(entry)->data().toString();
        auto seen = AnswerModalsInTurn({"OK"});
        Recent(entry)->trigger();
        QCOMPARE(seen->size(), 1);
        QVERIFY2(seen->at(0).text.startsWith("次のファイルを読み込めませんでした。\n\n" + NativePath(path) + "\n\n理由: "),
                 qPrintable(seen->at(0).text));
        QCOMPARE(job_->JobPath, before->JobPath);
        QVERIFY(job_->Beams == before->Beams);
    }
    QCOMPARE(RecentCaptions().size(), 3);
}

// Save As: the dialog starts at the job's name in DataDir; the file is
// written, JobPath, DataDir and the caption follow it; an existing file is
// overwritten only after Yes.
void FileCommandsTest::saveAsWritesAndAsksBeforeOverwriting() {
    const QString a = Example(dir_->filePath("jobs/a.Rys"));
    Open(a);
    job_->JobDirty = 1;
    const QString b = dir_->filePath("out/b.Rys");
    QDir().mkpath(dir_->filePath("out"));

    chooser_->answers = {b};
    Trigger("MenuFile_SaveAs");
    QVERIFY(chooser_->asked.last().save);
    const FileRequest& d = chooser_->asked.last().request;
    QCOMPARE(d.title, QString("『 QUIM-Rys ﾃﾞｰﾀ保存 』"));
    QCOMPARE(d.folder, dir_->filePath("jobs"));
    QCOMPARE(d.proposedName, QString("a.Rys"));
    QCOMPARE(d.defaultSuffix, QString("Rys"));
    QCOMPARE(d.filter, chooser_->asked.first().request.filter);
    QCOMPARE(FileBytes(b), FileBytes(a));
    QCOMPARE(S(job_->JobPath), b);
    QCOMPARE(S(job_->DataDir), dir_->filePath("out"));
    QCOMPARE(job_->JobDirty, 0);
    QCOMPARE(form_->windowTitle(), kTitle + "   b.Rys");
    QCOMPARE(RecentCaptions(), (QStringList{b, a}));
    // Settings: the three sections, DataDir, JobPath, the count and the two
    // paths, newest first.
    const QList<QByteArray> lines = FileBytes(form_->SettingsPath()).split('\n');
    QCOMPARE(lines.size(), 6 + 2 + 1);  // the last line's CR LF leaves an empty piece
    QCOMPARE(lines[5], QByteArray("2\r"));
    const Settings s = SettingsOnDisk();
    QCOMPARE(S(s.JobPath), b);
    QCOMPARE(History(s), (QStringList{b, a}));

    // Onto an existing file: No leaves JobPath, JobDirty and the file.
    const QString c = Example(dir_->filePath("out/c.Rys"), "cantilever_load_types.Rys");
    const QByteArray cBytes = FileBytes(c);
    job_->JobDirty = 1;
    chooser_->answers = {c};
    auto seen = AnswerModalsInTurn({"いいえ"});
    Trigger("MenuFile_SaveAs");
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->at(0).text, NativePath(c) + "\n\nはすでに存在します。\n\n上書きしてもよろしいですか？");
    QCOMPARE(seen->at(0).buttons, (QStringList{"はい", "いいえ"}));
    QCOMPARE(S(job_->JobPath), b);
    QCOMPARE(job_->JobDirty, 1);
    QCOMPARE(FileBytes(c), cBytes);

    chooser_->answers = {c};
    seen = AnswerModalsInTurn({"はい"});
    Trigger("MenuFile_SaveAs");
    QCOMPARE(seen->size(), 1);
    QCOMPARE(FileBytes(c), FileBytes(a));
    QCOMPARE(S(job_->JobPath), c);
    QCOMPARE(job_->JobDirty, 0);

    // Cancelling the dialog changes nothing.
    job_->JobDirty = 1;
    chooser_->answers = {""};
    Trigger("MenuFile_SaveAs");
    QCOMPARE(S(job_->JobPath), c);
    QCOMPARE(job_->JobDirty, 1);
}

// Save asks, then writes to JobPath; DataDir becomes the installation
// folder (no dialog was shown).
void FileCommandsTest::saveOverwritesAfterTheQuestion() {
    const QString a = Example(dir_->filePath("jobs/a.Rys"));
    Open(a);
    job_->Info.ReportTitle = "変更した表題";
    job_->JobDirty = 1;
    const QByteArray original = FileBytes(a);

    auto seen = AnswerModalsInTurn({"いいえ"});
    Trigger("MenuFile_OverWrite");
    QCOMPARE(seen->size(), 1);
    QCOMPARE(seen->at(0).text, "入力データを上書き保存します｡\n\n( " + NativePath(a) + " )\n\nよろしいですか？");
    QCOMPARE(FileBytes(a), original);
    QCOMPARE(job_->JobDirty, 1);

    // The input area goes with the save: a new name is stored, and the
    // member list shows it.
    Child<QLineEdit>(*form_, "Text7_0")->setText("大梁 改");
    seen = AnswerModalsInTurn({"はい"});
    Trigger("MenuFile_OverWrite");
    QCOMPARE(seen->size(), 1);
    QVERIFY(FileBytes(a) != original);
    auto back = std::make_unique<Job>();
    back->JobPath = a.toStdString();
    QVERIFY(ReadJob(*back, "").status == JobFileStatus::Ok);
    QCOMPARE(S(back->Info.ReportTitle), QString("変更した表題"));
    QCOMPARE(S(back->Beam(1).Name), QString("大梁 改"));
    QCOMPARE(Child<QListWidget>(*form_, "List1")->item(0)->text(), QString("大梁 改"));
    QCOMPARE(job_->JobDirty, 0);
    QCOMPARE(S(job_->DataDir), install_);
    QCOMPARE(S(SettingsOnDisk().DataDir), install_);
}

// A job never saved goes to the save dialog, which starts at "新規データ";
// with DataDir empty, in the installation folder.
void FileCommandsTest::saveOfANewJobRunsSaveAs() {
    const QString a = Example(dir_->filePath("jobs/a.Rys"));
    Open(a);
    // A job with members whose path was forgotten, as one typed in by hand.
    job_->JobPath = NewJobPath;
    job_->DataDir.clear();
    job_->JobDirty = 1;
    const QString b = dir_->filePath("jobs/new.Rys");
    chooser_->answers = {b};
    Trigger("MenuFile_OverWrite");
    QVERIFY(chooser_->asked.last().save);
    QCOMPARE(chooser_->asked.last().request.folder, install_);
    QCOMPARE(chooser_->asked.last().request.proposedName, QString("新規データ"));
    QCOMPARE(FileBytes(b), FileBytes(a));
    QCOMPARE(S(job_->JobPath), b);
    QCOMPARE(form_->windowTitle(), kTitle + "   new.Rys");
}

// Every example opened and saved under another name gives the same bytes.
void FileCommandsTest::examplesSaveBackByteForByte() {
    const QStringList examples = QDir(kExamples).entryList({"*.Rys"}, QDir::Files);
    QVERIFY(examples.size() >= 4);
    for (const QString& name : examples) {
        const QString original = QDir(kExamples).filePath(name);
        Open(original);
        const QString copy = dir_->filePath("saved/" + name);
        QDir().mkpath(dir_->filePath("saved"));
        chooser_->answers = {copy};
        Trigger("MenuFile_SaveAs");
        QCOMPARE(S(job_->JobPath), copy);
        QVERIFY2(FileBytes(copy) == FileBytes(original), qPrintable(name));
    }
}

// A save that fails is told with the path and the reason; the job stays
// changed, JobPath, the caption and the recent files stay as they were.
void FileCommandsTest::failedSaveIsToldAndKeepsTheJobChanged_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("folder in the way") << "folder";
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("full file system") << "full";
}

void FileCommandsTest::failedSaveIsToldAndKeepsTheJobChanged() {
    QFETCH(QString, how);
    const QString a = Example(dir_->filePath("a.Rys"));
    Open(a);
    job_->JobDirty = 1;
    save_testing::Scratch scratch;
    QString target = QString::fromStdString(PathToUtf8(scratch.path())) + "/b.Rys";
    if (how == "folder") {
        QVERIFY(QDir().mkpath(target));
    } else if (how == "read-only") {
        // Root ignores permission bits: a read-only file system of its own.
        if (save_testing::IsRoot() && !scratch.MountTmpfs(1 << 20)) QSKIP("cannot mount a tmpfs here");
        if (!scratch.MakeReadOnly()) QSKIP("cannot make a read-only folder here");
    } else {
        if (!scratch.MountTmpfs(16 * 1024)) QSKIP("a small file system needs root");
        Put(QString::fromStdString(PathToUtf8(scratch.path())) + "/filler", QByteArray(12 * 1024, 'x'));
    }

    for (const char* command : {"MenuFile_SaveAs", "MenuFile_OverWrite"}) {
        if (QString(command) == "MenuFile_OverWrite") {
            // Save to a path that fails: a job whose file is now in the way.
            job_->JobPath = target.toStdString();
        }
        chooser_->answers = {target};
        auto seen = AnswerModalsInTurn(QString(command) == "MenuFile_OverWrite" ? QStringList{"はい", "OK"}
                                                                                : QStringList{"OK"});
        Trigger(command);
        QTRY_COMPARE_WITH_TIMEOUT(seen->size(), QString(command) == "MenuFile_OverWrite" ? 2 : 1, 6000);
        const SeenBox& box = seen->last();
        QCOMPARE(box.title, QString("確認ﾒｯｾｰｼﾞ"));
        QVERIFY2(box.text.startsWith("次のファイルを保存できませんでした。\n\n" + NativePath(target) + "\n\n理由: "),
                 qPrintable(box.text));
        QCOMPARE(job_->JobDirty, 1);
        QCOMPARE(RecentCaptions(), QStringList{a});
        QCOMPARE(History(SettingsOnDisk()), QStringList{a});
        if (QString(command) == "MenuFile_SaveAs") {
            QCOMPARE(S(job_->JobPath), a);
            QCOMPARE(form_->windowTitle(), kTitle + "   a.Rys");
            QCOMPARE(S(job_->DataDir), QFileInfo(a).absolutePath());
        } else {
            QCOMPARE(S(job_->JobPath), target);
        }
    }
    QVERIFY(!QFileInfo(target).isFile());
}

// The settings file that cannot be written is told after the job was read.
// A member field the member check refuses stops the save before its
// question or dialog, with the check's message: no record takes the value
// and no file is written with it.
void FileCommandsTest::saveRefusesAnInputAreaTheCheckRefuses() {
    const QString a = Example(dir_->filePath("a.Rys"));
    Open(a);
    const QByteArray original = FileBytes(a);
    const BeamFactors stored = job_->Factor(1);
    Child<QLineEdit>(*form_, "Text13")->setText("0");  // Fsys: marks the change, is not checked on leaving
    QCOMPARE(job_->JobDirty, 1);
    for (const char* command : {"MenuFile_OverWrite", "MenuFile_SaveAs"}) {
        chooser_->answers = {dir_->filePath("b.Rys")};
        chooser_->asked.clear();
        auto seen = AnswerModalsInTurn({"OK"});
        Trigger(command);
        QCOMPARE(seen->size(), 1);
        QCOMPARE(seen->at(0).text, QString("割増し係数 Fsys に誤りがあります。"));
        QVERIFY(chooser_->asked.isEmpty());
        QVERIFY(job_->Factor(1) == stored);
        QCOMPARE(job_->JobDirty, 1);
        QCOMPARE(FileBytes(a), original);
        QVERIFY(!QFileInfo::exists(dir_->filePath("b.Rys")));
    }
}

// A save that stored the input area into the member and then failed leaves
// the job marked changed, also when it was not before: the box "この梁は計算
// しない" marks nothing, yet the store took it.
void FileCommandsTest::failedSaveAfterAStoreMarksTheJobChanged() {
    const QString a = Example(dir_->filePath("a.Rys"));
    Open(a);
    QCOMPARE(job_->JobDirty, 0);
    Child<QCheckBox>(*form_, "Check1_0")->setChecked(true);
    QCOMPARE(job_->JobDirty, 0);
    const QString target = dir_->filePath("no such folder/b.Rys");
    chooser_->answers = {target};
    auto seen = AnswerModalsInTurn({"OK"});
    Trigger("MenuFile_SaveAs");
    QCOMPARE(seen->size(), 1);
    QVERIFY(seen->at(0).text.contains(NativePath(target)));
    QCOMPARE(int(job_->Beam(1).NoCalc), 1);
    QCOMPARE(job_->JobDirty, 1);
    QCOMPARE(S(job_->JobPath), a);
}

void FileCommandsTest::settingsFileThatCannotBeWrittenIsTold() {
    QVERIFY(QDir().mkpath(form_->SettingsPath()));
    const QString a = Example(dir_->filePath("a.Rys"));
    chooser_->answers = {a};
    auto seen = AnswerModalsInTurn({"OK"});
    Trigger("MenuFile_Read");
    QCOMPARE(seen->size(), 1);
    QVERIFY2(seen->at(0).text.startsWith("次のファイルを保存できませんでした。\n\n" + NativePath(form_->SettingsPath())),
             qPrintable(seen->at(0).text));
    QCOMPARE(S(job_->JobPath), a);
}

// The platform's dialog shows the title, folder, file name, filters and
// default extension the command asks for; the save dialog leaves the
// overwrite question to the command; a name typed without extension gets
// ".Rys".
void FileCommandsTest::platformDialogIsSetUpAsAsked() {
    const QString jobs = dir_->filePath("jobs");
    const QString a = Example(jobs + "/a.Rys");
    Open(a);
    chooser_->answers = {""};
    Trigger("MenuFile_SaveAs");
    const FileRequest request = chooser_->asked.last().request;
    chooser_.reset();  // the platform's dialog from here on

    for (bool save : {false, true}) {
        QString title, folder, file, suffix;
        QStringList filters;
        bool asksOverwrite = true, saving = !save;
        QTimer::singleShot(50, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            title = d->windowTitle();
            folder = d->directory().absolutePath();
            file = d->selectedFiles().value(0);
            suffix = d->defaultSuffix();
            filters = d->nameFilters();
            saving = d->acceptMode() == QFileDialog::AcceptSave;
            asksOverwrite = !d->testOption(QFileDialog::DontConfirmOverwrite);
            if (save) {
                // Typed as a new name: a file the dialog's list selected meanwhile (it
                // fills its list in the background, later on a loaded machine) would
                // otherwise be the one chosen.
                for (auto* view : d->findChildren<QAbstractItemView*>()) view->clearSelection();
                auto* name = d->findChild<QLineEdit*>("fileNameEdit");
                if (name) name->setText("b");
                static_cast<QDialog*>(d)->accept();  // as the "Save" button does
            } else {
                d->reject();
            }
        });
        const std::optional<QString> chosen = save ? CurrentFileChooser().ChooseSaveFile(form_.get(), request)
                                                   : CurrentFileChooser().ChooseOpenFile(form_.get(), request);
        QCOMPARE(title, request.title);
        QCOMPARE(folder, jobs);
        QCOMPARE(file, a);
        QCOMPARE(suffix, QString("Rys"));
        QCOMPARE(filters.join(";;"), request.filter);
        QCOMPARE(saving, save);
        if (save) {
            QVERIFY(!asksOverwrite);
            QCOMPARE(chosen.value_or(QString()), jobs + "/b.Rys");
        } else {
            QVERIFY(!chosen);
        }
    }
}

// Two members typed in by keyboard and mouse, saved, the window closed; a
// new window on the same installation opens the job from the recent files
// and holds and shows exactly what was typed.
void FileCommandsTest::jobTypedByHandSurvivesSaveQuitAndReopen() {
    form_.reset();  // this test drives a window of its own, shown and active
    auto typed = std::make_unique<FormUnderTest>();
    FormUnderTest& f = *typed;
    // Each member into a cleared input area, then added.
    auto typeMember = [&f](const QString& name, const QString& span, int loadType, const QStringList& load) {
        Click(f.operator()<QPushButton>("Command4_2"));
        Enter(f("Text7_0"), name);
        Enter(f("Text7_1"), span);
        Enter(f("Combo1_1"), "105");
        Enter(f("Combo1_0"), "240");
        Click(f.operator()<QRadioButton>(QStringLiteral("Option2_%1").arg(loadType - 1).toUtf8()));
        for (int i = 0; i < load.size(); ++i) Enter(f(QStringLiteral("Text%1_%2").arg(loadType).arg(i).toUtf8()), load[i]);
        Click(f.operator()<QPushButton>("Command5_0"));
        Click(f.operator()<QPushButton>("Command4_0"));
    };
    typeMember("G1 大梁", "3.64", 4, {"2500", "0", "3.64", "1.82"});
    typeMember("B2", "2.73", 1, {"1200", "1.2"});
    Job& job = *f.job;
    QCOMPARE(int(job.Info.MemberCount), 2);
    QCOMPARE(job.Beam(1).Name, std::string("G1 大梁"));
    QCOMPARE(job.Beam(1).Span, 3.64f);
    QCOMPARE(job.Beam(1).LoadValue[0], 2.5f);
    QCOMPARE(job.Beam(1).LoadHeight[0], 1.82f);
    QCOMPARE(job.Beam(2).LoadCount, int16_t(1));
    QCOMPARE(job.Beam(2).LoadLen[0][0], 1.2f);

    const QString path = dir_->filePath("typed/手入力.Rys");
    QDir().mkpath(dir_->filePath("typed"));
    chooser_->answers = {path};
    f.form->findChild<QAction*>("MenuFile_SaveAs")->trigger();
    QCOMPARE(S(job.JobPath), path);
    QCOMPARE(job.JobDirty, 0);
    auto seen = AnswerModalsInTurn({"はい"});
    QVERIFY(f.form->close());
    QCOMPARE(seen->size(), 1);

    auto again = std::make_unique<Job>();
    MainForm reopened(*again, MainFormOptions{f.dir.path(), 1280});
    QCOMPARE(Child<QAction>(reopened, "MenuFile_UsedFile_1")->data().toString(), path);
    Child<QAction>(reopened, "MenuFile_UsedFile_1")->trigger();
    QCOMPARE(S(again->JobPath), path);
    QVERIFY(again->Info == job.Info);
    QVERIFY(again->Beams == job.Beams);
    QVERIFY(again->Factors == job.Factors);
    QCOMPARE(Lines(Child<QListWidget>(reopened, "List1")), (QStringList{"G1 大梁", "B2"}));
    QCOMPARE(Child<QLineEdit>(reopened, "Text7_1")->text(), QString("3.64"));
    QCOMPARE(Child<QListWidget>(reopened, "List2")->count(), 1);
    QVERIFY(typed->guard.stray.isEmpty());
}

QUIMRYS_WINDOW_TEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
