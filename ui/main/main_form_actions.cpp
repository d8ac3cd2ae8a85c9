// The main window's commands: one QAction per menu command, shared by the
// menu bar and the toolbar, each running its named slot; the recent-file
// entries of the file menu; and which slot each button and choice of the
// window runs.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/shown_path.h"
#include "ui/main/list_picks.h"
#include "ui/main/main_form.h"
#include "ui/main/main_form_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

// Builds the window's commands and ties them and the controls to MainForm's slots. BuildWindow
// calls CreateActions first, because BuildMenus, BuildToolbar and the two refresh methods use the
// actions it makes. One action object serves both menu and toolbar, so changing its text, tool tip
// or enabled state reaches both places. ConnectControls comes after the columns are built, since
// it uses their widgets. RefreshUndoCommands and RefreshRecentFiles then bring the actions into
// line with the editor's undo state and the stored file history.
void MainForm::CreateActions() {
    MenuFile_New = MakeAction(this, "新規作成(&N)", "MenuFile_New");
    MenuFile_New->setToolTip(U("新規作成"));
    MenuFile_New->setIcon(ToolIcon(0));
    connect(MenuFile_New, &QAction::triggered, this, &MainForm::FileNew);

    MenuFile_Read = MakeAction(this, "ﾃﾞｰﾀ読込み(&D)", "MenuFile_Read");
    // BuildToolbar copies this tool tip into the accessible name of the toolbar button, so the
    // wording also serves screen readers.
    MenuFile_Read->setToolTip(U("データ読込み"));
    MenuFile_Read->setIcon(ToolIcon(1));
    connect(MenuFile_Read, &QAction::triggered, this, &MainForm::FileOpen);

    // The save commands wait for the job's first member.
    MenuFile_OverWrite = MakeAction(this, "上書き保存(&S)", "MenuFile_OverWrite");
    MenuFile_OverWrite->setToolTip(U("上書き保存"));
    MenuFile_OverWrite->setIcon(ToolIcon(2));
    MenuFile_OverWrite->setEnabled(false);
    connect(MenuFile_OverWrite, &QAction::triggered, this, &MainForm::FileSave);

    MenuFile_SaveAs = MakeAction(this, "名前を付けて保存(&A)", "MenuFile_SaveAs");
    MenuFile_SaveAs->setEnabled(false);
    connect(MenuFile_SaveAs, &QAction::triggered, this, &MainForm::FileSaveAs);

    MenuFile_Setup = MakeAction(this, "ﾌﾟﾘﾝﾀｰの設定(&U)...", "MenuFile_Setup");
    connect(MenuFile_Setup, &QAction::triggered, this, &MainForm::PrinterSetup);

    // Slot 0 is the separator above the recent files, and the file entries start at slot 1. Loops
    // that handle files must therefore skip slot 0.
    MenuFile_UsedFile[0] = new QAction(this);
    MenuFile_UsedFile[0]->setSeparator(true);
    MenuFile_UsedFile[0]->setObjectName(QStringLiteral("MenuFile_UsedFile_0"));
    for (size_t i = 1; i < MenuFile_UsedFile.size(); ++i) {
        MenuFile_UsedFile[i] = new QAction(this);
        MenuFile_UsedFile[i]->setObjectName(Indexed("MenuFile_UsedFile", int(i)));
        // Every entry runs the same slot. What tells the entries apart is the path that
        // RefreshRecentFiles stores in each action's data.
        connect(MenuFile_UsedFile[i], &QAction::triggered, this, &MainForm::FileOpenRecent);
    }

    MemuFile_End = MakeAction(this, "終了(&X)", "MemuFile_End");
    MemuFile_End->setToolTip(U("終了"));
    MemuFile_End->setIcon(ToolIcon(3));
    connect(MemuFile_End, &QAction::triggered, this, &MainForm::ExitProgram);

    // Undo and redo: their texts name the step they would take.
    MenuEdit_Undo = MakeAction(this, "元に戻す(&U)", "MenuEdit_Undo");
    MenuEdit_Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    MenuEdit_Undo->setIcon(ToolIcon(4));
    connect(MenuEdit_Undo, &QAction::triggered, this, &MainForm::UndoEdit);
    MenuEdit_Redo = MakeAction(this, "やり直し(&R)", "MenuEdit_Redo");
    MenuEdit_Redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    MenuEdit_Redo->setIcon(ToolIcon(5));
    connect(MenuEdit_Redo, &QAction::triggered, this, &MainForm::RedoEdit);

    MenuJob_Go = MakeAction(this, "計算書(&G)", "MenuJob_Go");
    connect(MenuJob_Go, &QAction::triggered, this, &MainForm::MakeReport);
    MenuJob_BuzaiCheck = MakeAction(this, "部材個別ﾁｪｯｸ(&C)", "MenuJob_BuzaiCheck");
    connect(MenuJob_BuzaiCheck, &QAction::triggered, this, &MainForm::CheckMember);
    MenuJob_Sizing = MakeAction(this, "断面選定(&S)", "MenuJob_Sizing");
    MenuJob_Sizing->setToolTip(U("現在の部材の条件を満たす最小断面を選びます"));
    connect(MenuJob_Sizing, &QAction::triggered, this, &MainForm::SelectMemberSection);
    MenuJob_SizingAll = MakeAction(this, "全部材の断面選定(&A)", "MenuJob_SizingAll");
    MenuJob_SizingAll->setToolTip(U("全部材について条件を満たす最小断面を選びます"));
    connect(MenuJob_SizingAll, &QAction::triggered, this, &MainForm::SelectJobSections);
    MenuJob_Diagram = MakeAction(this, "断面力図(&D)", "MenuJob_Diagram");
    MenuJob_Diagram->setToolTip(U("断面力図"));
    connect(MenuJob_Diagram, &QAction::triggered, this, &MainForm::ShowSpanDiagram);

    MenuOption_JushuList = MakeAction(this, "樹種名ﾘｽﾄの登録(&L)", "MenuOption_JushuList");
    connect(MenuOption_JushuList, &QAction::triggered, this, &MainForm::EditSpeciesList);
    MenuOption_Print = MakeAction(this, "出力設定(&P)", "MenuOption_Print");
    connect(MenuOption_Print, &QAction::triggered, this, &MainForm::EditPrintSettings);
    MenuOption_Def = MakeAction(this, "ﾃﾞﾌｫﾙﾄ設定(&D)", "MenuOption_Def");
    connect(MenuOption_Def, &QAction::triggered, this, &MainForm::EditDefaults);
    MenuOption_LoadCases = MakeAction(this, "荷重ｹｰｽ設定(&K)", "MenuOption_LoadCases");
    MenuOption_LoadCases->setToolTip(U("積雪の区域と、荷重の組合せで検討する部材を設定します"));
    connect(MenuOption_LoadCases, &QAction::triggered, this, &MainForm::EditLoadCases);

    MenuHelp_Mokuji = MakeAction(this, "目次(&C)", "MenuHelp_Mokuji");
    connect(MenuHelp_Mokuji, &QAction::triggered, this, &MainForm::ShowHelp);
    MenuHelp_Ver = MakeAction(this, "ﾊﾞｰｼﾞｮﾝ情報(&V)", "MenuHelp_Ver");
    connect(MenuHelp_Ver, &QAction::triggered, this, &MainForm::ShowVersion);
}

void MainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    auto addMenu = [bar](const char* caption, const char* name) { return AddMenu(bar, caption, name); };
    auto addSeparator = [](QMenu* m, const char* name) { m->addSeparator()->setObjectName(U(name)); };

    menus[0] = addMenu("ﾌｧｲﾙ(&F)", "MenuFile");
    menus[0]->addAction(MenuFile_New);
    menus[0]->addAction(MenuFile_Read);
    addSeparator(menus[0], "MenuFile_Sep0");
    menus[0]->addAction(MenuFile_OverWrite);
    menus[0]->addAction(MenuFile_SaveAs);
    addSeparator(menus[0], "MenuFile_Sep1");
    menus[0]->addAction(MenuFile_Setup);
    // This adds the separator in slot 0 along with the file entries. With an empty history all of
    // them are hidden, and MenuFile_Sep2 alone divides the printer setup from the exit command.
    for (QAction* entry : MenuFile_UsedFile) menus[0]->addAction(entry);
    addSeparator(menus[0], "MenuFile_Sep2");
    menus[0]->addAction(MemuFile_End);

    menus[1] = addMenu("編集(&E)", "MenuEdit");
    menus[1]->addAction(MenuEdit_Undo);
    menus[1]->addAction(MenuEdit_Redo);

    menus[2] = addMenu("実行(&J)", "MenuJob");
    menus[2]->addAction(MenuJob_Go);
    menus[2]->addAction(MenuJob_BuzaiCheck);
    menus[2]->addAction(MenuJob_Diagram);
    menus[2]->addSeparator()->setObjectName(QStringLiteral("MenuJob_Sep0"));
    menus[2]->addAction(MenuJob_Sizing);
    menus[2]->addAction(MenuJob_SizingAll);

    menus[3] = addMenu("設定(&S)", "MenuOption");
    menus[3]->addAction(MenuOption_JushuList);
    menus[3]->addAction(MenuOption_Print);
    menus[3]->addAction(MenuOption_LoadCases);
    addSeparator(menus[3], "MenuOption_Sep0");
    menus[3]->addAction(MenuOption_Def);

    menus[4] = addMenu("ﾍﾙﾌﾟ(&H)", "MenuHelp");
    menus[4]->addAction(MenuHelp_Mokuji);
    addSeparator(menus[4], "MenuHelp_Sep0");
    menus[4]->addAction(MenuHelp_Ver);

    // The recent-file actions have no text yet, so they are filled or hidden here. The undo
    // captions and enabled states are set next, before BuildToolbar reads the tool tips.
    RefreshRecentFiles();
    RefreshUndoCommands();
}

