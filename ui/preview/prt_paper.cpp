/*
 * Shows a composed report on screen, page by page, under a bar of buttons, with zoom, printing,
 * PDF output and a list of results. The constructor builds the controls, sizes the window and
 * composes the report once; zoom waits for the first show, because fitting a page needs the real
 * size of the preview. Buttons and scrolling change the page through GoToPage, while the zoom box
 * and both zoom menus meet in ZoomChosen. position_ holds the page shown and is shared with the
 * result list, which can send the preview to a member's block. On an accepted close the maximized
 * state goes back to the caller for the next preview.
 */
#include "ui/preview/prt_paper.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include <cmath>

#include "app/qt/message_box.h"
#include "app/qt/window_look.h"
#include "base/paths.h"
#include "base/version.h"
#include "report/calc_sheet.h"
#include "report/load_diagram.h"
#include "report/qt/installed_fonts.h"
#include "report/qt/report_fonts.h"
#include "ui/dialogs/rys_ver.h"
#include "ui/preview/report_view.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

// Frame1 across the top of the client area, in twips as designed: its top
// sits 60 twips above the client area, so 510 of its 570 show.
constexpr int FrameTop = -60;
// Height before the hidden strip is taken off. Preview and frame both derive from it, so a change
// moves the two together: at 96 dpi the visible part is 510 / 15 = 34 pixels.
constexpr int FrameHeight = 570;

// The design of one button in the bar. The tip also becomes the accessible name, as captions such
// as "|<" say nothing when read aloud. The top is the designed one; BuildWindow adds FrameTop to
// it.
struct FrameButton {
    const char* name;
    const char* caption;
    const char* tip;
    int left, top, width, height;  // twips in Frame1
};

// One zoom choice in its two wordings: plain for the box, and with a menu key for the menu.
struct ZoomEntry {
    const char* list;
    const char* menu;
};
// The position in this table is the zoom index used everywhere: the item of Combo1, the data of
// the menu action and the case in ZoomChosen. Reordering the entries without the Zoom constants
// would make a label select another zoom.
constexpr std::array<ZoomEntry, 6> ZoomEntries = {{
    {"全体表示", "全体表示(&1)"},
    {"幅合わせ", "幅合わせ(&2)"},
    {"150%", "150%(&3)"},
    {"200%", "200%(&4)"},
    {"2ﾍﾟｰｼﾞ表示", "2ﾍﾟｰｼﾞ表示(&5)"},
    {"ｻﾑﾈｲﾙ", "ｻﾑﾈｲﾙ(66)"},
}};

} // namespace

// The options are moved into options_, so the body reads only the member. The order matters:
// BuildWindow must come before Compose, which puts its result into Paper_ and Label1.
PrtPaper::PrtPaper(Job& job, QPrinter& printer, PreviewOptions options, QWidget* parent)
    : QMainWindow(parent), job_(job), printer_(printer), options_(std::move(options)) {
    setObjectName(QStringLiteral("PrtPaper"));
    // 1. The program folder is the current folder already (start-up).
    // 2. Icon and caption.
    ApplyWindowIcon(this);
    // When no file name can be taken from the path, the caption shows the path as it is.
    const std::string name = NativeFileNameOf(job_.JobPath).value_or(job_.JobPath);
    SetCaption(this, name + "   " + ProgramTitle);
    setAccessibleName(windowTitle());
    BuildWindow();
    // 3. 85 % of the screen.
    QSize screen = options_.screenSize;
    // A size given in the options goes before the real screen. With no screen at all 1024 x 768 is
    // assumed, which gives a window of 870 x 653.
    if (screen.isEmpty()) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        screen = primary ? primary->geometry().size() : QSize(1024, 768);
    }
    resize(qRound(screen.width() * 0.85), qRound(screen.height() * 0.85));
    // 4.-9. The report, page 1; the zoom range and the page-width zoom are
    // set once the window has its size (showEvent).
    position_ = PreviewPosition{1, 1};
    // Set after the resize, so that leaving the maximized state returns to the 85 % size.
    if (options_.rememberedState && (*options_.rememberedState & Qt::WindowMaximized))
        setWindowState(Qt::WindowMaximized);
    CopyPrinterToCanvas();
    Compose();
}

PrtPaper::~PrtPaper() = default;

