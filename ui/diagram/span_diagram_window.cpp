/*
 * Polls its source on a timer and redraws when the answer differs from the member last drawn.
 * Refresh makes that comparison and hands the member to Draw, which fills the beam view, the plot
 * and the maxima line. The plot owns the span lines and reports the mouse through a callback to
 * ShowCursor, which reads the values back from those lines. Moments and shears are multiplied by
 * the output factor on the way to the text; deflections stay in cm.
 */
#include "ui/diagram/span_diagram_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/qt/window_look.h"
#include "base/numbers.h"
#include "model/load_line.h"
#include "model/span_lines.h"
#include "ui/diagram/span_plot.h"
#include "ui/main/beam_diagram.h"
#include "ui/widgets/form_widgets.h"

namespace rys {
namespace {

using form::U;

std::string Fixed(double v) { return FormatPattern(v, "#0.000", Precision::Single); }

// The lines give t·m and t, so conventional output needs a factor of 1. There is no entry for the
// deflection, which is in cm in both systems.
SpanPlotUnits UnitsOf(const SpanDiagramMember& m) {
    return m.outputSI ? SpanPlotUnits{m.outputUnitFactor, "kN･m", "kN"} : SpanPlotUnits{1.0, "t･m", "t"};
}

// How often the window looks at the member being edited while it is shown.
constexpr int FollowMilliseconds = 250;

} // namespace

SpanDiagramWindow::SpanDiagramWindow(Source source, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(std::move(source)) {
    setObjectName(QStringLiteral("frmSpanDiagram"));
    setWindowTitle(U("断面力図"));
    setAccessibleName(U("断面力図"));

    beamView_ = new DiagramSurface(this);
    beamView_->setObjectName(QStringLiteral("drwBeam"));
    beamView_->setAccessibleName(U("梁と荷重"));
    beamView_->setMinimumHeight(110);

    plot_ = new SpanPlot(this);
    plot_->setObjectName(QStringLiteral("picSpanLines"));
    plot_->setAccessibleName(U("曲げﾓｰﾒﾝﾄ、せん断力、たわみの図"));
    // The callback writes to cursorLabel_, which is made further down. That works because the plot
    // calls it from mouse events alone, and these arrive after the constructor has ended.
    plot_->OnCursor([this](std::optional<double> x) { ShowCursor(x); });

    maximaLabel_ = new QLabel(this);
    maximaLabel_->setObjectName(QStringLiteral("LabelMaxima"));
    maximaLabel_->setAccessibleName(U("最大値"));
    maximaLabel_->setTextFormat(Qt::PlainText);
    cursorLabel_ = new QLabel(this);
    cursorLabel_->setObjectName(QStringLiteral("LabelCursor"));
    cursorLabel_->setAccessibleName(U("ﾏｳｽ位置の値"));
    cursorLabel_->setTextFormat(Qt::PlainText);

    copyButton_ = new QPushButton(U("図をコピー(&C)"), this);
    copyButton_->setObjectName(QStringLiteral("cmdCopy"));
    copyButton_->setAccessibleName(U("図をコピー"));
    connect(copyButton_, &QPushButton::clicked, this, &SpanDiagramWindow::CopyPicture);
    closeButton_ = new QPushButton(U("閉じる"), this);
    closeButton_->setObjectName(QStringLiteral("cmdClose"));
    closeButton_->setAccessibleName(U("閉じる"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(beamView_, 1);
    layout->addWidget(plot_, 4);
    layout->addWidget(maximaLabel_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cursorLabel_, 1);
    bottom->addWidget(copyButton_);
    bottom->addWidget(closeButton_);
    layout->addLayout(bottom);

    // Left stopped here; showEvent starts it, so the source is not asked before the window first
    // appears.
    follow_ = new QTimer(this);
    follow_->setInterval(FollowMilliseconds);
    connect(follow_, &QTimer::timeout, this, &SpanDiagramWindow::Refresh);

    ApplyCommonLook(this);
    resize(760, 600);
}

void SpanDiagramWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Drawn at once, so that the window does not open blank and wait for the first tick of the
    // timer.
    Refresh();
    follow_->start();
}

void SpanDiagramWindow::Refresh() {
    std::optional<SpanDiagramMember> member = source_ ? source_() : std::nullopt;
    // shown_ starts empty, and an empty answer equals it; without drawn_ the first call would
    // return and the state without a member would never be drawn. The comparison covers the unit
    // fields too, so a change of output units alone also redraws.
    if (drawn_ && member == shown_) return;
    // Stored before Draw, because ShowCursor takes the units from shown_.
    shown_ = std::move(member);
    drawn_ = true;
    Draw(shown_);
}

void SpanDiagramWindow::Draw(const std::optional<SpanDiagramMember>& member) {
    beamView_->Clear();
    if (!member) {
        plot_->SetLines(std::nullopt, {}, std::nullopt);
        maximaLabel_->clear();
        ShowCursor(std::nullopt);
        return;
    }
    const BeamRecord& b = member->beam;
    const bool cantilever = b.Support == SupportCantilever;
    setWindowTitle(U("断面力図 - [ " + b.Name + " ]"));
    // The scale is laid out from the span, so a span of 0 leaves the beam view empty.
    if (b.Span > 0) {
        DiagramScale scale;
        SetDiagramScale(*beamView_, scale, b.Span);
        DrawBeamAndSupports(*beamView_, scale, b.Span, cantilever);
        // The clamp keeps a negative or too large count from reading past the load rows.
        for (int i = 0; i < std::clamp<int>(b.LoadCount, 0, MaxLoadRows); ++i)
            DrawLoadShape(*beamView_, scale, LoadRowOf(b, i), false);
    }
    SpanLines lines(b, member->inputUnitFactor);
    const SpanPlotUnits units = UnitsOf(*member);
    if (lines.Valid()) {
        // Taken before the lines are moved into the plot below.
        const SpanMaxima m = lines.Maxima();
        const double k = units.factor;
        maximaLabel_->setText(U("最大 M = " + Fixed(m.moment.value * k) + " " + units.moment + " (x = " +
                                Fixed(m.moment.x) + " m)    最大 Q = " + Fixed(m.shear.value * k) + " " +
                                units.force + " (x = " + Fixed(m.shear.x) + " m)    最大 δ = " +
                                Fixed(m.deflection.value) + " cm (x = " + Fixed(m.deflection.x) + " m)"));
    } else {
        maximaLabel_->setText(U("スパンがありません"));
    }
    // A cantilever gets no position line in the plot.
    const std::optional<double> calcPos = cantilever ? std::nullopt : std::optional<double>(b.CalcPos);
    plot_->SetLines(lines.Valid() ? std::optional<SpanLines>(std::move(lines)) : std::nullopt, units, calcPos);
    // SetLines leaves the plot's cursor alone, so a mouse at rest on the plot gets the values of
    // the changed member without having to move.
    ShowCursor(plot_->Cursor());
}

// Shows the hint instead of values when the mouse is off the span, the plot has no lines or no
// member is shown.
void SpanDiagramWindow::ShowCursor(std::optional<double> x) {
    const auto& lines = plot_->Lines();
    if (!x || !lines || !shown_) {
        cursorLabel_->setText(U("ﾏｳｽを図の上に置くと、その位置の値を表示します"));
        return;
    }
    const SpanValues v = lines->At(*x);
    const SpanPlotUnits units = UnitsOf(*shown_);
    cursorLabel_->setText(U("x = " + Fixed(*x) + " m    M = " + Fixed(v.M * units.factor) + " " + units.moment +
                            "    Q = " + Fixed(v.Q * units.factor) + " " + units.force + "    δ = " +
                            Fixed(v.delta) + " cm"));
}

// Stacks the beam view, the plot and the maxima line at their present sizes on the screen; the
// buttons and the mouse text stay out. If the mouse is over the plot, its dotted line is in the
// picture too.
QImage SpanDiagramWindow::Picture() const {
    const int w = std::max(beamView_->width(), plot_->width());
    const int h = beamView_->height() + plot_->height() + maximaLabel_->height();
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and a part narrower than the picture would leave some
    // of them showing.
    image.fill(Qt::white);
    QPainter p(&image);
    beamView_->render(&p, QPoint(0, 0));
    plot_->render(&p, QPoint(0, beamView_->height()));
    maximaLabel_->render(&p, QPoint(0, beamView_->height() + plot_->height()));
    return image;
}

void SpanDiagramWindow::CopyPicture() { QApplication::clipboard()->setImage(Picture()); }

} // namespace rys
