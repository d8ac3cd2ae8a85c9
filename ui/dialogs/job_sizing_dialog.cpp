/*
 * Shows one row for each member with its current and its selected section, and gathers the
 * sections to apply. Both selections of a member, with free and with kept width, arrive ready in
 * members_; the check box only decides which one Shown returns. Filling the table, enabling the
 * buttons and answering all go through Shown, so they agree. Applying fills applied_ and accepts
 * the dialog; changing the members is left to the caller.
 */
#include "ui/dialogs/job_sizing_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

#include "app/qt/window_look.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

// The proposed section takes eight columns from ColumnProposed on: 4 + 8 = 12, the number of
// headings given to the table in the constructor.
enum Column { ColumnNo, ColumnName, ColumnCurrent, ColumnCurrentVerdict, ColumnProposed, ColumnCount = ColumnProposed + 8 };

} // namespace

JobSizingDialog::JobSizingDialog(std::vector<MemberSizing> members, QWidget* parent)
    : QDialog(parent), members_(std::move(members)) {
    dialog::SetUpFrame(this, "JobSizing");
    // Has to follow SetUpFrame, which sets the program title as caption.
    setWindowTitle(U("全部材の断面選定"));
    auto* heading = dialog::MakeHeading(this, "全部材の断面選定", "LabelHeading");

    MemberGrid = MakeSizingTable(this, "MemberGrid", "部材ごとの選定断面",
                                 {"No.", "部材名", "現在の断面", "判定", "選定断面", "面積(cm2)", "σ/fb", "τ/fs",
                                  "δ/δa", "N/(L/δ)", "決定要因", "判定"});
    MemberGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MemberGrid->setMinimumSize(720, 360);

    KeepWidth = MakeCheck(this, QStringLiteral("KeepWidth"), "幅を固定", "部材の幅を変えずに、せいだけを選びます");
    ApplySelectedButton = dialog::MakeCommand(this, QStringLiteral("ApplySelectedButton"), "選択した部材に適用", 140);
    ApplyAllButton = dialog::MakeCommand(this, QStringLiteral("ApplyAllButton"), "全て適用", 100);
    CloseButton = dialog::MakeCommand(this, QStringLiteral("CloseButton"), "閉じる", 90);

    connect(KeepWidth, &QCheckBox::toggled, this, &JobSizingDialog::ShowMembers);
    connect(MemberGrid, &QTableWidget::itemSelectionChanged, this, &JobSizingDialog::EnableApply);
    connect(ApplySelectedButton, &QPushButton::clicked, this, &JobSizingDialog::ApplySelected);
    connect(ApplyAllButton, &QPushButton::clicked, this, &JobSizingDialog::ApplyAll);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(MemberGrid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(KeepWidth);
    bottom->addStretch();
    bottom->addWidget(ApplySelectedButton);
    bottom->addWidget(ApplyAllButton);
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom);
    ApplyCommonLook(this);
    ShowMembers();
}

const SectionSelection& JobSizingDialog::Shown(const MemberSizing& m) const {
    return KeepWidth->isChecked() ? m.KeptWidth : m.Free;
}

void JobSizingDialog::ShowMembers() {
    // Rows selected under one width setting are not carried over to the other, where their
    // sections may differ.
    MemberGrid->clearSelection();
    MemberGrid->setRowCount(int(members_.size()));
    for (size_t i = 0; i < members_.size(); ++i) {
        const MemberSizing& m = members_[i];
        const SectionSelection& s = Shown(m);
        const int row = int(i);
        MemberGrid->setItem(row, ColumnNo, SizingCell(U(CountText(m.Member)), Qt::AlignRight));
        MemberGrid->setItem(row, ColumnName, SizingCell(U(m.Name)));
        // For a shape typed in as section properties, a fixed text stands in place of the size.
        MemberGrid->setItem(row, ColumnCurrent,
                            SizingCell(m.Shape == ShapeTypedIn ? U("断面性能") : SizeText(m.Shape, s.current.Width, s.current.Depth)));
        MemberGrid->setItem(row, ColumnCurrentVerdict, SizingCell(U(s.current.Passes() ? "OK" : "NG"), Qt::AlignCenter));
        // Each cell gets an empty item first. This removes what the previous setting showed and
        // ensures that the item used for the status text below exists.
        for (int c = ColumnProposed; c < ColumnCount; ++c) MemberGrid->setItem(row, c, SizingCell(QString()));
        if (s.chosen) {
            // chosen is a position in candidates, so it may be used only with the selection it
            // came from.
            FillCandidateCells(MemberGrid, row, ColumnProposed, m.Shape, s.candidates[*s.chosen]);
        } else {
            MemberGrid->item(row, ColumnProposed)
                ->setText(U(s.status == SelectionStatus::NonePasses ? "該当なし" : "対象外"));
        }
    }
    MemberGrid->resizeColumnsToContents();
    // Called directly because the buttons also depend on the width setting, and a selection that
    // was already empty sends no signal.
    EnableApply();
}

void JobSizingDialog::EnableApply() {
    bool any = false;
    for (const MemberSizing& m : members_) any = any || Shown(m).chosen.has_value();
    ApplyAllButton->setEnabled(any);
    // Rows without a chosen section do not count: the button needs at least one selected row that
    // has something to apply.
    bool selected = false;
    for (const QTableWidgetItem* item : MemberGrid->selectedItems())
        selected = selected || Shown(members_[size_t(item->row())]).chosen.has_value();
    ApplySelectedButton->setEnabled(selected);
}

// Rows are positions in members_, the same as in the table. Those without a chosen section are
// skipped, and if none remains the dialog stays open with applied_ empty.
void JobSizingDialog::Answer(const std::vector<int>& rows) {
    applied_.clear();
    for (const int row : rows) {
        const MemberSizing& m = members_[size_t(row)];
        const SectionSelection& s = Shown(m);
        if (!s.chosen) continue;
        const CandidateResult& c = s.candidates[*s.chosen];
        // Keeps the member's own number and not the row, so the result can be used without the
        // table.
        applied_.push_back({m.Member, {c.Width, c.Depth}});
    }
    if (!applied_.empty()) accept();
}

void JobSizingDialog::ApplySelected() {
    // The table lists selected cells, so a row with several of them comes up repeatedly; the set
    // keeps it once and in ascending order.
    std::set<int> rows;
    for (const QTableWidgetItem* item : MemberGrid->selectedItems()) rows.insert(item->row());
    Answer(std::vector<int>(rows.begin(), rows.end()));
}

void JobSizingDialog::ApplyAll() {
    std::vector<int> rows;
    // All rows are passed on, since Answer drops those without a section.
    for (size_t i = 0; i < members_.size(); ++i) rows.push_back(int(i));
    Answer(rows);
}

} // namespace rys