// Zero until Compose has run; ShowPageLabel relies on this to write no label without pages.
int PrtPaper::PageCount() const { return sheet_ ? sheet_->PageCount : 0; }

// A twip is 1/1440 inch: at 96 dpi 780 twips give 52 pixels. The horizontal resolution serves
// heights too, so designed proportions are kept.
int PrtPaper::Pixels(double twips) const { return static_cast<int>(std::lround(twips * logicalDpiX() / 1440.0)); }

// Paper_ receives a pointer into sheet_, so a newly composed sheet must be handed over again and
// must live as long as it is shown. The page returns to 1, since the old number may not exist in
// the new report. The cursor override is a stack: each set needs its restore.
void PrtPaper::Compose() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sheet_ = report::ComposeReport(job_, report::HighResolutionMeasurer(), options_.report);
    Paper_->SetDocument(&sheet_->Doc);
    position_.CurrentPage = 1;
    Paper_->ShowPage(1);
    ShowPageLabel();
    QApplication::restoreOverrideCursor();
}

void PrtPaper::BuildWindow() {
    // The actions come first, because BuildMenus only places existing ones.
    CreateActions();
    BuildMenus();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("PrtPaperClient"));
    client->setFont(WindowFont());
    setCentralWidget(client);
    // The client area is watched instead of the window, as its size already excludes the menu bar.
    client->installEventFilter(this);

    Frame1 = new QFrame(client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    const FrameButton buttons[] = {
        {"Command1_1", "印 刷", "計算書全ページを印刷します", 180, 165, 780, 330},
        {"Command2_2", "|<", "先頭ﾍﾟｰｼﾞ", 2775, 165, 350, 330},
        {"Command2_0", "<", "前ﾍﾟｰｼﾞ", 3120, 165, 350, 330},
        {"Command2_1", ">", "次ﾍﾟｰｼﾞ", 3540, 165, 350, 330},
        {"Command2_3", ">|", "最終ﾍﾟｰｼﾞ", 3885, 165, 350, 330},
        {"Command3", "結果一覧", "断面算定結果の一覧", 5820, 165, 1005, 330},
        {"Command1_0", "閉じる", "メイン画面に戻ります", 7380, 165, 840, 330},
    };
    std::vector<QPushButton*> made;
    // Each button is placed in the frame's visible part: a designed top of 165 becomes 105 twips,
    // 7 pixels at 96 dpi.
    for (const FrameButton& b : buttons) {
        QPushButton* button = MakeButton(Frame1, U(b.name), b.caption, b.tip);
        button->setAccessibleName(U(b.tip));
        button->setGeometry(Pixels(b.left), Pixels(b.top + FrameTop), Pixels(b.width), Pixels(b.height));
        // Reached by Tab but not focused by a click, so the keyboard stays with the preview while
        // the mouse turns pages.
        button->setFocusPolicy(Qt::TabFocus);
        made.push_back(button);
    }
    // The table runs from left to right, while the array indexes carry the meaning, so this
    // mapping must follow any change in the table's order.
    Command1[1] = made[0];
    Command2[2] = made[1];
    Command2[0] = made[2];
    Command2[1] = made[3];
    Command2[3] = made[4];
    Command3 = made[5];
    Command1[0] = made[6];
    // These three have readable captions, which replace the tips as accessible names.
    Command1[1]->setAccessibleName(U("印 刷"));
    Command1[0]->setAccessibleName(U("閉じる"));
    Command3->setAccessibleName(U("結果一覧"));

    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(U("ページ"));
    Label1->setFont(QFont(InstalledFontFamily("ＭＳ ゴシック"), 10));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(Pixels(1320), Pixels(180 + FrameTop), Pixels(1290), Pixels(300));

    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setToolTip(U("ｽﾞｰﾑ設定"));
    Combo1->setAccessibleName(U("ｽﾞｰﾑ設定"));
    for (const ZoomEntry& z : ZoomEntries) Combo1->addItem(U(z.list));
    // As designed, or wider when the font needs it for "2ﾍﾟｰｼﾞ表示".
    Combo1->setGeometry(Pixels(4380), Pixels(165 + FrameTop),
                        std::max(Pixels(1300), WidthForEntries(Combo1, Pixels(330))), Pixels(330));
    Combo1->setFocusPolicy(Qt::TabFocus);

    Paper_ = new ReportView(client);
    Paper_->setObjectName(QStringLiteral("Paper"));
    Paper_->setAccessibleName(U("計算書"));

    ApplyCommonLook(this);
    Combo1->setCursor(HandCursor());

    connect(Command1[0], &QPushButton::clicked, this, &QWidget::close);
    connect(Command1[1], &QPushButton::clicked, this, &PrtPaper::PrintAll);
    connect(Command2[2], &QPushButton::clicked, this, &PrtPaper::FirstPage);
    connect(Command2[0], &QPushButton::clicked, this, &PrtPaper::PreviousPage);
    connect(Command2[1], &QPushButton::clicked, this, &PrtPaper::NextPage);
    connect(Command2[3], &QPushButton::clicked, this, &PrtPaper::LastPage);
    connect(Command3, &QPushButton::clicked, this, &PrtPaper::ShowResultList);
    // activated fires only for the user's own choice. ZoomChosen sets the box itself, and with a
    // signal for every index change it would call itself again.
    connect(Combo1, &QComboBox::activated, this, &PrtPaper::ZoomChosen);
    connect(Paper_, &ReportView::PageScrolled, this, &PrtPaper::PaperScrolled);
    Paper_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Paper_, &QWidget::customContextMenuRequested, this, &PrtPaper::ShowZoomMenu);
}

