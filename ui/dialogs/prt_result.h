// The result list PrtResult ("断面算定結果 一覧表"): the members of the report
// with their verdict and page; "ｼﾞｬﾝﾌﾟ" (or a double-click) sends the preview
// to the chosen member's page and half page.
#pragma once

#include <QDialog>

#include <vector>

#include "report/result_list.h"

class QListWidget;
class QPushButton;

namespace rys {

// The page shown in the preview and the member jumped to last: JumpSlot is
// the member's sequence number in the report (odd: upper half of its page,
// even: lower half), 0 when the list was cancelled.
struct PreviewPosition {
    int CurrentPage = 1;
    int JumpSlot = 1;
};

class PrtResult : public QDialog {
    Q_OBJECT
public:
    // Fills the list and selects row JumpSlot − 1 (row 0 when JumpSlot < 1).
    PrtResult(std::vector<report::ResultRow> rows, PreviewPosition& position, QWidget* parent = nullptr);

private slots:
    void Jump();       // "ｼﾞｬﾝﾌﾟ"
    void JumpToRow();  // a double-click on a row
    void Cancel();  // "ｷｬﾝｾﾙ" and the close box

protected:
    void reject() override;

private:
    std::vector<report::ResultRow> rows_;
    PreviewPosition& position_;
    QListWidget* List1 = nullptr;
    QPushButton* Command1[2] = {};  // cancel, jump
};

// Shows the list modal; afterwards `position` holds the jump (or JumpSlot 0).
void RunResultList(QWidget* owner, std::vector<report::ResultRow> rows, PreviewPosition& position);

} // namespace rys
