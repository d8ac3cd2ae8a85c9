// How the program starts as an installed copy: its files in the user's
// folder when the installation folder cannot be written, and the job file
// it is given on its command line, as a double-click on a job passes it.
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/qt/install_folder.h"
#include "app/qt/start_arguments.h"
#include "app/settings_file.h"
#include "base/file_io.h"
#include "base/version.h"
#include "file_bytes.h"
#include "form_driver.h"
#include "materials/default_data_file.h"
#include "materials/species.h"
#include "modal_helper.h"
#include "ui/main/main_form.h"
#include "window_helpers.h"

using namespace rys;

namespace {

std::filesystem::path P(const QString& path) { return PathFromUtf8(path.toStdString()); }

QString UserFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

// Every file under a folder with its bytes: what a run must leave as it was.
QMap<QString, QByteArray> Contents(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, FileBytes(path));
    }
    return files;
}

// The folder made read-only while it lives (its files too), and writable
// again for its removal.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder) : folder_(std::move(folder)) { Set(false); }
    ~ReadOnlyFolder() { Set(true); }

private:
    void Set(bool writable) {
        const auto read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        for (const QString& name : QDir(folder_).entryList(QDir::Files))
            QFile::setPermissions(QDir(folder_).filePath(name), writable ? read | QFile::WriteOwner : read);
        QFile::setPermissions(folder_, read | enter | (writable ? QFile::WriteOwner : QFile::Permissions()));
    }
    QString folder_;
};

} // namespace

class ProgramStartTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readOnlyInstallationKeepsTheUsersChanges();
    void userCopiesThatCannotBeMadeAreTold();
    void jobFileArgument_data();
    void jobFileArgument();
    void startJobOpens();
    void startJobThatCannotBeOpenedIsTold_data();
    void startJobThatCannotBeOpenedIsTold();

private:
    // The main window in `install_`, shown and active. A read-only
    // installation folder is probed for real where the test cannot write it
    // (an ordinary user); where it can all the same (the administrator, or
    // Windows, which lets the attribute pass) it is taken as read-only.
    std::unique_ptr<MainForm> Start();

    std::unique_ptr<StrayModalGuard> guard_;  // nothing may be told unasked
    std::unique_ptr<QTemporaryDir> dir_;
    QString install_;
    std::unique_ptr<Job> job_;
};

void ProgramStartTest::init() {
    guard_ = std::make_unique<StrayModalGuard>();
    dir_ = std::make_unique<QTemporaryDir>();
    install_ = QDir(dir_->filePath("install")).absolutePath();
    QVERIFY(QDir().mkpath(install_));
    job_ = std::make_unique<Job>();
    QSettings(QString::fromUtf8(SettingsOrganisation), QString::fromUtf8(SettingsApplication)).clear();
    QDir(UserFolder()).removeRecursively();
}

void ProgramStartTest::cleanup() {
    const QStringList stray = guard_->stray;
    guard_.reset();
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join("; ")));
}

std::unique_ptr<MainForm> ProgramStartTest::Start() {
    MainFormOptions options;
    options.installFolder = install_;
    options.screenWidth = 1280;
    options.probeWritable = !FolderWritable(install_);
    auto form = std::make_unique<MainForm>(*job_, options);
    form->show();
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get())) qWarning("the main window does not become active");
    return form;
}

