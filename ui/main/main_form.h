// The main window MainForm: the member list, the input area of the current
// member in a scrolling view, the beam and load diagram and the commands.
// Loading it is the start-up of the program, closing it the shut-down.
//
// Every command is one QAction (the menu and the toolbar share it) or one
// button, and runs one named slot; the slots live in the files named after
// what they work on (file_commands.cpp, run_commands.cpp, report_commands.cpp,
// settings_commands.cpp, member_commands.cpp, load_row_commands.cpp,
// edit_commands.cpp) and the handlers of the input area in
// main_form_input.cpp. Every change of the job's records goes through the
// door editor_ (model/job_editor.h), which also keeps their history. The
// controls are private: they carry their control names as objectName
// ("Text7_1"), which is how the tests find them.
#pragma once

#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qt/install_folder.h"
#include "app/qt/recovery_file.h"
#include "app/program_options_file.h"
#include "app/settings_file.h"
#include "model/input_area.h"
#include "model/job.h"
#include "model/job_editor.h"
#include "ui/main/beam_diagram.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolBar;

namespace rys {

class SpanDiagramWindow;

class FieldBehaviour;

struct MainFormOptions {
    // Folder of the executable; empty = the folder of the running program.
    QString installFolder;
    // Screen width in pixels for FitSmallScreen; 0 = the primary screen's.
    int screenWidth = 0;
    // Probe the installation folder for writing (false: take it as read-only,
    // as an installed copy is).
    bool probeWritable = true;
    // Screen height in pixels for FitSmallScreen; 0 = the primary screen's.
    int screenHeight = 0;
};

// Screen size below which the main window opens at 85 % of its designed size.
inline constexpr int SmallScreenWidth = 800;
inline constexpr int SmallScreenHeight = 600;

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(Job& job, MainFormOptions options = {}, QWidget* parent = nullptr);
    ~MainForm() override;

    // --- Start-up and shut-down ----------------------------------------
    // Shrinks the window on a screen narrower than 800 or lower than 600
    // pixels, to 85 % of its designed size and at most the screen's; the
    // input area then scrolls.
    void FitSmallScreen(QSize screen);
    // The caption: the program title, three blanks and the name part of JobPath.
    void SetJobCaption();
    // The close question; true when the close may go on.
    bool QueryUnload();
    // Writes the default data file and the "Ver" value and puts the printer
    // back; a file that cannot be written is reported, and the program ends.
    void Unload();
    // Hands the screen to `window` until it is closed, then shows this window
    // again.
    void SwitchToWindow(QWidget* window);

    // --- Beam and load diagram -----------------------------------------
    // Clears the diagram (span ≥ 0) and draws the beam for the span (> 0)
    // with the support selected in the input area.
    void RedrawBeam(double span);
    // One row (0-based) of the load list; mode 0 normal, 1 highlighted.
    void DrawLoadLine(int row, int mode);
    // One load row (1-based) of the current member, normal.
    void DrawMemberLoad(int row);

    // --- The confirmation option of the tab "確認ﾒｯｾｰｼﾞ" -----------------
    // noChangeConfirm: edits are applied without a question.
    bool NoChangeConfirm() const;

    // --- The job file the program was started with -----------------------
    // Opens the job file at `path` (absolute, UTF-8) as the open command
    // does, once the window is shown: a file that is not there or is no job
    // file is told, a damaged one asked about, and the window then stays on
    // the new job.
    void OpenStartJob(const std::string& path);

    // --- Recovery (recovery_commands.cpp) ---------------------------------
    // At start-up: a job a program that did not end left is offered; "はい"
    // opens it as a changed job under its old file name, "いいえ" removes it.
    void OfferRecovery();

    // --- After a job file was read (the file commands call it) ------------
    // Refills the member list, empties the load list, shows member 1 and
    // selects its line; the input area counts as detached, and the first
    // selection that stores it skips the load rows once.
    void RefreshAfterJobRead();