void PrtPaper::CreateActions() {
    MenuFile_PrintPage = MakeAction(this, "このﾍﾟｰｼﾞのみ印刷(&A)", "MenuFile_PrintPage");
    connect(MenuFile_PrintPage, &QAction::triggered, this, &PrtPaper::PrintThisPage);
    MenuFile_Print = MakeAction(this, "印刷(&P)...", "MenuFile_Print");
    connect(MenuFile_Print, &QAction::triggered, this, &PrtPaper::PrintAll);
    MenuFile_Pdf = MakeAction(this, "計算書のPDF出力(&O)", "MenuFile_Pdf");
    connect(MenuFile_Pdf, &QAction::triggered, this, &PrtPaper::ExportPdf);
    MenuFile_Printer = MakeAction(this, "ﾌﾟﾘﾝﾀｰの変更(&U)...", "MenuFile_Printer");
    connect(MenuFile_Printer, &QAction::triggered, this, &PrtPaper::ChangePrinter);
    MenuFile_Close = MakeAction(this, "閉じる(&C)", "MenuFile_Close");
    connect(MenuFile_Close, &QAction::triggered, this, &QWidget::close);
    MenuView_Result = MakeAction(this, "結果一覧(&R)", "MenuView_Result");
    connect(MenuView_Result, &QAction::triggered, this, &PrtPaper::ShowResultList);
    // MenuZoom may not be longer than ZoomEntries, which is read with the same index. The index is
    // stored in the action for ZoomMenuChosen to read back.
    for (size_t i = 0; i < MenuZoom.size(); ++i) {
        MenuZoom[i] = MakeAction(this, ZoomEntries[i].menu, "MenuZoom");
        MenuZoom[i]->setObjectName(Indexed("MenuZoom", int(i)));
        MenuZoom[i]->setData(int(i));
        connect(MenuZoom[i], &QAction::triggered, this, &PrtPaper::ZoomMenuChosen);
    }
    MenuHelp_Mokuji = MakeAction(this, "目次(&C)", "MenuHelp_Mokuji");
    connect(MenuHelp_Mokuji, &QAction::triggered, this, &PrtPaper::ShowHelp);
    MenuHelp_Ver = MakeAction(this, "ﾊﾞｰｼﾞｮﾝ情報(&V)", "MenuHelp_Ver");
    connect(MenuHelp_Ver, &QAction::triggered, this, &PrtPaper::ShowVersion);
}

void PrtPaper::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    QMenu* file = AddMenu(bar, "ﾌｧｲﾙ(&F)", "MenuFile");
    file->addAction(MenuFile_PrintPage);
    file->addAction(MenuFile_Print);
    file->addSeparator();
    file->addAction(MenuFile_Pdf);
    file->addSeparator();
    file->addAction(MenuFile_Printer);
    file->addSeparator();
    file->addAction(MenuFile_Close);
    AddMenu(bar, "表示(&V)", "MenuView")->addAction(MenuView_Result);
    zoomMenu = AddMenu(bar, "ｽﾞｰﾑ(&Z)", "MenuZoom");
    for (QAction* a : MenuZoom) zoomMenu->addAction(a);
    QMenu* help = AddMenu(bar, "ﾍﾙﾌﾟ(&H)", "MenuHelp");
    help->addAction(MenuHelp_Mokuji);
    help->addSeparator();
    help->addAction(MenuHelp_Ver);
}

