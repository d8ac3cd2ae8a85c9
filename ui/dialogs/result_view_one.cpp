/*
 * Calculates the job's current member and shows its four checks, the maxima along the span and,
 * where they apply, the load combinations. The constructor only builds empty labels; the work
 * starts in showEvent, which calls CalculateAndShow, and that ends with ShowCombinations. The
 * results pass through job_.CalcResult, so the calculation must come before any text is composed.
 * The job is held by reference and is modified by showing the window.
 */
#include "ui/dialogs/result_view_one.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/qt/window_look.h"
#include "base/palette.h"
#include "model/rys_cal.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/result_view_texts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

// Makes a label that fills one cell of the result. Plain text format keeps Qt from guessing at
// markup, so characters such as "<" in a text appear as they are.
QLabel* RowLabel(QWidget* parent, const QString& name, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

ResultView_One::ResultView_One(Job& job, QWidget* parent) : QDialog(parent), job_(job) {
    dialog::SetUpFrame(this, "ResultView_One");

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    grid->setHorizontalSpacing(12);
    static const char* titles[4] = {"曲げ応力度 σ", "せん断応力度 τ", "たわみ量 δ", "たわみスパン比"};
    for (int i = 0; i < 4; ++i) {
        auto* title = RowLabel(Frame1, Indexed("LabelTitle", i), Qt::AlignLeft);
        title->setText(U(titles[i]));
        // The value, unit, limit and verdict labels of a row are kept because each calculation
        // rewrites them; the title is fixed and needs no member. The index i is also the index
        // into the composed texts, so the order of `titles` must match theirs.
        valueLabel[i] = RowLabel(Frame1, Indexed("LabelValue", i), Qt::AlignRight);
        valueLabel[i]->setMinimumWidth(80);
        valueLabel[i]->setFont(FieldFont());
        unitLabel[i] = RowLabel(Frame1, Indexed("LabelUnit", i), Qt::AlignLeft);
        limitLabel[i] = RowLabel(Frame1, Indexed("LabelLimit", i), Qt::AlignLeft);
        limitLabel[i]->setMinimumWidth(90);
        limitLabel[i]->setFont(FieldFont());
        judgeLabel[i] = RowLabel(Frame1, Indexed("LabelJudge", i), Qt::AlignCenter);
        judgeLabel[i]->setMinimumWidth(30);
        QFont bold = judgeLabel[i]->font();
        bold.setBold(true);
        judgeLabel[i]->setFont(bold);
        grid->addWidget(title, i, 0);
        grid->addWidget(valueLabel[i], i, 1);
        grid->addWidget(unitLabel[i], i, 2);
        grid->addWidget(limitLabel[i], i, 3);
        grid->addWidget(judgeLabel[i], i, 4);
    }

    maxMomentLabel = RowLabel(this, QStringLiteral("LabelMaxMoment"), Qt::AlignLeft);
    maxMomentLabel->setAccessibleName(U("最大曲げﾓｰﾒﾝﾄ"));
    maxDeflectionLabel = RowLabel(this, QStringLiteral("LabelMaxDeflection"), Qt::AlignLeft);
    maxDeflectionLabel->setAccessibleName(U("最大たわみ"));
    shortfallLabel = RowLabel(this, QStringLiteral("LabelShortfall"), Qt::AlignLeft);
    shortfallLabel->setAccessibleName(U("算定位置の警告"));
    {
        // A widget's palette is returned as a constant reference, so the colour is changed in a
        // copy and set back.
        QPalette p = shortfallLabel->palette();
        p.setColor(QPalette::WindowText, QColor(QRgb(PaletteRgb(PaletteLightRed))));
        shortfallLabel->setPalette(p);
    }

    noteLabel = RowLabel(this, QStringLiteral("LabelNote"), Qt::AlignLeft);

    Command1 = dialog::MakeCommand(this, QStringLiteral("Command1"), "OK", 90);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    FrameCombinations = new QGroupBox(U("荷重の組合せ"), this);
    FrameCombinations->setObjectName(QStringLiteral("FrameCombinations"));
    auto* combinations = new QVBoxLayout(FrameCombinations);
    // One label is made for each place in the array, whatever the member needs; ShowCombinations
    // later hides those without a line.
    for (size_t i = 0; i < combinationLabel.size(); ++i) {
        combinationLabel[i] = RowLabel(FrameCombinations, Indexed("LabelCombination", int(i)), Qt::AlignLeft);
        combinationLabel[i]->setFont(FieldFont());
        combinations->addWidget(combinationLabel[i]);
    }
    governingLabel = RowLabel(FrameCombinations, QStringLiteral("LabelGoverning"), Qt::AlignLeft);
    combinations->addWidget(governingLabel);
    combinationVerdict = RowLabel(FrameCombinations, QStringLiteral("LabelCombinationVerdict"), Qt::AlignLeft);
    combinations->addWidget(combinationVerdict);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(maxMomentLabel);
    layout->addWidget(maxDeflectionLabel);
    layout->addWidget(shortfallLabel);
    layout->addWidget(FrameCombinations);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(noteLabel);
    bottom->addStretch();
    bottom->addWidget(Command1);
    layout->addLayout(bottom);

    ApplyCommonLook(this);
}

void ResultView_One::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They skip the calculation, because the labels are still filled; only a show made
    // by the program calculates.
    if (!event->spontaneous()) CalculateAndShow();
    Command1->setFocus();
}

