// The member dialog of the calculation commands: what to do with the member
// data in the input area (cancel, change and calculate, add and calculate).
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace rys {

// Answers of the member dialog.
enum MemberDialogChoice : int { MemberDialogCancel = 0, MemberDialogChange = 1, MemberDialogAdd = 2 };

class Rys_MsgBox : public QDialog {
    Q_OBJECT
public:
    // `text` is MemberDialogText; "変更して算定" is enabled only when the job
    // has a member (`memberCount` ≠ 0).
    Rys_MsgBox(const std::string& text, int memberCount, QWidget* parent = nullptr);

    int Answer() const { return answer_; }
    QPushButton* Button(int index) const { return buttons_[index]; }

private:
    int answer_ = MemberDialogCancel;
    QPushButton* buttons_[3] = {};
};

// Shows the dialog modal and returns MemberDialogAnswer: 0 when it was
// closed by its close box or "ｷｬﾝｾﾙ".
int RunMemberDialog(QWidget* owner, const std::string& text, int memberCount);

} // namespace rys
