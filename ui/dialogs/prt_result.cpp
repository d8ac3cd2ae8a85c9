/*
 * Shows the report's result rows and lets the user pick the one the preview should go to. The
 * caller's position_ serves as input and output: its JumpSlot picks the row selected at the start,
 * Jump writes the new slot and page, and reject sets the slot to 0 but leaves the page. List rows
 * and rows_ share their index, so the list must not be sorted or filtered.
 */
#include "ui/dialogs/prt_result.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/message_box.h"
#include "app/qt/window_look.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

// `rows` is moved into rows_ by the initializer, so the body must read rows_ only. `position` is
// kept by reference and must outlive the dialog.
PrtResult::PrtResult(std::vector<report::ResultRow> rows, PreviewPosition& position, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)), position_(position) {
    dialog::SetUpFrame(this, "PrtResult");
    setAccessibleName(U("断面算定結果 一覧表"));

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(MakeLabel(frame, "断面算定結果 一覧表", "Label2"), 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    Command1[1] = dialog::MakeCommand(frame, Indexed("Command1", 1), "ｼﾞｬﾝﾌﾟ", 120);
    Command1[1]->setToolTip(U("現在選択している梁の算定結果を表示します"));
    Command1[0] = dialog::MakeCommand(frame, Indexed("Command1", 0), "ｷｬﾝｾﾙ", 120);
    for (QPushButton* b : {Command1[1], Command1[0]}) {
        b->setMinimumHeight(26);
        buttons->addWidget(b);
    }
    frameLayout->addLayout(buttons);
    layout->addWidget(frame);

    // Column headings over the three fields of a row.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(U("断面算定結果 一覧表"));
    List1->setFont(FieldFont());
    const QFontMetrics metrics(List1->font());
    // The headings are placed in multiples of one digit's width in the list's font. They stand
    // over the fields of the row text only while each character column has that width, so a change
    // of font or of the column constants moves both together.
    const int column = metrics.horizontalAdvance(QLatin1Char('0'));
    auto* headings = new QWidget(this);
    static const char* captions[3] = {"部材名", "判   定", "ﾍﾟｰｼﾞ"};
    const int starts[3] = {1, int(1 + report::ResultNameColumns), int(1 + report::ResultNameColumns +
                                                                      report::ResultVerdictColumns)};
    for (int i = 0; i < 3; ++i) {
        QLabel* heading = MakeLabel(headings, captions[i]);
        heading->setObjectName(Indexed("Label1", i));
        heading->move(starts[i] * column + 6, 0);
    }
    // The labels are placed by hand without a layout, so the widget has no height of its own to
    // ask for and needs this minimum.
    headings->setMinimumHeight(metrics.height() + 2);
    layout->addWidget(headings);
    layout->addWidget(List1, 1);

    for (const auto& row : rows_) List1->addItem(U(row.text));
    List1->setMinimumWidth(column * int(1 + report::ResultNameColumns + report::ResultVerdictColumns +
                                        report::ResultPageColumns) + 40);
    List1->setMinimumHeight(290);
    if (!rows_.empty()) {
        const int last = static_cast<int>(rows_.size()) - 1;
        // Slots count from 1 and rows from 0, and the row is held to the last one. With 5 rows,
        // slot 3 selects row 2, slot 9 gives min(8, 4) = row 4, and slot 0 left by a cancel
        // selects row 0.
        List1->setCurrentRow(position_.JumpSlot >= 1 ? std::min(position_.JumpSlot - 1, last) : 0);
    }
    Command1[1]->setEnabled(!rows_.empty());

    connect(Command1[1], &QPushButton::clicked, this, &PrtResult::Jump);
    connect(Command1[0], &QPushButton::clicked, this, &PrtResult::Cancel);
    connect(List1, &QListWidget::itemDoubleClicked, this, &PrtResult::JumpToRow);
    ApplyCommonLook(this);
}

void PrtResult::Jump() {
    const int row = List1->currentRow();
    // Without a current row there is nothing to jump to, so this ends as a cancel, which also sets
    // JumpSlot to 0.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return Cancel();
    position_.JumpSlot = row + 1;
    position_.CurrentPage = rows_[static_cast<size_t>(row)].page;
    accept();
}

void PrtResult::JumpToRow() {
    Command1[1]->setEnabled(true);
    // The slot ignores the item of the signal: the press has already made the clicked row current,
    // and Jump reads that row.
    Jump();
}

void PrtResult::Cancel() { reject(); }

void PrtResult::reject() {
    // The 0 is the only sign of a cancel the caller gets, since RunResultList returns nothing.
    // CurrentPage keeps its value, so the preview's page is not lost.
    position_.JumpSlot = 0;
    QDialog::reject();
}

void RunResultList(QWidget* owner, std::vector<report::ResultRow> rows, PreviewPosition& position) {
    PrtResult dialog(std::move(rows), position, owner);
    dialog.exec();
}

} // namespace rys
