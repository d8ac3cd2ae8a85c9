// The preview window: the page label, the page buttons and their beeps, the
// preview's own paging reported one step at a time, the zoom choices and
// their relative zooms, the pop-up menu, the zoom limits, the resizing, the
// close question and the remembered window state; the result list and the
// jump to a member's half page; the preview's page against the PDF's, and
// the page in the screen's own pixels on a screen scaled above 100 %.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

#include "modal_helper.h"
#include "preview_helpers.h"
#include "report/load_diagram.h"
#include "report/qt/pdf_export.h"
#include "report/qt/print_report.h"
#include "ui/preview/prt_paper.h"
#include "ui/preview/report_view.h"
#include "window_helpers.h"

using namespace rys;

namespace {

struct Preview {
    std::unique_ptr<Job> job;
    QPrinter printer{QPrinter::HighResolution};
    Qt::WindowStates remembered = Qt::WindowNoState;
    std::unique_ptr<PrtPaper> window;

    explicit Preview(int members, bool noConfirm = true, std::unique_ptr<Job> given = nullptr) {
        job = given ? std::move(given) : PreviewJob(members);
        PreviewOptions options;
        options.noCloseConfirm = noConfirm;
        options.rememberedState = &remembered;
        options.screenSize = QSize(1280, 1024);
        window = std::make_unique<PrtPaper>(*job, printer, options);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QString Label() const { return Child<QLabel>(*window, "Label1")->text(); }
    void Click(const char* name) const { Child<QPushButton>(*window, name)->click(); }
    ReportView* Paper() const { return window->Paper(); }
    void Choose(int zoom) const {
        QComboBox* combo = Child<QComboBox>(*window, "Combo1");
        combo->setCurrentIndex(zoom);
        emit combo->activated(zoom);
    }
};

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnPageOneWithItsLabelAndCaption();
    void pageButtonsBeepAtTheEnds();
    void ownPagingIsReportedOneStepAtATime();
    void zoomChoicesAreRelativeToThePageWidth();
    void zoomMenuAndPopUpChooseTheSameZoom();
    void userZoomStaysWithinItsLimits();
    void versionFromTheHelpMenu();
    void resizingFollowsTheWindowAndIgnoresATinyOne();
    void closeQuestionAndRememberedState();
    void resultListRowsForSkippedAndNgMembers();
    void jumpGoesToTheMembersPageAndHalf();
    void jumpLandsOnTheLowerHalfAtEveryZoom();
    void previewPageMatchesThePdfPage();
    void pageHasTheScreensOwnPixels();
};

void PreviewTest::opensOnPageOneWithItsLabelAndCaption() {
    Preview p(5);  // 3 pages
    QCOMPARE(p.window->PageCount(), 3);
    QCOMPARE(p.window->CurrentPage(), 1);
    QCOMPARE(p.window->JumpSlot(), 1);
    QCOMPARE(p.Label(), QStringLiteral("1 / 3"));
    // A screen reader reads the page shown.
    QCOMPARE(Child<QLabel>(*p.window, "Label1")->accessibleName(), QStringLiteral("ページ 1 / 3"));
    QCOMPARE(p.window->windowTitle(), QStringLiteral("beam01.Rys   QUIM-Rys /木造梁桁断面算定"));
    QCOMPARE(Child<QComboBox>(*p.window, "Combo1")->currentText(), QStringLiteral("幅合わせ"));
    QCOMPARE(p.Paper()->Mode(), ReportView::ZoomMode::PageWidth);
    QCOMPARE(p.window->size(), QSize(1088, 870));
    QVERIFY(!QApplication::overrideCursor());  // the wait cursor is gone
    // The members were calculated while composing: the report's first page
    // holds the first two members.
    QCOMPARE(p.window->Sheet().MemberPage[0], 1);
    QCOMPARE(p.window->Sheet().MemberPage[2], 2);

    // A job not yet saved.
    auto unsaved = PreviewJob(1);
    unsaved->JobPath = NewJobPath;
    Preview q(0, true, std::move(unsaved));
    QCOMPARE(q.window->windowTitle(), QStringLiteral("新規データ   QUIM-Rys /木造梁桁断面算定"));
    QCOMPARE(q.Label(), QStringLiteral("1 / 1"));
}

void PreviewTest::pageButtonsBeepAtTheEnds() {
    Preview p(5);
    QSignalSpy beeps(p.window.get(), &PrtPaper::Beeped);
    struct Step {
        const char* button;
        int page;
        int beepsSoFar;
    };
    const Step steps[] = {
        {"Command2_0", 1, 1},  // "<" on page 1
        {"Command2_1", 2, 1},  // ">"
        {"Command2_1", 3, 1},
        {"Command2_1", 3, 2},  // ">" on the last page
        {"Command2_2", 1, 2},  // "|<"
        {"Command2_3", 3, 2},  // ">|"
        {"Command2_0", 2, 2},
    };
    for (const Step& s : steps) {
        p.Click(s.button);
        QCOMPARE(p.window->CurrentPage(), s.page);
        QCOMPARE(p.Paper()->Page(), s.page);
        QCOMPARE(p.Label(), QStringLiteral("%1 / 3").arg(s.page));
        QCOMPARE(beeps.count(), s.beepsSoFar);
    }
}

void PreviewTest::ownPagingIsReportedOneStepAtATime() {
    Preview p(9);  // 5 pages
    ReportView* paper = p.Paper();
    QSignalSpy steps(paper, &ReportView::PageScrolled);
    paper->SetScrollTwips(4000);
    QTest::keyClick(paper, Qt::Key_PageDown);
    QCOMPARE(p.window->CurrentPage(), 2);
    QCOMPARE(paper->verticalScrollBar()->value(), 0);
    QCOMPARE(p.Label(), QStringLiteral("2 / 5"));
    // Ctrl+End goes to the last page in single steps, each one reported.
    QTest::keyClick(paper, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(p.window->CurrentPage(), 5);
    QCOMPARE(steps.count(), 4);
    QCOMPARE(steps.at(3).at(0).toInt(), 4);
    QCOMPARE(steps.at(3).at(1).toInt(), 5);
    QTest::keyClick(paper, Qt::Key_PageUp);
    QCOMPARE(p.window->CurrentPage(), 4);

    // The wheel at the bottom of a page turns to the next one, at its top.
    paper->verticalScrollBar()->setValue(paper->verticalScrollBar()->maximum());
    QWheelEvent down(QPointF(50, 50), paper->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(paper->viewport(), &down);
    QCOMPARE(p.window->CurrentPage(), 5);
    QCOMPARE(paper->verticalScrollBar()->value(), 0);
    QCOMPARE(p.Label(), QStringLiteral("5 / 5"));

    // A thumbnail clicked: every page on the way is a step of its own.
    p.Choose(ZoomThumbnails);
    steps.clear();
    const QRect first = paper->PageRect(1);
    QVERIFY(!first.isEmpty());
    QTest::mouseClick(paper->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    QCOMPARE(p.window->CurrentPage(), 1);
    QCOMPARE(steps.count(), 4);
    QCOMPARE(p.Label(), QStringLiteral("1 / 5"));
}

void PreviewTest::zoomChoicesAreRelativeToThePageWidth() {
    Preview p(5);
    ReportView* paper = p.Paper();
    p.Choose(ZoomPageWidth);
    const double width = paper->Zoom();
    QCOMPARE(std::round(width), p.window->WidthFitZoom());
    // A page width fills the preview less 350 twips.
    const double screenTwips = 1440.0 / paper->logicalDpiX();
    QVERIFY(std::abs(paper->PageRect(1).width() - (paper->viewport()->width() - 350 / screenTwips)) <= 1.5);

    p.Choose(Zoom150);
    QVERIFY(std::abs(paper->Zoom() - 1.5 * width) < 1e-9);
    p.Choose(Zoom200);
    QVERIFY(std::abs(paper->Zoom() - 2 * width) < 1e-9);
    // Whatever the size of the window: twice the page width zoom of then.
    p.window->resize(1500, 900);
    QTest::qWait(20);
    p.Choose(ZoomPageWidth);
    const double wider = paper->Zoom();
    QVERIFY(wider > width);
    p.Choose(Zoom200);
    QVERIFY(std::abs(paper->Zoom() - 2 * wider) < 1e-9);

    p.Choose(ZoomWholePage);
    const QRect whole = paper->PageRect(1);
    QVERIFY(paper->viewport()->rect().contains(whole));
    QCOMPARE(paper->verticalScrollBar()->maximum(), 0);

    p.Choose(ZoomTwoPages);
    const QRect left = paper->PageRect(1), right = paper->PageRect(2);
    QVERIFY(!left.isEmpty() && !right.isEmpty());
    QCOMPARE(left.top(), right.top());
    QVERIFY(right.left() > left.right());
    QVERIFY(paper->viewport()->rect().contains(left.united(right)));

    p.Choose(ZoomThumbnails);
    for (int n = 1; n <= 3; ++n) QVERIFY(paper->viewport()->rect().contains(paper->PageRect(n)));
    QVERIFY(paper->PageRect(1).width() * 4 < paper->viewport()->width());
}

void PreviewTest::zoomMenuAndPopUpChooseTheSameZoom() {
    Preview p(3);
    QMenu* zoom = nullptr;
    for (QMenu* m : Menus(*p.window))
        if (m->objectName() == QLatin1String("MenuZoom")) zoom = m;
    QVERIFY(zoom);
    QCOMPARE(zoom->title(), QStringLiteral("ｽﾞｰﾑ(&Z)"));
    QStringList entries;
    for (QAction* a : zoom->actions()) entries << a->text();
    QCOMPARE(entries, (QStringList{"全体表示(&1)", "幅合わせ(&2)", "150%(&3)", "200%(&4)", "2ﾍﾟｰｼﾞ表示(&5)", "ｻﾑﾈｲﾙ(66)"}));
    const double width = p.Paper()->Zoom();
    zoom->actions().at(Zoom200)->trigger();
    QCOMPARE(Child<QComboBox>(*p.window, "Combo1")->currentIndex(), int(Zoom200));
    QVERIFY(std::abs(p.Paper()->Zoom() - 2 * width) < 1e-9);

    // The right button on the preview opens the Zoom menu as a pop-up.
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(40, 40), p.Paper()->viewport()->mapToGlobal(QPoint(40, 40)));
    QApplication::sendEvent(p.Paper()->viewport(), &right);
    QTRY_VERIFY(zoom->isVisible());
    zoom->actions().at(ZoomWholePage)->trigger();
    zoom->hide();
    QCOMPARE(p.Paper()->Mode(), ReportView::ZoomMode::WholePage);

    QStringList menus;
    for (QMenu* m : Menus(*p.window)) menus << m->title();
    QCOMPARE(menus, (QStringList{"ﾌｧｲﾙ(&F)", "表示(&V)", "ｽﾞｰﾑ(&Z)", "ﾍﾙﾌﾟ(&H)"}));
    QStringList file;
    for (QAction* a : Menus(*p.window).at(0)->actions()) file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(file, (QStringList{"このﾍﾟｰｼﾞのみ印刷(&A)", "印刷(&P)...", "-", "計算書のPDF出力(&O)", "-",
                                "ﾌﾟﾘﾝﾀｰの変更(&U)...", "-", "閉じる(&C)"}));
}

void PreviewTest::userZoomStaysWithinItsLimits() {
    Preview p(3);
    ReportView* paper = p.Paper();
    QCOMPARE(paper->MaximumZoom(), 3 * p.window->WidthFitZoom());
    QCOMPARE(paper->MinimumZoom(), std::round(paper->HeightFitZoom()));
    const double start = paper->Zoom();
    QTest::keyClick(paper, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(std::abs(paper->Zoom() - (start + 10)) < 1e-9);
    for (int i = 0; i < 60; ++i) QTest::keyClick(paper, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(paper->Zoom(), paper->MaximumZoom());
    for (int i = 0; i < 60; ++i) QTest::keyClick(paper, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(paper->Zoom(), paper->MinimumZoom());
}

void PreviewTest::versionFromTheHelpMenu() {
    Preview p(1);
    auto seen = AnswerNextModal(QString());
    p.window->findChild<QAction*>(QStringLiteral("MenuHelp_Ver"))->trigger();
    QVERIFY(seen->seen);
    QVERIFY(seen->text.contains(QStringLiteral("Ver.")));
}

void PreviewTest::resizingFollowsTheWindowAndIgnoresATinyOne() {
    Preview p(3);
    QWidget* client = p.window->centralWidget();
    QFrame* frame = Child<QFrame>(*p.window, "Frame1");
    QPushButton* close = Child<QPushButton>(*p.window, "Command1_0");
    const int px60 = qRound(60 * p.window->logicalDpiX() / 1440.0);
    const int px120 = qRound(120 * p.window->logicalDpiX() / 1440.0);
    QCOMPARE(p.Paper()->width(), client->width() - px60);
    QCOMPARE(frame->width(), p.Paper()->width());
    QCOMPARE(close->x(), frame->width() - close->width() - px120);
    // "印 刷" at the frame's left + 240 twips, in the frame.
    QPushButton* print = Child<QPushButton>(*p.window, "Command1_1");
    const int px240 = qRound(240 * p.window->logicalDpiX() / 1440.0);
    QCOMPARE(print->x(), frame->x() + px240);

    p.window->resize(900, 700);
    QTRY_COMPARE(p.Paper()->width(), client->width() - px60);
    QCOMPARE(frame->width(), p.Paper()->width());
    QCOMPARE(close->x(), frame->width() - close->width() - px120);
    QCOMPARE(print->x(), frame->x() + px240);
    QCOMPARE(p.Paper()->height(), client->height() - qRound(570 * p.window->logicalDpiX() / 1440.0));

    // Both usable sizes below 60 twips: the controls stay where they were.
    const QRect paper = p.Paper()->geometry();
    client->resize(3, 3);
    QCOMPARE(p.Paper()->geometry(), paper);
}

void PreviewTest::closeQuestionAndRememberedState() {
    Preview p(3, false);
    auto no = AnswerNextModal(QStringLiteral("いいえ"));
    QVERIFY(!p.window->close());
    QVERIFY(no->seen);
    QCOMPARE(no->title, QStringLiteral("確認メッセージ"));
    QCOMPARE(no->text, QStringLiteral("プレビュー画面を閉じて、メイン画面へ戻ります。"));
    QCOMPARE(no->buttons, (QStringList{"はい", "いいえ"}));
    QVERIFY(p.window->isVisible());

    p.window->showMaximized();
    QTest::qWait(20);
    auto yes = AnswerNextModal(QStringLiteral("はい"));
    QVERIFY(p.window->close());
    QVERIFY(yes->seen);
    QVERIFY(p.remembered & Qt::WindowMaximized);

    // Opened again: maximised. Closed normal (no question asked), it opens at
    // 85 % of the screen the next time.
    PreviewOptions options;
    options.noCloseConfirm = true;
    options.rememberedState = &p.remembered;
    options.screenSize = QSize(1280, 1024);
    auto again = std::make_unique<PrtPaper>(*p.job, p.printer, options);
    QVERIFY(again->windowState() & Qt::WindowMaximized);
    again->show();
    again->showNormal();
    QTest::qWait(20);
    auto none = AnswerNextModal(QStringLiteral("はい"), 300);
    QVERIFY(again->close());
    QTest::qWait(350);
    QVERIFY(!none->seen);
    QCOMPARE(p.remembered, Qt::WindowStates(Qt::WindowNoState));
    auto third = std::make_unique<PrtPaper>(*p.job, p.printer, options);
    QVERIFY(!(third->windowState() & Qt::WindowMaximized));
    QCOMPARE(third->size(), QSize(1088, 870));
}

void PreviewTest::resultListRowsForSkippedAndNgMembers() {
    auto job = PreviewJob(5);
    job->Beam(2).NoCalc = 1;
    job->Beam(4).Span = 9.0f;  // far too long for its section: NG
    job->Beam(4).Name = "長い名前の梁ですよ１２３４";  // 13 full-width characters: 26 columns
    Preview p(0, true, std::move(job));
    QCOMPARE(p.job->Judgement[3][JudgeAny], int16_t(1));
    QCOMPARE(p.job->Judgement[0][JudgeAny], int16_t(0));
    QStringList rows;
    auto seen = ActOnModalsInTurn({[&](QWidget* w) {
        auto* list = Child<QListWidget>(*w, "List1");
        for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("QUIM-Rys /木造梁桁断面算定"));
        ClickButton(w, QStringLiteral("ｷｬﾝｾﾙ"));
    }});
    p.Click("Command3");
    QCOMPARE(*seen, 1);
    const QString ok = QStringLiteral("ＯＫ　　   ");
    const QString ng = QStringLiteral("設計不可   ");
    QCOMPARE(rows, (QStringList{
                       " G1                " + ok + "1  ",
                       " G3                " + ok + "1  ",
                       " 長い名前の梁ですよ" + ng + "2  ",
                       " G5                " + ok + "2  ",
                   }));
    QCOMPARE(p.window->JumpSlot(), 0);
    QCOMPARE(p.window->CurrentPage(), 1);
}

void PreviewTest::jumpGoesToTheMembersPageAndHalf() {
    auto job = PreviewJob(5);
    job->Beam(2).NoCalc = 1;  // rows: 1, 3, 4, 5
    Preview p(0, true, std::move(job));
    p.Choose(Zoom200);  // room to scroll to either half
    ReportView* paper = p.Paper();
    auto chooseRow = [](int row) {
        return [row](QWidget* w) {
            auto* list = Child<QListWidget>(*w, "List1");
            list->setCurrentRow(row);
            ClickButton(w, QStringLiteral("ｼﾞｬﾝﾌﾟ"));
        };
    };
    // The third row (member 4): page 2, upper half.
    paper->SetScrollTwips(5000);
    auto seen = ActOnModalsInTurn({chooseRow(2)});
    p.Click("Command3");
    QCOMPARE(*seen, 1);
    QCOMPARE(p.window->JumpSlot(), 3);
    QCOMPARE(p.window->CurrentPage(), 2);
    QCOMPARE(paper->Page(), 2);
    QCOMPARE(paper->verticalScrollBar()->value(), 0);
    QCOMPARE(p.Label(), QStringLiteral("2 / 2"));

    // The second row (member 3) by a double-click: page 1, lower half.
    int selected = -1;
    seen = ActOnModalsInTurn({[&](QWidget* w) {
        auto* list = Child<QListWidget>(*w, "List1");
        selected = list->currentRow();
        list->setCurrentRow(1);
        emit list->itemDoubleClicked(list->item(1));
    }});
    QAction* result = p.window->findChild<QAction*>(QStringLiteral("MenuView_Result"));
    result->trigger();
    QCOMPARE(*seen, 1);
    QCOMPARE(selected, 2);  // the row jumped to before
    QCOMPARE(p.window->JumpSlot(), 2);
    QCOMPARE(p.window->CurrentPage(), 1);
    const double lower = report::CmToTwips((2.0 + p.window->Sheet().PrintHeightCm + 2.0) / 2);
    QVERIFY(std::abs(paper->ScrollTwips() - lower) < 1 / paper->PixelsPerTwip() + 1);
    QCOMPARE(p.Label(), QStringLiteral("1 / 2"));

    // Cancelled: the preview stays; the next time the first row is selected.
    seen = ActOnModalsInTurn({[&](QWidget* w) {
                                  selected = Child<QListWidget>(*w, "List1")->currentRow();
                                  ClickButton(w, QStringLiteral("ｷｬﾝｾﾙ"));
                              },
                              [&](QWidget* w) {
                                  selected = Child<QListWidget>(*w, "List1")->currentRow();
                                  w->close();
                              }});
    p.Click("Command3");
    QCOMPARE(selected, 1);
    QCOMPARE(p.window->JumpSlot(), 0);
    QCOMPARE(p.window->CurrentPage(), 1);
    QVERIFY(std::abs(paper->ScrollTwips() - lower) < 1 / paper->PixelsPerTwip() + 1);
    p.Click("Command3");
    QCOMPARE(*seen, 2);
    QCOMPARE(selected, 0);
}

// The jump to a member in the lower half of its page puts the half's top
// line at the top of the preview, exactly, at every zoom that can scroll that
// far; at a zoom that cannot, the preview scrolls as far as it goes.
void PreviewTest::jumpLandsOnTheLowerHalfAtEveryZoom() {
    Preview p(4);
    ReportView* paper = p.Paper();
    const double lower = report::CmToTwips((2.0 + p.window->Sheet().PrintHeightCm + 2.0) / 2);
    const struct {
        const char* zoom;
        std::function<void()> choose;
        bool reaches;  // the view scrolls far enough to put the half's top at its top
    } zooms[] = {
        {"150%", [&] { p.Choose(Zoom150); }, true},
        {"200%", [&] { p.Choose(Zoom200); }, true},
        {"largest", [&] { paper->SetZoomPercent(paper->MaximumZoom()); }, true},
        {"page width", [&] { p.Choose(ZoomPageWidth); }, false},
    };
    for (const auto& z : zooms) {
        z.choose();
        p.window->GoToPage(1);  // page 1 from its top
        auto seen = ActOnModalsInTurn({[](QWidget* w) {
            Child<QListWidget>(*w, "List1")->setCurrentRow(3);  // member 4: page 2, lower half
            ClickButton(w, QStringLiteral("ｼﾞｬﾝﾌﾟ"));
        }});
        p.Click("Command3");
        QCOMPARE(*seen, 1);
        QCOMPARE(paper->Page(), 2);
        QScrollBar* bar = paper->verticalScrollBar();
        const double halfLine = paper->PageRect(2).top() + lower * paper->PixelsPerTwip();
        QVERIFY2(z.reaches == (bar->value() < bar->maximum()), z.zoom);
        if (z.reaches)
            QVERIFY2(std::abs(halfLine) <= 1, qPrintable(QStringLiteral("%1: the half's top is %2 pixels from the "
                                                                        "preview's top").arg(z.zoom).arg(halfLine)));
        else
            QVERIFY2(halfLine >= -1, z.zoom);  // as far as it goes, not past the half
    }
}

void PreviewTest::previewPageMatchesThePdfPage() {
    Preview p(3);
    p.window->resize(1400, 1000);  // a page 1191 pixels wide fits across
    QTest::qWait(20);
    ReportView* paper = p.Paper();
    ZoomTo144Dpi(*p.window);
    QVERIFY(std::abs(paper->PixelsPerTwip() - 0.1) < 1e-9);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(report::WriteReportPdf(p.window->Sheet().Doc, pdf.toStdString()).ok);
    QCOMPARE(PdfPageCount(pdf), 2);

    const QImage pdf1 = PdfPageImage(pdf, 1, 144, dir.filePath(QStringLiteral("page1")));
    QVERIFY(!pdf1.isNull());
    QVERIFY(std::abs(pdf1.width() - paper->PageRect(1).width()) <= 1);

    // The upper half (first member) and, scrolled, the lower half.
    for (int scroll : {0, 8000}) {
        const auto [shown, at] = ShownPart(*p.window, 1, scroll);
        QVERIFY(!shown.isNull());
        QVERIFY(shown.width() > 1000 && shown.height() > 500);
        const QImage reference = pdf1.copy(at.x(), at.y(), shown.width(), shown.height());
        // Anti-aliasing differs between the two rasterisers along the edges
        // of glyphs and rules: compared in blocks of 4 × 4 pixels.
        const double differing = DifferingShare(shown, reference);
        qInfo("page 1 at %d twips: %.4f of the blocks differ", scroll, differing);
        QVERIFY2(differing < 0.005, qPrintable(QString::number(differing)));
        // The measure sees a page drawn 3 pixels off.
        const QImage shifted = pdf1.copy(at.x() + 3, at.y() + 3, shown.width(), shown.height());
        QVERIFY(DifferingShare(shown, shifted) > 0.01);
    }
}

// Run also on a screen scaled to 150 % (QT_SCALE_FACTOR=1.5): the page is
// then the renderer's picture at 1.5 times the scale, pixel for pixel, not
// the picture at the window's scale stretched.
void PreviewTest::pageHasTheScreensOwnPixels() {
    Preview p(1);
    ReportView* paper = p.Paper();
    const double ratio = paper->viewport()->devicePixelRatioF();
    qInfo("device pixel ratio %.2f", ratio);
    for (int zoom : {ZoomPageWidth, ZoomWholePage}) {
        p.Choose(zoom);
        const auto [shown, at] = ShownPart(*p.window, 1, 0);
        QVERIFY(shown.width() > 200 && shown.height() > 200);
        const QImage page =
            report::RenderPageImage(p.window->Sheet().Doc, 1, paper->PixelsPerTwip() * ratio).convertToFormat(shown.format());
        QImage reference = page.copy(QRect(at * ratio, shown.size()));
        reference.setDevicePixelRatio(shown.devicePixelRatio());
        qInfo("zoom %d", zoom);
        QCOMPARE(shown, reference);  // size, format and every pixel
    }
}

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
