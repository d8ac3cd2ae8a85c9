/*
 * Shows candidate sections in a table and answers the size the user picks. The dialog holds two
 * lists calculated beforehand, one with free width and one with the member's width kept; the check
 * box decides which one Shown() returns, and both filling the table and reading the picked row go
 * through it. Each toggle refills the table, selects the suggested row and updates the status line
 * and the apply button. The table helpers at the top are free functions, so another dialog can
 * build the same rows.
 */
#include "ui/dialogs/section_selection_dialog.h"

#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/qt/window_look.h"
#include "base/numbers.h"
#include "base/palette.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

QString RatioText(double r) { return U(FormatPattern(r, "#0.00", Precision::Double)); }

} // namespace

QTableWidgetItem* SizingCell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    // Leaving out ItemIsEditable keeps the cell read-only whatever edit triggers its table has.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QTableWidget* MakeSizingTable(QWidget* parent, const char* name, const char* accessibleName,
                              std::initializer_list<const char*> headers) {
    // The table starts without rows; the caller sets the row count before filling cells, since
    // setItem does nothing for a row that does not exist.
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(U(name));
    table->setAccessibleName(U(accessibleName));
    QStringList labels;
    for (const char* h : headers) labels << U(h);
    table->setHorizontalHeaderLabels(labels);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFont(FieldFont());
    return table;
}

QString SizeText(int shape, float width, float depth) {
    const std::string d = FormatPattern(depth, "#0");
    // A round log has one dimension, passed as the depth, and its width is ignored.
    if (shape == ShapeRoundLog) return U("φ" + d);
    return U(FormatPattern(width, "#0") + "×" + d);
}

// Cells are written from `column` rightwards, so a caller can put columns of its own in front. The
// order has to match the headings given to MakeSizingTable. setItem hands each cell to the table,
// which deletes the one it replaces.
void FillCandidateCells(QTableWidget* table, int row, int column, int shape, const CandidateResult& c) {
    table->setItem(row, column++, SizingCell(SizeText(shape, c.Width, c.Depth)));
    table->setItem(row, column++, SizingCell(U(FormatPattern(c.Area, "#0.0", Precision::Double)), Qt::AlignRight));
    for (double r : c.Ratios) table->setItem(row, column++, SizingCell(RatioText(r), Qt::AlignRight));
    table->setItem(row, column++, SizingCell(U(CheckName(c.Governing)), Qt::AlignCenter));
    auto* verdict = SizingCell(U(c.Passes() ? "OK" : "NG"), Qt::AlignCenter);
    if (!c.Passes()) verdict->setForeground(QColor(QRgb(PaletteRgb(PaletteRed))));
    table->setItem(row, column, verdict);
}

