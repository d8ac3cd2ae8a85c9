// The window "断面力図" through the real main window: opened from the "実行(&J)"
// menu on an example job, it shows the member's largest values, the values
// under the mouse, follows a span typed into the input area and a member
// picked in the list, and copies its picture to the clipboard.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

#include "form_driver.h"
#include "model/span_lines.h"
#include "scripted_chooser.h"
#include "ui/diagram/span_diagram_window.h"
#include "ui/diagram/span_plot.h"

using namespace rys;

namespace {

const QString kExamples = QStringLiteral(QUIMRYS_EXAMPLES_DIR);

QString LabelText(QWidget* window, const char* name) { return Child<QLabel>(*window, name)->text(); }

} // namespace

class SpanDiagramTest : public FormTest {
    Q_OBJECT
private slots:
    void showsTheLinesAndFollowsTheEdits();

private:
    std::unique_ptr<ScriptedChooser> chooser_;
};

void SpanDiagramTest::showsTheLinesAndFollowsTheEdits() {
    FormUnderTest& f = NewForm();
    const QString path = f.dir.filePath("simple_uniform.Rys");
    QFile::copy(QDir(kExamples).filePath("simple_uniform.Rys"), path);
    chooser_ = std::make_unique<ScriptedChooser>();
    chooser_->answers = {path};
    f.form->findChild<QAction*>("MenuFile_Read")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(QString::fromStdString(f.job->JobPath), path);

    // The command is in the menu and on the toolbar.
    QAction* command = f.form->findChild<QAction*>("MenuJob_Diagram");
    QVERIFY(command);
    QCOMPARE(command->text(), QString("断面力図(&D)"));
    QVERIFY(f.form->findChild<QWidget*>("Toolbar1_Diagram"));
    Click(f.form->findChild<QAbstractButton*>("Toolbar1_Diagram"));
    auto* window = f.form->findChild<SpanDiagramWindow*>("frmSpanDiagram");
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QString("断面力図 - [ 2階床梁 G1 ]"));

    // A uniform load of 2.5 kN/m² × 1.82 m over 3.64 m: qL²/8 = 7.536 kN·m at mid-span.
    const QString maxima = LabelText(window, "LabelMaxima");
    QVERIFY2(maxima.startsWith(QString("最大 M = 7.536 kN･m (x = 1.820 m)")), qPrintable(maxima));
    QVERIFY(maxima.contains(QString("最大 Q = 8.281 kN (x = 0.000 m)")));
    for (const char* name : {"drwBeam", "picSpanLines", "LabelMaxima", "LabelCursor", "cmdCopy", "cmdClose"})
        QVERIFY2(!window->findChild<QWidget*>(name)->accessibleName().isEmpty(), name);

    // The mouse over the quarter point shows the values there: M = 3qL²/32.
    auto* plot = Child<SpanPlot>(*window, "picSpanLines");
    const QPointF over(plot->WidgetX(0.91), plot->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, over, plot->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    QVERIFY(plot->Cursor().has_value());
    const double at = *plot->Cursor();
    QVERIFY(std::fabs(at - 0.91) < 3.64 / plot->width() * 2);
    const SpanValues v = plot->Lines()->At(at);
    QVERIFY(LabelText(window, "LabelCursor").contains(
        QString::fromStdString("M = " + FormatPattern(v.M * UnitConversion, "#0.000", Precision::Single) + " kN･m")));

    // A span typed into the input area, not yet stored: the window follows.
    Enter(f("Text7_1"), "4.55");
    QTRY_COMPARE(plot->Lines()->Span(), double(4.55f));
    QVERIFY(LabelText(window, "LabelMaxima") != maxima);
    QCOMPARE(f.job->Beam(1).Span, 3.64f);  // the job is as it was

    // Copy as a picture: the drawing on the clipboard.
    QApplication::clipboard()->clear();
    Click(Child<QPushButton>(*window, "cmdCopy"));
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), window->Picture().size());
    QVERIFY(copied.width() > 300 && copied.height() > 300);

    Click(Child<QPushButton>(*window, "cmdClose"));
    QVERIFY(!window->isVisible());
}

QUIMRYS_WINDOW_TEST_MAIN(SpanDiagramTest)
#include "span_diagram_test.moc"
