// "全部材の断面選定": every member's current section and the smallest standard
// section that passes, with its ratios and governing check. "選択した部材に適用"
// answers the selected members, "全て適用" every member with a proposal;
// "閉じる" nothing. The caller calculates the proposals and applies the
// answer as one step.
#pragma once

#include <QDialog>

#include <vector>

#include "model/section_selection.h"
#include "ui/dialogs/section_selection_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace rys {

// One member of the job as the dialog lists it.
struct MemberSizing {
    int Member = 0;  // 1-based
    std::string Name;
    int Shape = ShapeRectangle;
    bool NoCalc = false;
    SectionSelection Free, KeptWidth;
};

struct AppliedSize {
    int Member = 0;
    ChosenSize Size;
};

class JobSizingDialog : public QDialog {
    Q_OBJECT
public:
    JobSizingDialog(std::vector<MemberSizing> members, QWidget* parent = nullptr);

    // The members and sizes to apply, in member order.
    const std::vector<AppliedSize>& Applied() const { return applied_; }

private slots:
    void ShowMembers();
    void ApplySelected();
    void ApplyAll();
    void EnableApply();

private:
    const SectionSelection& Shown(const MemberSizing& m) const;
    void Answer(const std::vector<int>& rows);

    std::vector<MemberSizing> members_;
    std::vector<AppliedSize> applied_;
    QTableWidget* MemberGrid = nullptr;
    QCheckBox* KeepWidth = nullptr;
    QPushButton* ApplySelectedButton = nullptr;
    QPushButton* ApplyAllButton = nullptr;
    QPushButton* CloseButton = nullptr;
};

} // namespace rys