void ResultView_One::CalculateAndShow() {
    const int n = job_.CurrentMember;
    // Members count from 1. With a number out of range the labels stay empty and ShowCombinations
    // is not reached, which is why that method can use CurrentMember without its own check.
    if (n < 1 || n > MaxMembers) return;
    // Must run before job_.CalcResult is read below; otherwise the texts would show the result of
    // whichever member was calculated before.
    CalculateMember(job_, n);
    const BeamRecord& beam = job_.Beam(n);
    const ResultViewTexts t = ComposeResultView(beam.Name, job_.CalcResult,
                                                SelectDeflectionLimits(beam, job_.Defaults), job_.InputUnit,
                                                job_.InputUnitFactor);
    Frame1->setTitle(U(t.frameCaption));
    for (int i = 0; i < 4; ++i) {
        valueLabel[i]->setText(U(t.values[i]));
        unitLabel[i]->setText(U(t.units[i]));
        limitLabel[i]->setText(U(t.limits[i]));
        judgeLabel[i]->setText(t.ok[i] ? QStringLiteral("OK") : QStringLiteral("NG"));
        QPalette p = judgeLabel[i]->palette();
        // Each row is coloured by its own verdict, blue for OK and red for NG, so one failed check
        // does not colour the others.
        p.setColor(QPalette::WindowText, QColor(QRgb(PaletteRgb(t.ok[i] ? PaletteLightBlue : PaletteLightRed))));
        judgeLabel[i]->setPalette(p);
    }
    noteLabel->setText(U(t.note));

    // The maxima come from lines along the whole span, and job_.CalcResult is passed along with
    // them to compose the texts. If the lines are not valid, all three labels are hidden, though
    // their texts are still set.
    const SpanLines lines(beam, job_.InputUnitFactor);
    const SpanMaximaTexts m = ComposeSpanMaxima(lines.Maxima(), job_.CalcResult, job_.InputUnit, job_.InputUnitFactor);
    maxMomentLabel->setVisible(lines.Valid());
    maxDeflectionLabel->setVisible(lines.Valid());
    // Hidden as well when there is no warning, so that the layout leaves no empty row.
    shortfallLabel->setVisible(lines.Valid() && !m.warning.empty());
    maxMomentLabel->setText(U(m.moment));
    maxDeflectionLabel->setText(U(m.deflection));
    shortfallLabel->setText(U(m.warning));
    ShowCombinations();
}

// Fills the combinations frame, or hides it and skips the calculation when the member is not
// checked by combinations. The current member must be within range, as CalculateAndShow makes
// sure.
void ResultView_One::ShowCombinations() {
    const int n = job_.CurrentMember;
    const bool shown = ChecksCombinations(job_.Beam(n));
    FrameCombinations->setVisible(shown);
    if (!shown) return;
    const CombinationTexts t = ComposeCombinations(CalculateCombinations(job_, n));
    // Runs over all labels and not just the lines, so that none keeps an old text: with two lines,
    // labels 0 and 1 are shown and the rest are hidden and emptied.
    for (size_t i = 0; i < combinationLabel.size(); ++i) {
        combinationLabel[i]->setVisible(i < t.lines.size());
        combinationLabel[i]->setText(i < t.lines.size() ? U(t.lines[i]) : QString());
        combinationLabel[i]->setAccessibleName(combinationLabel[i]->text());
    }
    governingLabel->setText(U(t.governing));
    // The accessible name is a copy and does not follow the text, so it is set again after each
    // change.
    governingLabel->setAccessibleName(governingLabel->text());
    combinationVerdict->setText(U(t.verdict));
    combinationVerdict->setAccessibleName(combinationVerdict->text());
    QPalette p = combinationVerdict->palette();
    p.setColor(QPalette::WindowText, QColor(QRgb(PaletteRgb(t.ok ? PaletteLightBlue : PaletteLightRed))));
    combinationVerdict->setPalette(p);
}

// Runs the window modally. The calculation happens inside exec, when the window is shown, so `job`
// holds the new result once this returns.
void ShowResultView(QWidget* owner, Job& job) {
    ResultView_One window(job, owner);
    window.exec();
}

} // namespace rys