    // --- What the start-up found ---------------------------------------
    const ProgramFolders& Folders() const { return folders_; }
    QString HelpFilePath() const { return helpFile_; }
    QString DefaultDataPath() const;
    QString SpeciesTablePath() const;
    QString SettingsPath() const;
    QString ProgramOptionsPath() const;
    QSize DesignedSize() const { return designedSize_; }
    // The printer the report prints with: the platform's default printer,
    // made when it is first needed (the printing system is loaded then, not
    // at start-up). StartPrinter: its name and model as it was made.
    const std::array<QString, 2>& StartPrinter() const { return startPrinter_; }
    QPrinter& Printer();
    // The settings file as read at start-up: data folder, last job, recent files.
    Settings& ProgramSettings() { return settings_; }
    // The program's options beside it (app/program_options_file.h), as read
    // at start-up and as "出力設定" changed them.
    const ProgramOptions& Options() const { return options_; }
    const DiagramScale& Scale() const { return scale_; }
    Job& JobData() { return job_; }
    // The door through which the job's records change, with their history.
    JobEditor& Editor() { return editor_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    // --- The job file (file_commands.cpp) -------------------------------
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FileOpenRecent();  // the sender is the entry of the recent-file list
    void ExitProgram();     // "終了(&X)", the toolbar's "終了" and "終 了"

    // --- "編集(&E)" (edit_commands.cpp) -----------------------------------
    void UndoEdit();        // "元に戻す(&U)", Ctrl+Z and the toolbar's "元に戻す"
    void RedoEdit();        // "やり直し(&R)", Ctrl+Y and the toolbar's "やり直し"

    // --- "実行(&J)" and the calculation buttons (run_commands.cpp) -------
    void MakeReport();      // "計算書(&G)" and "計算書"
    void CheckMember();     // "部材個別ﾁｪｯｸ(&C)" and "個 別ﾁｪｯｸ"
    void ChangeMember();    // "変 更"
    void ShowSpanDiagram(); // "断面力図(&D)" and the toolbar's "断面力図" (span_diagram_command.cpp)

    // --- Section selection (sizing_commands.cpp) --------------------------
    void SelectMemberSection();  // "断面選定(&S)"
    void SelectJobSections();    // "全部材の断面選定(&A)"

    // --- The report's settings (report_commands.cpp) --------------------
    void EditPrintSettings();      // "出力設定(&P)"

    // --- Dialogs of materials, defaults, printer, help (settings_commands.cpp)
    void EditSpeciesList();        // "樹種名ﾘｽﾄの登録(&L)"
    void EditAllowableStresses();  // "許応力度・ﾔﾝｸﾞ係数"
    void EditDefaults();           // "ﾃﾞﾌｫﾙﾄ設定(&D)"
    void EditLoadCases();          // "荷重ｹｰｽ設定(&K)" (load_case_commands.cpp)
    void PrinterSetup();           // "ﾌﾟﾘﾝﾀｰの設定(&U)..."
    void ShowHelp();               // "目次(&C)"
    void ShowVersion();            // "ﾊﾞｰｼﾞｮﾝ情報(&V)"

    // --- Member list (member_commands.cpp) ------------------------------
    void MemberLinePicked(int row);    // the user picked a line of List1
    void AddMember();              // "梁追加"
    void DeleteMember();           // "梁削除"
    void ClearInput();             // "入力ｴﾘｱ ｸﾘｱｰ"
    void MoveMemberUp();           // "上げる[↑]"
    void MoveMemberDown();         // "下げる[↓]"

    // --- Load list (load_row_commands.cpp) ------------------------------
    void LoadLinePicked(int row);      // the user picked a line of List2
    void AddLoadRow();             // "荷重追加"
    void ChangeLoadRow();          // "変更"
    void CancelLoadRow();          // "ｷｬﾝｾﾙ/ｸﾘｱｰ"
    void DeleteLoadRow();          // "削除"
    void FillFullSpan();           // "全ｽﾊﾟﾝ"

    // --- Choices of the input area (main_form_input.cpp) ----------------
    void SectionTypeChosen(int index);
    void SupportChosen(int index, bool checked);
    void ClassChosen(int index, bool checked);
    void SpeciesChosen(int index);
    void DurationChosen(int index);
    void LoadTypeChosen(int index, bool checked);
    void CalcPosModeChosen(int index, bool checked);
    void InputUnitChosen(int index, bool checked);
    void OutputUnitChosen(int index, bool checked);
    void OwnLimitsChosen(bool checked);
    void ShortTermChosen(bool checked);
    void MarkInputChanged();       // a field that marks changes was edited

private:
    // Construction (main_form_layout.cpp, main_form_actions.cpp).
    void BuildWindow();
    QWidget* BuildLeftColumn();
    QWidget* BuildMiddleColumn();
    QWidget* BuildRightColumn();
    QWidget* BuildBottomRow();
    void CreateActions();
    void BuildMenus();
    void BuildToolbar();
    void ConnectControls();
    void NameControls();           // accessible names
    void ChainTabOrder();
    void SetUpFieldBehaviour();    // main_form_fields.cpp
    QButtonGroup* GroupOptions(const std::vector<QRadioButton*>& options);
    // The recent-file entries of the file menu from ProgramSettings().History.
    void RefreshRecentFiles();
    // The undo and redo commands: enabled, and named after their steps.
    void RefreshUndoCommands();
    // The window after an undo or a redo: the member list, the current
    // member shown as stored.
    void ShowAfterHistoryMove(const JobChange& change);

    // The job file (file_commands.cpp).
    // The file chosen in the open or save dialog of the job file, which
    // starts in DataDir (DefaultJobFolder when there is none yet).
    std::optional<std::string> ChooseJobFile(bool save);
    // The open dialog and the product tag check: the job file chosen, or
    // nothing when the dialog was cancelled or the file is no job file.
    std::optional<std::string> ChooseOpenFile();
    // The product tag check of a file to be opened: false, after telling the
    // user, when the file is no job file. The job keeps its own header.
    bool AcceptedAsJobFile(const std::string& path);
    // Tells that the job file at `path` is not there.
    void TellJobFileMissing(const std::string& path);
    // The save dialog and the overwrite question: the file to write, or
    // nothing.
    std::optional<std::string> ChooseSaveFile();
    // The question before unsaved changes are dropped; true to go on.
    bool MayDropChanges(const std::string& question);
    std::string OpenQuestion() const;  // asked before another job is read
    // Reads the job at `path` (DataDir becomes `dataDir`) and shows it; a
    // file that cannot be read is told and changes nothing, a damaged one is
    // read only when the user agrees. True when the job was read.
    bool OpenJobFile(const std::string& path, const std::string& dataDir);
    // Stores the input area into the current member, then writes the job to
    // `path`; a failed write is told and leaves JobPath and the recent files
    // as they were, and the job marked changed when it was or the store
    // changed the member. True when the job was written.
    bool SaveJobFile(const std::string& path, const std::string& dataDir);
    // The sentence of the overwrite question that names where the original
    // of a job file read damaged is kept; empty for any other file.
    std::string KeptOriginalNote(const std::string& path) const;
    // The member check of the input area before a save stores it: true
    // (after its message) when it refuses the area, which then is neither
    // stored nor saved. An area that belongs to no member is not stored.
    bool InputAreaRefused();
    // Writes the settings file from the current state; a failure is told.
    void WriteSettingsFile();
    // The folder the job dialogs start in while no job folder is known,
    // and the data folder a job opened from the recent files gets.
    std::string DefaultJobFolder() const;

    // The calculation commands (run_commands.cpp).
    enum class MemberCommand { Report, Change, Check };  // "計算書", "変 更", "個 別ﾁｪｯｸ"
    void RunMemberCommand(MemberCommand command);
    // The edits of the input area applied to the current member, after the
    // load lengths, the member check and the question of `command`; false
    // when the command stops.
    bool ApplyPendingEdits(MemberCommand command);
    // True when a load row of `area` does not fit the span; the row is told.
    bool LoadLengthsMisfit(const InputArea& area);
    // "[ name ] (Data No.n)" of the current member for the questions.
    std::string CurrentMemberLabel() const;

    // Start-up and shut-down (main_form.cpp).
    void StartUp(const MainFormOptions& options);
    void ReadInstallationFiles();
    void GiveHandPointer();

    // The report (report_commands.cpp): composes the report of the job and
    // hands the screen to its preview until the preview is closed.
    void ShowReportPreview();

    // The input area (main_form_input.cpp).
    void FillSizeLists();
    void FillSpeciesBox(int speciesClass);
    void SetSpeciesText(const std::string& name);
    void InitInputArea();
    void LayoutSectionFields(int shape);
    void ShowLoadPanel();
    void SetLoadUnitCaption();
    bool Cantilever() const;
    void ApplyCalcPosMode(int mode);
    void EnableOwnLimitFields(bool enabled);
    // The input area as it shows now: field texts, options, load fields and
    // the lines of the load list.
    InputArea ReadInputArea() const;

    // The member list and the input area (member_commands.cpp,
    // member_input.cpp). A selection made in code runs the selection
    // handling as a click does: SelectMemberLine sets the line and calls
    // MemberSelected; the list's own signal only reports the user's moves.
    enum class ButtonMode { Member, LoadRow };  // memberMode, loadRowMode
    // The input area into the current member through the door (its load
    // rows too unless `loads` is false).
    JobChange StoreInputArea(bool loads = true);
    void ShowMember();
    void RefillMemberList();
    bool ClearInputArea();         // false when the user cancelled
    void SetButtonMode(ButtonMode mode);
    void SelectMemberLine(int row);
    void MoveMember(int by);  // −1 up, +1 down
    // `answer`: the answer to the question about pending edits, once asked.
    void MemberSelected(int row, std::optional<bool> answer = std::nullopt);
    // The picked member shown, nothing stored.
    void ShowPickedMember(int row);
    void EnableMemberButtons();

    // The load list and panels (load_row_commands.cpp).
    std::vector<std::string> LoadLines() const;
    std::array<std::string, 6> LoadFieldTexts(int type) const;
    void LoadLineFromInput(int mode);  // 1 appends, 2 replaces the selected line
    void FillLoadList();
    void FillLoadInputFromLine();
    void ClearLoadFields();
    void ShowLoadFields(bool visible, int type);
    void CarryLoadFields(int mode, int panel);
    void SelectLoadLine(int row);
    void LoadRowSelected(int row);
    void ClearLoadSelection();
    void FocusFirstLoadField();
    void DrawEveryLoadLine();
    // The beam for the span typed in the span field.
    void RedrawBeamForSpanField();
    // The current member's beam and its stored loads.
    void RedrawMember();
    double SpanFieldValue() const;

    // While one lives, the program fills the input area itself: the change
    // handlers leave InputDirty and JobDirty alone.
    class FillingScope {
    public:
        explicit FillingScope(Job& job) : job_(job) { ++job_.Filling; }
        ~FillingScope() { --job_.Filling; }
        FillingScope(const FillingScope&) = delete;
        FillingScope& operator=(const FillingScope&) = delete;
    private:
        Job& job_;
    };

    Job& job_;
    ProgramFolders folders_;
    QString helpFile_;
    QSize designedSize_;
    std::array<QString, 2> startPrinter_;
    std::unique_ptr<QPrinter> printer_;
    Settings settings_;
    ProgramOptions options_;
    // The job file last read damaged: its bytes are kept beside it before
    // its first overwrite (DamagedOriginalPath).
    std::string damagedFile_;
    DiagramScale scale_;
    int calcPosMode_ = 0;
    bool unloaded_ = false;
    // PreviewWindowState: maximised or normal when the preview last closed.
    Qt::WindowStates previewWindowState_ = Qt::WindowNoState;

    // classSpeciesMemory: the last species chosen for each class.
    std::array<std::string, SpeciesClassCount> classSpeciesMemory;

    // Every change of the job's records, and the marks, go through it.
    JobEditor editor_;

    // The recovery file of this program, written a moment after a change
    // (recovery_commands.cpp).
    std::unique_ptr<RecoveryFile> recovery_;
    QTimer* recoveryTimer_ = nullptr;
    void JobChanged();         // the door's listener
    void WriteRecoveryFile();  // the job if changed, else no file

    // The load list's state: the row drawn highlighted last, the panel shown
    // before the current one, and the texts carried from panel to panel.
    int highlightedLoadRow = 0;
    int previousLoadPanel = 0;
    std::array<QString, 9> carriedLoadTexts;

    // The editing pattern of the fields (main_form_fields.cpp).
    FieldBehaviour* fields_ = nullptr;

    // --- Commands ---------------------------------------------------------
    QAction* MenuFile_New = nullptr;
    QAction* MenuFile_Read = nullptr;
    QAction* MenuFile_OverWrite = nullptr;
    QAction* MenuFile_SaveAs = nullptr;
    QAction* MenuFile_Setup = nullptr;
    // Entry 0 is the separator before the recent files, hidden while the
    // list is empty; entries 1..10 the recent files.
    std::array<QAction*, MaxHistory + 1> MenuFile_UsedFile{};
    QAction* MemuFile_End = nullptr;
    QAction* MenuEdit_Undo = nullptr;
    QAction* MenuEdit_Redo = nullptr;
    QAction* MenuJob_Go = nullptr;
    QAction* MenuJob_BuzaiCheck = nullptr;
    QAction* MenuJob_Sizing = nullptr;
    QAction* MenuJob_SizingAll = nullptr;
    QAction* MenuJob_Diagram = nullptr;
    SpanDiagramWindow* spanDiagram_ = nullptr;  // made when first shown
    QAction* MenuOption_JushuList = nullptr;
    QAction* MenuOption_Print = nullptr;
    QAction* MenuOption_Def = nullptr;
    QAction* MenuOption_LoadCases = nullptr;
    QAction* MenuHelp_Mokuji = nullptr;
    QAction* MenuHelp_Ver = nullptr;
    std::array<QMenu*, 5> menus{};
    QToolBar* Toolbar1 = nullptr;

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
    QComboBox* loadCaseBox = nullptr;        // the load case of the row: "－", "固定G", "積載P", "積雪S"
    std::array<QPushButton*, 4> Command5{};  // load row commands
    std::array<QPushButton*, 3> Command4{};  // add, delete member, clear
    std::array<QRadioButton*, 2> Option7{};  // input unit
    std::array<QRadioButton*, 2> Option4{};  // output unit
    std::array<QPushButton*, 4> Command1{};  // exit, report, change, check
};

} // namespace rys
