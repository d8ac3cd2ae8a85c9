#include "ui/main/main_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QPrinterInfo>
#include <QScreen>
#include <QStandardPaths>

#include "base/number_splitter.h"
#include "base/paths.h"
#include "base/numbers.h"
#include "app/qt/message_box.h"
#include "app/qt/window_look.h"
#include "base/version.h"
#include "materials/default_data_file.h"
#include "materials/species.h"
#include "ui/main/form_widgets.h"


namespace rys {

using namespace form;

// ---------------------------------------------------------------------------
// Construction and start-up

MainForm::MainForm(Job& job, MainFormOptions options, QWidget* parent)
    : QMainWindow(parent), job_(job), printer_(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("MainForm"));
    StartUp(options);
}

MainForm::~MainForm() = default;

QString MainForm::DefaultDataPath() const { return FileIn(folders_.data, files::DefaultData); }
QString MainForm::SpeciesTablePath() const { return FileIn(folders_.data, files::SpeciesTable); }
QString MainForm::SettingsPath() const { return FileIn(folders_.data, files::Settings); }

void MainForm::StartUp(const MainFormOptions& options) {
    InstallFontSubstitutions();
    // 1. The installation folder is the current directory; the files the
    //    program writes live there, or in the per-user data folder when the
    //    installation folder cannot be written (an installed copy).
    QString install = options.installFolder.isEmpty() ? QCoreApplication::applicationDirPath() : options.installFolder;
    install = QDir(install).absolutePath();
    SetInstallFolder(install);
    folders_ = options.probeWritable ? ResolveProgramFolders(install)
                                     : ResolveFolders(install, false,
                                                      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QDir::setCurrent(install);

    BuildWindow();

    // 2. Small screens.
    int screenWidth = options.screenWidth;
    if (screenWidth <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        screenWidth = screen ? screen->geometry().width() : SmallScreenWidth;
    }
    FitSmallScreen(screenWidth);

    // 3. Icon and help file.
    ApplyWindowIcon(this);
    helpFile_ = FileIn(install, files::Help);

    // 4. The printer in use at start-up.
    startPrinter_ = {printer_.printerName(), QPrinterInfo::printerInfo(printer_.printerName()).makeAndModel()};

    // 5. Version and title come from app/version.h. 6. The settings file.
    ReadSettings(settings_, PathFromUtf8(SettingsPath().toStdString()));
    job_.DataDir = settings_.DataDir;

    // 7. The last job is not reopened; it survives in the recent-file list.
    job_.JobPath = NewJobPath;

    // 8. Default data (built-in values where the file is missing or short).
    ReadDefaults(job_.Defaults, PathFromUtf8(DefaultDataPath().toStdString()));

    // 9. Species table.
    ReadSpeciesTable(job_.SpeciesNames, PathFromUtf8(SpeciesTablePath().toStdString()));

    // 10. Caption.
    SetJobCaption();

    // 11. Hand pointer; the tab pages and load panels are laid out by BuildWindow.
    GiveHandPointer();

    // 12. Initial job state.
    job_.CurrentClass = job_.Defaults.DefClass >= 0 && job_.Defaults.DefClass < SpeciesClassCount
                            ? job_.Defaults.DefClass : 0;
    job_.CurrentMember = 1;
    job_.CurrentLoadType = 1;
    job_.Info.MemberCount = 0;

    // 13. Size lists, species list, remembered species per class.
    FillSizeLists();
    for (int k = 0; k < SpeciesClassCount; ++k) classSpeciesMemory[k] = job_.Defaults.DefSpeciesName[k];
    FillSpeciesBox(job_.CurrentClass + 1);

    // 14. Input area.
    InitInputArea();
    job_.JobDirty = 0;
    job_.InputDirty = 0;
}

void MainForm::FitSmallScreen(int screenWidth) {
    if (screenWidth >= SmallScreenWidth) {
        resize(designedSize_);
        return;
    }
    // The input area keeps its designed size inside the view, which scrolls.
    resize(QSize(qRound(designedSize_.width() * 0.85), qRound(designedSize_.height() * 0.85)));
}

void MainForm::SetJobCaption() {
    const std::string name = NativeFileNameOf(job_.JobPath).value_or(job_.JobPath);
    SetCaption(this, std::string(ProgramTitle) + "   " + name);
}

bool MainForm::QueryUnload() {
    std::string question;
    if (job_.JobDirty == 1) {
        question = std::string("データは変更されています。") + "\r\r(" + job_.JobPath + ")\r\r" +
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
    WriteDefaults(job_.Defaults, PathFromUtf8(DefaultDataPath().toStdString()), VersionNumber);
    WriteVersionValue(U(VersionText));
    if (!startPrinter_[0].isEmpty() && !startPrinter_[1].isEmpty()) printer_.setPrinterName(startPrinter_[0]);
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

void MainForm::SwitchToWindow(QWidget* window) {
    if (!window) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (!window->parentWidget()) window->setParent(this, window->windowFlags() | Qt::Window);
    window->show();
    hide();
    QApplication::restoreOverrideCursor();
    auto anyVisible = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) return true;
        return false;
    };
    while (anyVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    show();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
}

// ---------------------------------------------------------------------------
// Diagram

bool MainForm::Cantilever() const { return Option5[1] && Option5[1]->isChecked(); }

void MainForm::RedrawBeam(double span) {
    if (span < 0) return;
    drwPaper->Clear();
    if (span > 0) {
        SetDiagramScale(*drwPaper, scale_, span);
        DrawBeamAndSupports(*drwPaper, scale_, span, Cantilever());
    }
}

void MainForm::DrawLoadLine(int row, int mode) {
    if (row < 0) row = 0;
    if (row >= List2->count()) return;
    const auto numbers = SplitNumbers(List2->item(row)->text().toStdString());
    DrawLoadShape(*drwPaper, scale_, LoadFromListNumbers(numbers), mode == 1);
}

void MainForm::DrawMemberLoad(int row) {
    if (job_.CurrentMember < 1 || job_.CurrentMember > MaxMembers || row < 1 || row > MaxLoadRows) return;
    const BeamRecord& b = job_.Beam(job_.CurrentMember);
    DiagramLoad load;
    load.type = b.LoadType[row - 1];
    load.value = b.LoadValue[row - 1];
    load.height = b.LoadHeight[row - 1];
    for (int i = 0; i < 4; ++i) load.len[i] = b.LoadLen[row - 1][i];
    DrawLoadShape(*drwPaper, scale_, load, false);
}

// ---------------------------------------------------------------------------
// Parts of the input area used at start-up

void MainForm::FillSizeLists() {
    static const char* depths[] = {"60", "90", "105", "120", "150", "180", "210",
                                   "240", "270", "300", "330", "360", "390", "420"};
    static const char* widths[] = {"45", "60", "90", "105", "120", "135", "150"};
    for (const char* d : depths) Combo1[0]->addItem(U(d));
    for (const char* w : widths) Combo1[1]->addItem(U(w));
    Combo1[0]->setCurrentIndex(-1);
    Combo1[1]->setCurrentIndex(-1);
}

void MainForm::FillSpeciesBox(int speciesClass) {
    const SpeciesListFill fill =
        FillSpeciesList(job_.SpeciesNames, speciesClass, PathFromUtf8(SpeciesTablePath().toStdString()));
    if (!fill.Names) return;
    Combo2->clear();
    for (const auto& n : *fill.Names) Combo2->addItem(U(n));
    Combo2->setCurrentIndex(-1);
}

void MainForm::SetSpeciesText(const std::string& name) {
    const int i = Combo2->findText(U(name), Qt::MatchExactly);
    if (i >= 0) Combo2->setCurrentIndex(i);
}

void MainForm::LayoutSectionFields(int shape) {
    switch (shape) {
    case 0:
        sizeLabels[0]->setText(U("幅(mm)"));
        sizeLabels[1]->setText(U("せい(mm)"));
        sizeLabels[0]->show();
        sizeLabels[1]->show();
        sizeLabels[2]->hide();
        Combo1[0]->show();
        Combo1[1]->show();
        for (auto* t : Text11) t->hide();
        break;
    case 1:
        sizeLabels[1]->setText(U(" 径(mm)"));
        sizeLabels[0]->hide();
        sizeLabels[1]->show();
        sizeLabels[2]->hide();
        Combo1[0]->show();
        Combo1[1]->hide();
        for (auto* t : Text11) t->hide();
        break;
    case 2:
        sizeLabels[0]->setText(U("  Ｉo(cm4)"));
        sizeLabels[1]->setText(U("  Ｚo(cm3)"));
        sizeLabels[2]->setText(U("Ａo(cm2)"));
        for (auto* l : sizeLabels) l->show();
        Combo1[0]->hide();
        Combo1[1]->hide();
        for (auto* t : Text11) t->show();
        break;
    default:
        break;
    }
}

void MainForm::SetLoadUnitCaption() {
    const int t = job_.CurrentLoadType;
    if (t < 1 || t > 6) return;
    const char* unit = job_.InputUnit == 0 ? "kg" : "N";
    loadUnitLabel[t - 1]->setText(t == 1 ? QStringLiteral("(%1)").arg(U(unit)) : QStringLiteral("(%1/m2)").arg(U(unit)));
}

void MainForm::ShowLoadPanel() {
    const int t = job_.CurrentLoadType;
    if (t < 1 || t > 6) return;
    loadPanels->setCurrentIndex(t - 1);
    const QString file = QDir(folders_.install).filePath(U(LoadTypes()[t - 1].picture) +
                                                        (Cantilever() ? QStringLiteral("_C.JPG") : QStringLiteral(".JPG")));
    QPixmap picture(file);
    panelPicture[t - 1]->setPixmap(picture);  // an empty picture when the file is missing
    SetLoadUnitCaption();
}

void MainForm::SelectClass(int k) {
    job_.CurrentClass = k;
    FillSpeciesBox(k + 1);
    if (Combo2->currentText().isEmpty()) SetSpeciesText(classSpeciesMemory[k]);
}

void MainForm::SelectLoadType(int index) {
    job_.CurrentLoadType = index + 1;
    ShowLoadPanel();
    const int t = index + 1;
    fullSpanButton->setVisible(t == 2 || t == 3 || t == 4 || t == 6);
}

void MainForm::SelectSupport(int index) {
    ShowLoadPanel();
    const bool cantilever = index == 1;
    Option6[0]->setEnabled(!cantilever);
    Option6[1]->setEnabled(!cantilever);
    cantileverNote->setVisible(cantilever);
    const bool positionOn = !cantilever && calcPosMode_ == 1;
    Text8->setEnabled(positionOn);
    Text8Unit->setEnabled(positionOn);
}

void MainForm::InitInputArea() {
    const DefaultData& d = job_.Defaults;
    ++job_.Filling;
    for (auto* f : LoadText[job_.CurrentLoadType - 1]) f->clear();
    Label11->clear();
    Label17->clear();
    List2->clear();
    drwPaper->Clear();
    Text7[0]->clear();
    Text7[1]->clear();
    Combo1[0]->setEditText(QString());
    Combo1[1]->setEditText(QString());
    Text9[0]->setText(U(GeneralText(float(d.DefEffEoLong))));
    Text9[1]->setText(U(GeneralText(float(d.DefEffEoShort))));
    Text9[2]->setText(U(GeneralText(float(d.DefEffZ))));
    Text9[3]->setText(U(GeneralText(float(d.DefEffA))));
    Text10[0]->setText(U(FormatPattern(d.DefCf, "#0.00")));
    Text10[1]->setText(U(FormatPattern(d.DefCb, "#0.00")));
    Text12[0]->setText(U(FormatPattern(d.SimpleDeflLimitLong, "#0.0")));
    Text12[1]->setText(U(FormatPattern(d.SimpleDeflLimitShort, "#0.0")));
    Text12[2]->setText(U(GeneralText(float(d.SimpleSpanRatioLong))));
    Text12[3]->setText(U(GeneralText(float(d.SimpleSpanRatioShort))));
    for (auto* t : Text12) t->setEnabled(false);

    // Selecting the default class runs its handler (also when it was selected).
    if (Option1[job_.CurrentClass]->isChecked())
        SelectClass(job_.CurrentClass);
    else
        Option1[job_.CurrentClass]->setChecked(true);
    if (d.DefSpeciesIndex >= 0 && d.DefSpeciesIndex < Combo2->count()) Combo2->setCurrentIndex(d.DefSpeciesIndex);

    const int unitMode = d.DefUnitMode;
    if (unitMode >= 0 && unitMode <= 3) {
        job_.InputUnit = unitMode / 2;
        job_.OutputUnit = unitMode % 2;
    }
    Option7[job_.InputUnit ? 1 : 0]->setChecked(true);
    Option4[job_.OutputUnit ? 1 : 0]->setChecked(true);
    Check1[0]->setChecked(false);
    Check1[1]->setChecked(false);
    Check3->setChecked(false);
    Option6[0]->setChecked(true);
    calcPosMode_ = 0;
    Text8->clear();
    Text8->setEnabled(false);
    Text8Unit->setEnabled(false);

    job_.Info.UnitMode = int16_t(2 * job_.InputUnit + job_.OutputUnit);
    job_.Info.ReportTitle = d.DefReportTitle;
    job_.Info.PageNumbering = d.DefPageNumbering;
    job_.Info.StartPage = d.DefStartPage;
    job_.Factor(1).DurationFactor = 1.1f;
    job_.Factor(1).Fsys = 1.0f;
    Text13->setText(U(FormatPattern(job_.Factor(1).Fsys, "#0.000")));

    // The load row and member commands wait for a member and a load row.
    Command5[1]->setEnabled(false);
    Command5[3]->setEnabled(false);
    Label18->setEnabled(false);
    Option2[0]->setChecked(true);
    SelectLoadType(0);

    Combo3->clear();
    Combo3->addItems({U("長方形"), U("丸太"), U("断面性能")});
    Combo3->setCurrentIndex(0);
    LayoutSectionFields(0);
    --job_.Filling;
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