SectionSelectionDialog::SectionSelectionDialog(const std::string& memberLabel, int shape, SectionSelection free,
                                               SectionSelection keptWidth, QWidget* parent)
    : QDialog(parent), shape_(shape), free_(std::move(free)), kept_(std::move(keptWidth)) {
    dialog::SetUpFrame(this, "SectionSelection");
    setWindowTitle(U("断面選定"));

    auto* heading = dialog::MakeHeading(this, "断面選定", "LabelHeading");
    heading->setText(U("断面選定  " + memberLabel));
    // Read from free_, not from the parameter `free`, which was moved from in the initializer
    // list.
    const CandidateResult& now = free_.current;
    currentLabel = MakeLabel(this, "", "LabelCurrent");
    currentLabel->setText(U("現在の断面: ") + SizeText(shape_, now.Width, now.Depth) + U("  ") +
                          U(now.Passes() ? "OK" : "NG") + U("  (決定要因: ") + U(CheckName(now.Governing)) + U(")"));
    statusLabel = MakeLabel(this, "", "LabelStatus");

    CandidateGrid = MakeSizingTable(this, "CandidateGrid", "候補断面",
                                    {"断面(mm)", "面積(cm2)", "σ/fb", "τ/fs", "δ/δa", "N/(L/δ)", "決定要因", "判定"});
    CandidateGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CandidateGrid->setMinimumSize(560, 320);

    KeepWidth = MakeCheck(this, QStringLiteral("KeepWidth"), "幅を固定", "部材の幅を変えずに、せいだけを選びます");
    // Only a rectangle has a width that can be held while the depth varies.
    KeepWidth->setEnabled(shape_ == ShapeRectangle);
    ApplyButton = dialog::MakeCommand(this, QStringLiteral("ApplyButton"), "適用", 90);
    ApplyButton->setDefault(true);
    CancelButton = dialog::MakeCommand(this, QStringLiteral("CancelButton"), "ｷｬﾝｾﾙ", 90);

    connect(KeepWidth, &QCheckBox::toggled, this, &SectionSelectionDialog::ShowCandidates);
    connect(CandidateGrid, &QTableWidget::itemSelectionChanged, this, &SectionSelectionDialog::EnableApply);
    // A double click on a row answers at once, the same as selecting it and pressing the apply
    // button.
    connect(CandidateGrid, &QTableWidget::cellDoubleClicked, this, &SectionSelectionDialog::ApplyChosen);
    connect(ApplyButton, &QPushButton::clicked, this, &SectionSelectionDialog::ApplyChosen);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(currentLabel);
    layout->addWidget(CandidateGrid, 1);
    layout->addWidget(statusLabel);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(KeepWidth);
    bottom->addStretch();
    bottom->addWidget(ApplyButton);
    bottom->addWidget(CancelButton);
    layout->addLayout(bottom);
    ApplyCommonLook(this);
    // Comes last because it uses the table, the status label, the check box and the apply button,
    // which must all exist by then.
    ShowCandidates();
}

// Row numbers in the table are indexes into this list, so filling and picking must both use it.
const SectionSelection& SectionSelectionDialog::Shown() const { return KeepWidth->isChecked() ? kept_ : free_; }

void SectionSelectionDialog::ShowCandidates() {
    const SectionSelection& s = Shown();
    // Drops the selection of the list shown before; otherwise a row could stay selected when the
    // new list has no suggestion.
    CandidateGrid->clearSelection();
    CandidateGrid->setRowCount(int(s.candidates.size()));
    for (size_t i = 0; i < s.candidates.size(); ++i) FillCandidateCells(CandidateGrid, int(i), 0, shape_, s.candidates[i]);
    CandidateGrid->resizeColumnsToContents();
    // `chosen` is an index into `candidates`, and so also the table row to select and scroll to.
    if (s.chosen) {
        CandidateGrid->selectRow(int(*s.chosen));
        CandidateGrid->scrollToItem(CandidateGrid->item(int(*s.chosen), 0), QAbstractItemView::PositionAtCenter);
        const CandidateResult& c = s.candidates[*s.chosen];
        statusLabel->setText(U("条件を満たす最小断面: ") + SizeText(shape_, c.Width, c.Depth) + U("  (決定要因: ") +
                             U(CheckName(c.Governing)) + U(")"));
    } else if (s.status == SelectionStatus::NonePasses) {
        statusLabel->setText(U("条件を満たす断面がありません。"));
    } else {
        statusLabel->setText(U("断面性能入力の部材は断面選定できません。"));
    }
    statusLabel->setAccessibleName(statusLabel->text());
    // Called directly as well, since no selection signal arrives when the selection was empty and
    // stays empty.
    EnableApply();
}

void SectionSelectionDialog::EnableApply() {
    ApplyButton->setEnabled(!CandidateGrid->selectedItems().isEmpty());
}

void SectionSelectionDialog::ApplyChosen() {
    const QList<QTableWidgetItem*> picked = CandidateGrid->selectedItems();
    // Leaves the dialog open when there is no row to answer with.
    if (picked.isEmpty()) return;
    // Whole rows are selected, so the first picked cell is enough to tell the row.
    const CandidateResult& c = Shown().candidates[size_t(picked.first()->row())];
    // The size is copied by value and set only here, so after a cancel Chosen() stays empty.
    chosen_ = ChosenSize{c.Width, c.Depth};
    accept();
}

} // namespace rys