void MainForm::BuildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->addSeparator();
    // One toolbar position; a null action stands for a separator, and its name is not read.
    struct Tool {
        QAction* action;
        const char* name;  // of the button, for the accessibility tree and the tests
    };
    const Tool tools[] = {{MenuFile_New, "Toolbar1_New"},
                          {MenuFile_Read, "Toolbar1_Open"},
                          {MenuFile_OverWrite, "Toolbar1_Save"},
                          {nullptr, nullptr},
                          {MenuEdit_Undo, "Toolbar1_Undo"},
                          {MenuEdit_Redo, "Toolbar1_Redo"},
                          {nullptr, nullptr},
                          {MemuFile_End, "Toolbar1_Exit"},
                          {nullptr, nullptr},
                          {MenuJob_Diagram, "Toolbar1_Diagram"}};
    for (const Tool& t : tools) {
        if (!t.action) {
            Toolbar1->addSeparator();
            continue;
        }
        Toolbar1->addAction(t.action);
        // The toolbar creates the button in addAction, so the lookup has to follow it; before
        // that, widgetForAction would return null and the next line would fail.
        QWidget* button = Toolbar1->widgetForAction(t.action);
        button->setObjectName(U(t.name));
        // The name is copied once and does not follow the action later. That is enough for fixed
        // tool tips; undo and redo need the connection below.
        button->setAccessibleName(t.action->toolTip());
    }
    // The undo and redo buttons are named after the step they would take.
    for (QAction* a : {MenuEdit_Undo, MenuEdit_Redo})
        connect(a, &QAction::changed, this, [this, a] {
            // The button is looked up on each change instead of being kept, and the test covers an
            // action that no longer has a button in the toolbar.
            if (QWidget* button = Toolbar1->widgetForAction(a)) button->setAccessibleName(a->toolTip());
        });
    RefreshUndoCommands();
}

