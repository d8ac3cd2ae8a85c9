#include "ui/main/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QComboBox>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>

#include "app/qt/file_messages.h"
#include "app/qt/message_box.h"
#include "app/qt/shown_path.h"
#include "app/qt/window_look.h"
#include "base/file_io.h"
#include "base/paths.h"
#include "base/version.h"
#include "materials/default_data_file.h"
#include "materials/species.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

// ---------------------------------------------------------------------------
// Construction and start-up

MainForm::MainForm(Job& job, MainFormOptions options, QWidget* parent)
    : QMainWindow(parent), job_(job), editor_(job) {
    setObjectName(QStringLiteral("MainForm"));
    editor_.SetListener([this] { JobChanged(); });
    StartUp(options);
}

MainForm::~MainForm() = default;

QPrinter& MainForm::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        startPrinter_ = {printer_->printerName(), QPrinterInfo::printerInfo(printer_->printerName()).makeAndModel()};
    }
    return *printer_;
}

QString MainForm::DefaultDataPath() const { return FileIn(folders_.data, files::DefaultData); }
QString MainForm::SpeciesTablePath() const { return FileIn(folders_.data, files::SpeciesTable); }
QString MainForm::SettingsPath() const { return FileIn(folders_.data, files::Settings); }
QString MainForm::ProgramOptionsPath() const { return FileIn(folders_.data, files::ProgramOptions); }

void MainForm::StartUp(const MainFormOptions& options) {
    // 1. The installation folder is the current directory; the files the
    //    program writes live there, or in the per-user data folder when the
    //    installation folder cannot be written (an installed copy).
    QString install = options.installFolder.isEmpty() ? QCoreApplication::applicationDirPath() : options.installFolder;
    install = QDir(install).absolutePath();
    SetInstallFolder(install);
    const ResolvedFolders resolved =
        options.probeWritable
            ? ResolveProgramFolders(install)
            : ResolveFolders(install, false, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    folders_ = resolved.folders;
    QDir::setCurrent(install);

    BuildWindow();

    // 2. Small screens.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(SmallScreenWidth, SmallScreenHeight);
    FitSmallScreen(QSize(options.screenWidth > 0 ? options.screenWidth : screenSize.width(),
                         options.screenHeight > 0 ? options.screenHeight : screenSize.height()));

    // 3. Icon and help file.
    ApplyWindowIcon(this);
    helpFile_ = FileIn(install, files::Help);

    // 4. The printer in use is found when it is first needed (Printer()).

    // 5. Version and title come from base/version.h. 6.-9. The settings
    //    file, the default data and the species table (a first copy into the
    //    user's folder that failed is told first); the last job is not
    //    reopened, it survives in the recent-file list.
    for (const SeedFailure& failure : resolved.failures)
        ReportFileFailure(this, failure.action, failure.path, failure.problem);
    ReadInstallationFiles();
    RefreshRecentFiles();

    // 10. Caption.
    SetJobCaption();

    // 11. Hand pointer; the tab pages and load panels are laid out by BuildWindow.
    GiveHandPointer();

    // 12. Initial job state.
    job_.CurrentClass = DefaultClassIndex(job_.Defaults);
    job_.CurrentMember = 1;
    job_.CurrentLoadType = 1;

    // 13. Size lists, species list, remembered species per class.
    FillSizeLists();
    for (int k = 0; k < SpeciesClassCount; ++k) classSpeciesMemory[k] = job_.Defaults.DefSpeciesName[k];
    FillSpeciesBox(job_.CurrentClass + 1);

    // 14. Input area (and the new job's settings); the member buttons and
    //     save commands of the empty job wait ("新規作成" leaves them as they are).
    InitInputArea();
    EnableMemberButtons();
}

void MainForm::ReadInstallationFiles() {
    // A missing file is the first start (built-in values, no recent files);
    // a file that is there but cannot be read is told.
    auto tell = [this](const QString& path, const std::string& reason) {
        ReportFileFailure(this, FileAction::Read, path.toStdString(), reason);
    };

    const ReadResult settings = ReadSettings(settings_, PathFromUtf8(SettingsPath().toStdString()));
    if (!settings.ok() && settings.status != ReadStatus::NotFound) tell(SettingsPath(), settings.problem);
    job_.DataDir = settings_.DataDir;
    job_.JobPath = NewJobPath;

    // The options beside the settings: a damaged file is told, and the
    // options stay at their defaults until "出力設定" writes it again.
    const ProgramOptionsResult options = ReadProgramOptions(options_, PathFromUtf8(ProgramOptionsPath().toStdString()));
    if (!options.ok() && options.status != ProgramOptionsStatus::NotFound) tell(ProgramOptionsPath(), options.problem);

    const DefaultsResult defaults = ReadDefaults(job_.Defaults, PathFromUtf8(DefaultDataPath().toStdString()));
    if (!defaults.ok() && defaults.status != DefaultsStatus::NotFound)
        tell(DefaultDataPath(), defaults.problem + " (足りない値は組込みの値で補います)");

    const ReadResult species = ReadSpeciesTable(job_.SpeciesNames, PathFromUtf8(SpeciesTablePath().toStdString()));
    if (!species.ok() && species.status != ReadStatus::NotFound) tell(SpeciesTablePath(), species.problem);
}

void MainForm::FitSmallScreen(QSize screen) {
    if (screen.width() >= SmallScreenWidth && screen.height() >= SmallScreenHeight) {
        resize(designedSize_);
        return;
    }
    // The input area keeps its designed size inside the view, which scrolls;
    // the window stays within the screen.
    resize(QSize(qRound(designedSize_.width() * 0.85), qRound(designedSize_.height() * 0.85)).boundedTo(screen));
}

void MainForm::SetJobCaption() {
    const std::string name = NativeFileNameOf(job_.JobPath).value_or(job_.JobPath);
    SetCaption(this, std::string(ProgramTitle) + "   " + name);
}

bool MainForm::QueryUnload() {
    std::string question;
    if (job_.JobDirty == 1) {
        question = std::string("データは変更されています。") + "\r\r(" + ShownPath(job_.JobPath) + ")\r\r" +
                   "このまま保存せず、終了しますか？";
    } else {
        QApplication::restoreOverrideCursor();
        question = std::string("『 ") + ProgramTitle + " 』 を終了します";
    }
    return ConfirmClose(this, question) == 0;
}

void MainForm::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // A normal end leaves nothing to recover.
    recovery_.reset();
    // A write that fails is told; the program ends all the same.
    const SaveResult saved = WriteDefaults(job_.Defaults, PathFromUtf8(DefaultDataPath().toStdString()), VersionNumber);
    if (!saved.ok()) ReportFileFailure(this, FileAction::Write, DefaultDataPath().toStdString(), saved.problem);
    if (!WriteVersionValue(U(VersionText)))
        ReportFileFailure(this, FileAction::Write, "Ver", "設定値を保存できません");
    if (printer_ && !startPrinter_[0].isEmpty() && !startPrinter_[1].isEmpty()) printer_->setPrinterName(startPrinter_[0]);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
}