bool PrtPaper::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and still passed on, so the client area handles its own resize as
    // usual.
    if (watched == centralWidget() && event->type() == QEvent::Resize) LayoutControls();
    return QMainWindow::eventFilter(watched, event);
}

void PrtPaper::LayoutControls() {
    const QWidget* client = centralWidget();
    if (!client || client->width() <= 0 || client->height() <= 0) return;
    // 1. The preview takes the client area below Frame1, 30 twips in from
    //    either side.
    const int previewHeight = client->height() - Pixels(FrameHeight);
    // 30 twips are kept free on either side, 60 together.
    const int previewWidth = client->width() - Pixels(60);
    // 2. Too small in both directions: leave everything where it is.
    if (std::max(previewHeight, previewWidth) < Pixels(60)) return;
    // 3. A layout never gets a negative size when only one of them is small.
    Paper_->setGeometry(Pixels(30), Pixels(FrameTop + FrameHeight + 30), std::max(previewWidth, 1),
                        std::max(previewHeight, 1));
    // 4. Frame1 as wide as the preview; "閉じる" at its right end, "印 刷"
    //    at the frame's left + 240 (positions in the frame).
    Frame1->setGeometry(Pixels(30), 0, std::max(previewWidth, 1), Pixels(FrameHeight + FrameTop));
    // Frame1 must have its new width before this line. At 96 dpi a frame of 1000 pixels puts the
    // 56-pixel button at 1000 - 56 - 8 = 936.
    Command1[0]->move(Frame1->width() - Command1[0]->width() - Pixels(120), Command1[0]->y());
    Command1[1]->move(Frame1->x() + Pixels(240), Command1[1]->y());
}

// Only the first show sets the zoom; a later one, such as after hiding, keeps what the user chose.
void PrtPaper::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (zoomRangeSet_) return;
    zoomRangeSet_ = true;
    LayoutControls();
    // 5. Zoom range: from the zoom at which a page height fits to three times
    //    the page-width zoom, in steps of 10 %. 6. Page width.
    widthFitZoom_ = std::round(Paper_->WidthFitZoom());
    // With a page-width zoom of 120 and a page-height zoom of 84.6 the range is 85 to 360. It
    // stays fixed after this, although later resizing changes the fitting zooms.
    Paper_->SetZoomRange(std::round(Paper_->HeightFitZoom()), 3 * widthFitZoom_, 10);
    Combo1->setCurrentIndex(ZoomPageWidth);
    ZoomChosen(ZoomPageWidth);
    Paper_->setFocus();
}

void PrtPaper::ShowPageLabel() {
    if (PageCount() == 0) return;
    Label1->setText(QStringLiteral("%1 / %2").arg(position_.CurrentPage).arg(PageCount()));
    // A screen reader reads which page is shown.
    Label1->setAccessibleName(U("ページ ") + Label1->text());
}

void PrtPaper::Beep() {
    QApplication::beep();
    emit Beeped();
}

// Takes 1 for the first page, 2 for one back, 3 for one forward and 4 for the last; other values
// do nothing. A step past either end beeps and stays: on page 5 of 5, 5 + 1 exceeds 5, so the page
// remains 5. The page and its label are shown again even then.
void PrtPaper::GoToPage(int how) {
    switch (how) {
    case 1: position_.CurrentPage = 1; break;
    case 2:
        if (position_.CurrentPage <= 1) {
            position_.CurrentPage = 1;
            Beep();
        } else {
            --position_.CurrentPage;
        }
        break;
    case 3:
        if (position_.CurrentPage + 1 > PageCount()) {
            position_.CurrentPage = PageCount();
            Beep();
        } else {
            ++position_.CurrentPage;
        }
        break;
    case 4: position_.CurrentPage = PageCount(); break;
    default: return;
    }
    Paper_->ShowPage(position_.CurrentPage);
    ShowPageLabel();
}

