// The preview window PrtPaper: composes the calculation report of the job
// once, while it opens, and shows it page by page; from it the report is
// printed (all pages or the shown one), the printer changed, the report
// written to a PDF file and the result list opened to jump to a member.
//
// Printing, the printer change and the PDF export live in
// prt_paper_output.cpp; the window, its paging, zoom and closing here.
#pragma once

#include <QMainWindow>
#include <QPageLayout>
#include <QString>

#include <array>
#include <memory>

#include "model/job.h"
#include "report/calc_sheet.h"
#include "report/report_sheet.h"
#include "ui/dialogs/prt_result.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;

namespace rys {

class ReportView;

struct PreviewOptions {
    // Check2(1) of the main window: close without asking.
    bool noCloseConfirm = false;
    // PreviewWindowState: the window state when the preview last closed;
    // read when it opens, written when it closes. Kept by the caller for the
    // whole run; may be null.
    Qt::WindowStates* rememberedState = nullptr;
    // The help file ("目次(&C)").
    QString helpFile;
    // Screen size in pixels the window is sized from; empty = the primary
    // screen's.
    QSize screenSize;
    // What the report holds beyond the members' pages (the print settings).
    report::ReportOptions report;
};

// The report always prints on A4 portrait, whatever paper and orientation
// the printer is set to: said with the print questions and on the printer
// set-up dialog.
inline constexpr const char* ReportPaperNote =
    "※ 計算書は A4 縦で印刷します。ﾌﾟﾘﾝﾀｰの設定の用紙ｻｲｽﾞと印刷の向きは使いません。";

// The zoom choices of Combo1 and the Zoom menu, in order.
enum ZoomChoice : int {
    ZoomWholePage = 0,
    ZoomPageWidth = 1,
    Zoom150 = 2,
    Zoom200 = 3,
    ZoomTwoPages = 4,
    ZoomThumbnails = 5,
};

class PrtPaper : public QMainWindow {
    Q_OBJECT
public:
    // Opens the window: caption, size, the report composed under the wait
    // cursor (every member recalculated), page 1. `printer` is the program's
    // current printer; it must outlive the window.
    PrtPaper(Job& job, QPrinter& printer, PreviewOptions options, QWidget* parent = nullptr);
    ~PrtPaper() override;

    // GoToPage(how): 1 first, 2 previous, 3 next, 4 last; beeps at the ends.
    void GoToPage(int how);
    // Label1 = "CurrentPage / PageCount".
    void ShowPageLabel();

    int CurrentPage() const { return position_.CurrentPage; }
    int PageCount() const;
    int JumpSlot() const { return position_.JumpSlot; }
    const report::ReportSheet& Sheet() const { return *sheet_; }
    ReportView* Paper() const { return Paper_; }
    // WidthFitZoom: the page-width zoom noted when the window was shown.
    double WidthFitZoom() const { return widthFitZoom_; }
    // The canvas's printer and orientation (0 portrait, 1 landscape).
    QString CanvasPrinterName() const { return canvasPrinter_; }
    int CanvasOrientation() const { return canvasOrientation_; }

signals:
    // The system beep sounded (paging past an end).
    void Beeped();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // --- Paging and zoom (prt_paper.cpp) ---------------------------------
    void FirstPage();          // "|<"
    void PreviousPage();       // "<"
    void NextPage();           // ">"
    void LastPage();           // ">|"
    void PaperScrolled(int before, int after);
    void ZoomChosen(int index);   // Combo1
    void ZoomMenuChosen();        // an entry of the Zoom menu (the sender)
    void ShowZoomMenu(const QPoint& pos);  // right button on the preview
    void ShowResultList();     // "結果一覧" and "結果一覧(&R)"
    void ShowHelp();           // "目次(&C)"
    void ShowVersion();        // "ﾊﾞｰｼﾞｮﾝ情報(&V)"

    // --- Output (prt_paper_output.cpp) -----------------------------------
    void PrintAll();           // "印 刷" and "印刷(&P)..."
    void PrintThisPage();      // "このﾍﾟｰｼﾞのみ印刷(&A)"
    void ChangePrinter();      // "ﾌﾟﾘﾝﾀｰの変更(&U)..."
    void ExportPdf();          // "計算書のPDF出力(&O)"

private:
    void BuildWindow();
    void CreateActions();
    void BuildMenus();
    void LayoutControls();
    void Compose();
    void Beep();
    void EnablePageButtons();
    int Pixels(double twips) const;
    // Output helpers (prt_paper_output.cpp).
    void PrintPages(int first, int last);
    void CopyPrinterToCanvas();
    QString PdfStartFolder() const;

    Job& job_;
    QPrinter& printer_;
    PreviewOptions options_;
    std::unique_ptr<report::ReportSheet> sheet_;
    PreviewPosition position_;
    double widthFitZoom_ = 0;
    bool zoomRangeSet_ = false;
    QString canvasPrinter_;
    int canvasOrientation_ = 0;

    // --- Commands ---------------------------------------------------------
    QAction* MenuFile_PrintPage = nullptr;  // "このﾍﾟｰｼﾞのみ印刷(&A)"
    QAction* MenuFile_Print = nullptr;      // "印刷(&P)..."
    QAction* MenuFile_Pdf = nullptr;        // "計算書のPDF出力(&O)"
    QAction* MenuFile_Printer = nullptr;    // "ﾌﾟﾘﾝﾀｰの変更(&U)..."
    QAction* MenuFile_Close = nullptr;      // "閉じる(&C)"
    QAction* MenuView_Result = nullptr;     // "結果一覧(&R)"
    std::array<QAction*, 6> MenuZoom{};     // the six zoom choices
    QAction* MenuHelp_Mokuji = nullptr;
    QAction* MenuHelp_Ver = nullptr;
    QMenu* zoomMenu = nullptr;

    // --- Controls (objectName = control name) -----------------------------
    QFrame* Frame1 = nullptr;
    std::array<QPushButton*, 2> Command1{};  // close, print
    QLabel* Label1 = nullptr;                // page label
    std::array<QPushButton*, 4> Command2{};  // previous, next, first, last
    QComboBox* Combo1 = nullptr;             // zoom choices
    QPushButton* Command3 = nullptr;         // result list
    ReportView* Paper_ = nullptr;
};

} // namespace rys