// Start, change the defaults, end, start again: nothing is told, the change
// is kept, the installation's own values seed the first start, and the
// installation folder stays as it was.
void ProgramStartTest::readOnlyInstallationKeepsTheUsersChanges() {
    Settings s;
    s.History = {"/data/jobs/前回の物件.Rys"};
    QVERIFY(WriteSettings(s, P(FileIn(install_, files::Settings))).ok());
    DefaultData installed = BuiltInDefaults();
    installed.DefCf = 0.9f;
    QVERIFY(WriteDefaults(installed, P(FileIn(install_, files::DefaultData)), VersionNumber).ok());
    const QMap<QString, QByteArray> installation = Contents(install_);
    ReadOnlyFolder readOnly(install_);

    auto form = Start();
    QCOMPARE(form->Folders().data, UserFolder());
    QCOMPARE(form->DefaultDataPath(), FileIn(UserFolder(), files::DefaultData));
    QVERIFY(form->Folders().jobs != install_ && QFileInfo(form->Folders().jobs).isDir());
    QCOMPARE(job_->Defaults.DefCf, 0.9f);
    QCOMPARE(form->ProgramSettings().History, s.History);
    auto opened = OnNextModal([](QWidget* dialog) {
        Child<QLineEdit>(*dialog, "Text2_2")->setText("75");
        AnswerNextModal("はい");
        Child<QPushButton>(*dialog, "Command1_0")->click();
    });
    Child<QAction>(*form, "MenuOption_Def")->trigger();
    QCOMPARE(*opened, QString("DefalutData"));
    QCOMPARE(job_->Defaults.DefEffZ, 75);
    auto closing = AnswerModalsInTurn({"はい"});
    QVERIFY(form->close());
    QCOMPARE(closing->size(), 1);
    form.reset();

    job_ = std::make_unique<Job>();
    form = Start();
    QCOMPARE(job_->Defaults.DefEffZ, 75);
    QCOMPARE(job_->Defaults.DefCf, 0.9f);
    QCOMPARE(form->ProgramSettings().History, s.History);
    QCOMPARE(ReadVersionValue(), QString::fromUtf8(VersionText));
    QCOMPARE(Contents(install_), installation);
    QTest::qWait(600);  // the guard's time to note a box nobody answered
}

// A user folder that cannot be made (a file stands in its place): each
// installation file that could not be copied there is told with its path
// and reason, as every later write there is, and the program starts on the
// built-in values.
void ProgramStartTest::userCopiesThatCannotBeMadeAreTold() {
    DefaultData installed = BuiltInDefaults();
    QVERIFY(WriteDefaults(installed, P(FileIn(install_, files::DefaultData)), VersionNumber).ok());
    QVERIFY(WriteSpeciesTable(SpeciesNameTable{}, P(FileIn(install_, files::SpeciesTable))).ok());
    const QString blocked = dir_->filePath("blocked");
    QVERIFY(QFile(blocked).open(QIODevice::WriteOnly));

    const ResolvedFolders r = ResolveFolders(install_, false, blocked + "/QUIM-Rys");
    QCOMPARE(r.folders.data, blocked + "/QUIM-Rys");
    QCOMPARE(int(r.failures.size()), 2);
    for (const SeedFailure& f : r.failures) {
        QCOMPARE(int(f.action), int(FileAction::Write));
        QVERIFY(QString::fromStdString(f.path).startsWith(blocked + "/QUIM-Rys/"));
        QVERIFY2(!f.problem.empty(), f.path.c_str());
    }
    // The user's own copy is never replaced by the installation's.
    const QString user = dir_->filePath("user");
    QVERIFY(QDir().mkpath(user));
    DefaultData own = BuiltInDefaults();
    own.DefEffZ = 60;
    QVERIFY(WriteDefaults(own, P(FileIn(user, files::DefaultData)), VersionNumber).ok());
    const QByteArray ownBytes = FileBytes(FileIn(user, files::DefaultData));
    const ResolvedFolders again = ResolveFolders(install_, false, user);
    QVERIFY(again.failures.empty());
    QCOMPARE(FileBytes(FileIn(user, files::DefaultData)), ownBytes);
    QCOMPARE(FileBytes(FileIn(user, files::SpeciesTable)), FileBytes(FileIn(install_, files::SpeciesTable)));
    // A writable installation folder is its own data folder.
    QCOMPARE(ResolveFolders(install_, true, user).folders.data, install_);

    // The window tells them, one box each, before it reads its files.
    QVERIFY(QDir(UserFolder()).removeRecursively() || !QFileInfo::exists(UserFolder()));
    QVERIFY(QDir().mkpath(QFileInfo(UserFolder()).path()));
    QVERIFY(QFile(UserFolder()).open(QIODevice::WriteOnly));
    auto told = AnswerModalsInTurn({"OK", "OK", "OK"});
    ReadOnlyFolder readOnly(install_);
    auto form = Start();
    // The two copies, then the species table the start-up fills.
    QCOMPARE(told->size(), 3);
    QVERIFY(told->at(0).text.contains(files::DefaultData));
    QVERIFY(told->at(1).text.contains(files::SpeciesTable));
    for (const SeenBox& box : *told) {
        QCOMPARE(box.title, QString("確認ﾒｯｾｰｼﾞ"));
        QVERIFY2(box.text.startsWith("次のファイルを保存できませんでした。\n\n" + NativePath(UserFolder() + "/")),
                 qPrintable(box.text));
        QVERIFY2(box.text.contains("\n\n理由: "), qPrintable(box.text));
    }
    QVERIFY(job_->Defaults == BuiltInDefaults());
    form->hide();
    QFile::remove(UserFolder());
}