// The buttons also stay enabled on the first and last page, where GoToPage answers with a beep.
void PrtPaper::EnablePageButtons() {
    for (QPushButton* b : Command2) b->setEnabled(true);
}

void PrtPaper::FirstPage() {
    EnablePageButtons();
    GoToPage(1);
}

void PrtPaper::PreviousPage() {
    EnablePageButtons();
    GoToPage(2);
}

void PrtPaper::NextPage() {
    EnablePageButtons();
    GoToPage(3);
}

void PrtPaper::LastPage() {
    EnablePageButtons();
    GoToPage(4);
}

// Only the direction counts: one signal moves one page, whatever the distance between the two
// values. Equal values do nothing.
void PrtPaper::PaperScrolled(int before, int after) {
    if (after < before) GoToPage(2);
    if (after > before) GoToPage(3);
}

// Every way of choosing a zoom ends here, so the box shows the current choice even when it came
// from a menu. An index outside the table, such as -1 for no item, is ignored.
void PrtPaper::ZoomChosen(int index) {
    if (index < 0 || index >= static_cast<int>(ZoomEntries.size())) return;
    Combo1->setCurrentIndex(index);
    switch (index) {
    case ZoomWholePage: Paper_->SetZoomMode(ReportView::ZoomMode::WholePage); break;
    case ZoomPageWidth: Paper_->SetZoomMode(ReportView::ZoomMode::PageWidth); break;
    // Relative to the page-width zoom of the preview as it is now.
    case Zoom150: Paper_->SetZoomPercent(Paper_->WidthFitZoom() * 1.5); break;
    // Measured afresh at each choice: a page-width zoom of 90 gives 180. The percentage is not
    // recalculated here when the window is resized later.
    case Zoom200: Paper_->SetZoomPercent(Paper_->WidthFitZoom() * 2); break;
    case ZoomTwoPages: Paper_->SetZoomMode(ReportView::ZoomMode::TwoPages); break;
    case ZoomThumbnails: Paper_->SetZoomMode(ReportView::ZoomMode::Thumbnails); break;
    }
}

// The sender tells which zoom action was triggered, so this works only as a slot; a direct call
// has no sender and does nothing.
void PrtPaper::ZoomMenuChosen() {
    if (auto* action = qobject_cast<QAction*>(sender())) ZoomChosen(action->data().toInt());
}

// The position of a scroll area's context menu is relative to its viewport, hence the mapping from
// there.
void PrtPaper::ShowZoomMenu(const QPoint& pos) { zoomMenu->popup(Paper_->viewport()->mapToGlobal(pos)); }

// Needs the sheet made by Compose. The list works with position_, and a JumpSlot of 0 leaves the
// preview where it is.
void PrtPaper::ShowResultList() {
    RunResultList(this, report::ResultRows(job_, *sheet_), position_);
    if (position_.JumpSlot == 0) return;
    // The member's block: the upper half of its page for an odd slot (the
    // page from its top), the lower half for an even one (the half's top
    // line at the top of the preview).
    const double lower = (2.0 + sheet_->PrintHeightCm + 2.0) / 2;
    // The page is shown before scrolling, as the offset counts from the top of that page. With a
    // print height of 25.7 cm an even slot scrolls to (2 + 25.7 + 2) / 2 = 14.85 cm.
    Paper_->ShowPage(position_.CurrentPage);
    Paper_->SetScrollTwips(position_.JumpSlot % 2 == 1 ? 0 : report::CmToTwips(lower));
    ShowPageLabel();
}

void PrtPaper::ShowHelp() { OpenDocument(this, options_.helpFile.toStdString()); }

void PrtPaper::ShowVersion() {
    Rys_Ver dialog(this);
    dialog.exec();
}

// A refused close keeps the window and leaves the remembered state untouched. The caller's
// variable behind rememberedState must therefore outlive the window.
void PrtPaper::closeEvent(QCloseEvent* event) {
    if (!options_.noCloseConfirm && ConfirmClose(this, "プレビュー画面を閉じて、メイン画面へ戻ります。") != 0) {
        event->ignore();
        return;
    }
    if (options_.rememberedState)
        *options_.rememberedState = isMaximized() ? Qt::WindowMaximized : Qt::WindowNoState;
    event->accept();
}

} // namespace rys