// Gives the undo and redo actions their state from the editor. The early return tests the undo
// action only, as CreateActions makes the redo action right after it.
void MainForm::RefreshUndoCommands() {
    if (!MenuEdit_Undo) return;
    struct Command {
        QAction* action;
        const char* caption;  // of the menu
        const char* plain;    // of the tool tip
        bool enabled;
        std::string step;
    };
    const Command commands[] = {{MenuEdit_Undo, "元に戻す(&U)", "元に戻す", editor_.CanUndo(), editor_.UndoName()},
                                {MenuEdit_Redo, "やり直し(&R)", "やり直し", editor_.CanRedo(), editor_.RedoName()}};
    for (const Command& c : commands) {
        // The suffix stays empty when the command is disabled or the step has no name, which
        // leaves the plain caption. Otherwise a step "X" gives "元に戻す(&U): X" in the menu and
        // "元に戻す: X" as the tool tip.
        const QString step = c.enabled && !c.step.empty() ? U(": ") + U(c.step) : QString();
        c.action->setEnabled(c.enabled);
        // A menu text treats a single & as an access key mark, so a step "A&B" is written "A&&B"
        // to appear as typed. The replacement works on a copy because replace alters its string
        // and the tool tip needs the step undoubled.
        c.action->setText(U(c.caption) + QString(step).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Changing the tool tip makes the action emit changed, and BuildToolbar's connection then
        // renames the button.
        c.action->setToolTip(U(c.plain) + step);
    }
}

// Groups radio buttons so that one signal reports their choice by index. A switch from option 0 to
// 1 sends id 0 with false and id 1 with true, which is why handlers such as SupportChosen return
// at once when checked is false. The window owns the group.
QButtonGroup* MainForm::GroupOptions(const std::vector<QRadioButton*>& options) {
    auto* group = new QButtonGroup(this);
    // The id is the position in the array, and handlers use it directly as class, support or unit
    // index. Without an explicit id Qt would assign negative ones.
    for (size_t i = 0; i < options.size(); ++i) group->addButton(options[i], int(i));
    return group;
}

// Runs after the columns are built, so the initial choices made there, such as the checked simple
// beam, do not reach the handlers.
void MainForm::ConnectControls() {
    // Buttons of the window.
    connect(Command1[0], &QPushButton::clicked, this, &MainForm::ExitProgram);
    connect(Command1[1], &QPushButton::clicked, this, &MainForm::MakeReport);
    connect(Command1[2], &QPushButton::clicked, this, &MainForm::ChangeMember);
    connect(Command1[3], &QPushButton::clicked, this, &MainForm::CheckMember);
    connect(Command4[0], &QPushButton::clicked, this, &MainForm::AddMember);
    connect(Command4[1], &QPushButton::clicked, this, &MainForm::DeleteMember);
    connect(Command4[2], &QPushButton::clicked, this, &MainForm::ClearInput);
    connect(Command2[0], &QPushButton::clicked, this, &MainForm::MoveMemberUp);
    connect(Command2[1], &QPushButton::clicked, this, &MainForm::MoveMemberDown);
    connect(Command3, &QPushButton::clicked, this, &MainForm::EditAllowableStresses);
    connect(Command5[0], &QPushButton::clicked, this, &MainForm::AddLoadRow);
    connect(Command5[1], &QPushButton::clicked, this, &MainForm::ChangeLoadRow);
    connect(Command5[2], &QPushButton::clicked, this, &MainForm::CancelLoadRow);
    connect(Command5[3], &QPushButton::clicked, this, &MainForm::DeleteLoadRow);
    connect(fullSpanButton, &QPushButton::clicked, this, &MainForm::FillFullSpan);

    // The user's picks in the two lists; selections in code call their
    // handling themselves.
    connect(new ListPicks(List1), &ListPicks::picked, this, &MainForm::MemberLinePicked);
    connect(new ListPicks(List2), &ListPicks::picked, this, &MainForm::LoadLinePicked);

    // Choices of the input area.
    connect(Combo3, &QComboBox::activated, this, &MainForm::SectionTypeChosen);
    // The activated signal comes from the user's choice, not from setCurrentIndex. SetSpeciesText
    // can therefore select a species without SpeciesChosen recording it as the one remembered for
    // the class.
    connect(Combo2, &QComboBox::activated, this, &MainForm::SpeciesChosen);
    connect(Combo4, &QComboBox::activated, this, &MainForm::DurationChosen);
    // Unlike activated, toggled also fires when code changes the box: picking 1.60 in Combo4 makes
    // DurationChosen tick it. ShortTermChosen only marks the input and does not write back to
    // Combo4, so no loop arises.
    connect(Check1[1], &QCheckBox::toggled, this, &MainForm::ShortTermChosen);
    connect(GroupOptions({Option5.begin(), Option5.end()}), &QButtonGroup::idToggled, this,
            &MainForm::SupportChosen);
    // A button that is already checked sends nothing when checked again. InitInputArea therefore
    // calls ClassChosen itself if the default class is selected already, and does the same with
    // LoadTypeChosen for the first load type.
    connect(GroupOptions({Option1.begin(), Option1.end()}), &QButtonGroup::idToggled, this, &MainForm::ClassChosen);
    connect(GroupOptions({Option2.begin(), Option2.end()}), &QButtonGroup::idToggled, this,
            &MainForm::LoadTypeChosen);
    connect(GroupOptions({Option6.begin(), Option6.end()}), &QButtonGroup::idToggled, this,
            &MainForm::CalcPosModeChosen);
    connect(GroupOptions({Option7.begin(), Option7.end()}), &QButtonGroup::idToggled, this,
            &MainForm::InputUnitChosen);
    connect(GroupOptions({Option4.begin(), Option4.end()}), &QButtonGroup::idToggled, this,
            &MainForm::OutputUnitChosen);
    // Unticking an unticked box sends no signal either, so InitInputArea closes the limit fields
    // itself and does not rely on this connection.
    connect(Check3, &QCheckBox::toggled, this, &MainForm::OwnLimitsChosen);
}

void MainForm::RefreshRecentFiles() {
    const std::vector<std::string>& history = settings_.History;
    MenuFile_UsedFile[0]->setVisible(!history.empty());
    for (size_t i = 1; i < MenuFile_UsedFile.size(); ++i) {
        QAction* entry = MenuFile_UsedFile[i];
        // Here i is both the slot and the one-based place in the history. With two stored files,
        // entries 1 and 2 show history[0] and history[1] and the rest are hidden; files beyond the
        // last slot are not listed.
        const bool used = i <= history.size();
        entry->setVisible(used);
        const QString path = used ? U(history[i - 1]) : QString();
        entry->setText(ShownPath(path).replace(QLatin1Char('&'), QStringLiteral("&&")));  // no access key
        // The data keeps the path as stored, because the text has passed through ShownPath and had
        // its ampersands doubled. An unused entry gets an empty path, which clears one left from
        // an earlier refresh.
        entry->setData(path);
    }
}

} // namespace rys