void MainForm::closeEvent(QCloseEvent* event) {
    if (unloaded_ || QueryUnload()) {
        Unload();
        event->accept();
    } else {
        event->ignore();
    }
}

namespace {

// Ends a local event loop when the window it watches is gone from the
// screen. A close the window refuses (its close question answered No) keeps
// the loop running; so does minimising it.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget* window, QEventLoop& loop) : QObject(window), window_(window), loop_(loop) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !window_->isVisible()) loop_.quit();
        return false;
    }

private:
    QWidget* window_;
    QEventLoop& loop_;
};

} // namespace

void MainForm::SwitchToWindow(QWidget* window) {
    if (!window) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (!window->parentWidget()) window->setParent(this, window->windowFlags() | Qt::Window);
    QEventLoop loop;
    QPointer<QWidget> other(window);
    new CloseWatcher(window, loop);
    connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    hide();
    QApplication::restoreOverrideCursor();
    // The other window runs in this loop until it is closed.
    if (other && other->isVisible()) loop.exec();
    show();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
}

void MainForm::GiveHandPointer() {
    const QCursor hand = HandCursor();
    std::vector<QWidget*> widgets = {Command3, Combo3, Combo4};
    for (auto* w : Command2) widgets.push_back(w);
    for (auto* w : Option5) widgets.push_back(w);
    for (auto* w : Option6) widgets.push_back(w);
    for (auto* w : Command1) widgets.push_back(w);
    for (auto* w : Command4) widgets.push_back(w);
    for (auto* w : widgets) w->setCursor(hand);
}

} // namespace rys