// A relative job path is taken against the current folder (the folder
// below is made it), as a shell passes it.
void ProgramStartTest::jobFileArgument_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("job");
    QTest::newRow("none") << QStringList{"quimrys"} << QString();
    QTest::newRow("empty") << QStringList{"quimrys", ""} << QString();
    // An absolute path of the platform: "/" here, a drive's root on Windows.
    const QString root = QDir::rootPath();
    QTest::newRow("absolute") << QStringList{"quimrys", root + "jobs/梁 1.Rys"} << QString(root + "jobs/梁 1.Rys");
    QTest::newRow("relative") << QStringList{"quimrys", "jobs/../梁.Rys"} << QString("HERE/梁.Rys");
    QTest::newRow("later ones passed over") << QStringList{"quimrys", root + "a.Rys", root + "b.Rys"} << QString(root + "a.Rys");
}

void ProgramStartTest::jobFileArgument() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, job);
    QVERIFY(QDir::setCurrent(install_));
    QCOMPARE(JobFileArgument(arguments), job.replace("HERE", install_));
}

// The job opens as the open command opens it: shown, its folder the data
// folder of the dialogs, and at the top of the recent files.
void ProgramStartTest::startJobOpens() {
    const QString path = dir_->filePath("梁 検討.Rys");
    QVERIFY(QFile::copy(QStringLiteral(QUIMRYS_EXAMPLES_DIR "/simple_load_types.Rys"), path));
    auto form = Start();
    form->OpenStartJob(path.toStdString());
    QCOMPARE(QString::fromStdString(job_->JobPath), path);
    QCOMPARE(form->windowTitle(), QString::fromUtf8(ProgramTitle) + "   梁 検討.Rys");
    QVERIFY(job_->Info.MemberCount > 0);
    QCOMPARE(Child<QListWidget>(*form, "List1")->count(), int(job_->Info.MemberCount));
    QCOMPARE(job_->JobDirty, 0);
    QCOMPARE(QString::fromStdString(job_->DataDir), dir_->path());
    QCOMPARE(QString::fromStdString(form->ProgramSettings().History.at(0)), path);
}

// A job that is not there, no job file, or damaged (the question answered
// No): told, and the window stays on a new job.
void ProgramStartTest::startJobThatCannotBeOpenedIsTold_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("answer");
    const QByteArray job = FileBytes(QStringLiteral(QUIMRYS_EXAMPLES_DIR "/simple_load_types.Rys"));
    QTest::newRow("missing") << "gone.Rys" << QByteArray() << "が見つかりません。" << "OK";
    QTest::newRow("no job file") << "notes.Rys" << QByteArray("not a job\n") << "のデータではありません。" << "OK";
    QTest::newRow("damaged") << "cut.Rys" << job.left(3000) << "このファイルは壊れています。" << "いいえ";
}

void ProgramStartTest::startJobThatCannotBeOpenedIsTold() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    QFETCH(QString, answer);
    const QString path = dir_->filePath(name);
    if (!bytes.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }
    auto form = Start();
    auto seen = AnswerModalsInTurn({answer});
    form->OpenStartJob(path.toStdString());
    QCOMPARE(seen->size(), 1);
    QVERIFY2(seen->at(0).text.contains(told), qPrintable(seen->at(0).text));
    QVERIFY2(seen->at(0).text.contains(name), qPrintable(seen->at(0).text));
    QCOMPARE(job_->JobPath, std::string(NewJobPath));
    QCOMPARE(int(job_->Info.MemberCount), 0);
    QVERIFY(form->ProgramSettings().History.empty());
}

int main(int argc, char** argv) { return RunWindowTest<ProgramStartTest>(argc, argv, SetUpAsTheProgram); }

#include "program_start_test.moc"
