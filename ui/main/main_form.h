// The main window MainForm: the member list, the input area of the current
// member in a scrolling view, the beam and load diagram and the commands.
// Loading it is the start-up of the program, closing it the shut-down.
#pragma once

#include <QMainWindow>
#include <QPrinter>
#include <QString>

#include <array>
#include <string>
#include <vector>

#include "app/qt/install_folder.h"
#include "app/settings_file.h"
#include "model/job.h"
#include "ui/main/beam_diagram.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace rys {

struct MainFormOptions {
    // Folder of the executable; empty = the folder of the running program.
    QString installFolder;
    // Screen width in pixels for FitSmallScreen; 0 = the primary screen's.
    int screenWidth = 0;
    // Probe the installation folder for writing (false: take it as read-only,
    // as an installed copy is).
    bool probeWritable = true;
};

// Width below which the main window opens at 85 % of its designed size.
inline constexpr int SmallScreenWidth = 800;

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(Job& job, MainFormOptions options = {}, QWidget* parent = nullptr);
    ~MainForm() override;

    // --- Start-up and shut-down ----------------------------------------
    // Shrinks the window on a screen narrower than 800 pixels.
    void FitSmallScreen(int screenWidth);
    // The caption: the program title, three blanks and the name part of JobPath.
    void SetJobCaption();
    // The close question; true when the close may go on.
    bool QueryUnload();
    // Writes the default data file and the "Ver" value and puts the printer back.
    void Unload();
    // Hands the screen to `window` until it is closed, then shows this window again.
    void SwitchToWindow(QWidget* window);

    // --- Beam and load diagram -----------------------------------------
    // Clears the diagram (span ≥ 0) and draws the beam for the span (> 0)
    // with the support selected in the input area.
    void RedrawBeam(double span);
    // One row (0-based) of the load list; mode 0 normal, 1 highlighted.
    void DrawLoadLine(int row, int mode);
    // One load row (1-based) of the current member, normal.
    void DrawMemberLoad(int row);

    // --- What the start-up found ---------------------------------------
    const ProgramFolders& Folders() const { return folders_; }
    QString HelpFilePath() const { return helpFile_; }
    QString DefaultDataPath() const;
    QString SpeciesTablePath() const;
    QString SettingsPath() const;
    QSize DesignedSize() const { return designedSize_; }
    const std::array<QString, 2>& StartPrinter() const { return startPrinter_; }
    QPrinter& Printer() { return printer_; }
    // The settings file as read at start-up: data folder, last job, recent files.
    Settings& ProgramSettings() { return settings_; }
    const DiagramScale& Scale() const { return scale_; }
    Job& JobData() { return job_; }

    // --- Controls (objectName = control name, arrays indexed from 0) -----
    QScrollArea* VSViewPort1 = nullptr;
    QWidget* inputArea = nullptr;
    QLabel* Label11 = nullptr;           // member counter
    QListWidget* List1 = nullptr;        // member list
    std::array<QPushButton*, 2> Command2{};  // member order
    std::array<QLineEdit*, 2> Text7{};   // name, span
    QComboBox* Combo3 = nullptr;         // section type
    std::array<QComboBox*, 2> Combo1{};  // depth (diameter), width
    std::array<QLineEdit*, 3> Text11{};  // Io, Zo, Ao
    std::array<QLabel*, 3> sizeLabels{}; // over the width box, the depth box, third
    std::array<QRadioButton*, 2> Option5{};  // simple beam, cantilever
    std::array<QRadioButton*, 8> Option1{};  // species classes
    QComboBox* Combo2 = nullptr;         // species
    QPushButton* Command3 = nullptr;     // allowable stresses
    DiagramSurface* drwPaper = nullptr;
    QListWidget* List2 = nullptr;        // load list
    QLabel* Label17 = nullptr;           // load row counter
    QLabel* Label18 = nullptr;           // hint
    QTabWidget* TabStrip1 = nullptr;
    QTabWidget* TabStrip2 = nullptr;
    std::array<QLineEdit*, 4> Text9{};   // effective ratios
    std::array<QLineEdit*, 2> Text10{};  // Cf, Cb
    QCheckBox* Check3 = nullptr;         // own deflection limits
    std::array<QLineEdit*, 4> Text12{};  // deflection limits
    QComboBox* Combo4 = nullptr;         // duration factor
    QLineEdit* Text13 = nullptr;         // Fsys
    std::array<QCheckBox*, 2> Check1{};  // no calculation, short-term
    std::array<QRadioButton*, 2> Option6{};  // moment position
    QLineEdit* Text8 = nullptr;          // moment position
    QLabel* Text8Unit = nullptr;
    QLabel* cantileverNote = nullptr;    // "片持梁では指定できません"
    std::array<QCheckBox*, 2> Check2{};  // confirmation options
    std::array<QRadioButton*, 6> Option2{};  // load types
    QStackedWidget* loadPanels = nullptr;
    std::array<QWidget*, 6> Picture2{};  // load panels
    std::array<QLabel*, 6> panelPicture{};
    std::array<QLabel*, 6> loadUnitLabel{};  // unit label of field 0 of each panel
    // Text1..Text6: the fields of the load panels, LoadText[type − 1][i].
    std::array<std::vector<QLineEdit*>, 6> LoadText;
    QPushButton* fullSpanButton = nullptr;   // "全ｽﾊﾟﾝ"
    std::array<QPushButton*, 4> Command5{};  // load row commands
    std::array<QPushButton*, 3> Command4{};  // add, delete member, clear
    std::array<QRadioButton*, 2> Option7{};  // input unit
    std::array<QRadioButton*, 2> Option4{};  // output unit
    std::array<QPushButton*, 4> Command1{};  // exit, report, change, check
    QToolBar* Toolbar1 = nullptr;
    QAction* mnuRecentEnd = nullptr;     // separator after the recent-file entries
    std::array<QMenu*, 4> menus{};

    // classSpeciesMemory: the last species chosen for each class.
    std::array<std::string, SpeciesClassCount> classSpeciesMemory;

    // --- Parts of the input area used at start-up -----------------------
    void FillSizeLists();
    void FillSpeciesBox(int speciesClass);
    void SetSpeciesText(const std::string& name);
    void InitInputArea();
    void LayoutSectionFields(int shape);
    void ShowLoadPanel();
    void SetLoadUnitCaption();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    QWidget* BuildLeftColumn();
    QWidget* BuildMiddleColumn();
    QWidget* BuildRightColumn();
    QWidget* BuildBottomRow();
    void BuildMenus();
    void BuildToolbar();
    void StartUp(const MainFormOptions& options);
    void GiveHandPointer();
    void SelectLoadType(int index);
    void SelectClass(int k);
    void SelectSupport(int index);
    bool Cantilever() const;

    Job& job_;
    ProgramFolders folders_;
    QString helpFile_;
    QSize designedSize_;
    std::array<QString, 2> startPrinter_;
    QPrinter printer_;
    Settings settings_;
    DiagramScale scale_;
    int calcPosMode_ = 0;
    bool unloaded_ = false;
};

} // namespace rys
