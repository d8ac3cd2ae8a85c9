// The result window of "個 別ﾁｪｯｸ": the section check of the current member
// (bending and shear stress, deflection, span ratio), each with its limit and
// OK or NG, in the job's input unit; under it the largest moment and
// deflection along the span, and a warning in red when the values at the
// calculation's position fall short of them. It calculates the member when it
// is shown, so it always shows what the member's records hold at that moment.
#pragma once

#include <QDialog>

#include <array>

#include "model/job.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace rys {

class ResultView_One : public QDialog {
    Q_OBJECT
public:
    ResultView_One(Job& job, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Calculates job.CurrentMember and fills the labels.
    void CalculateAndShow();
    // The load combinations of the member, when it is checked by them.
    void ShowCombinations();

    Job& job_;
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 4> valueLabel{};
    std::array<QLabel*, 4> unitLabel{};
    std::array<QLabel*, 4> limitLabel{};
    std::array<QLabel*, 4> judgeLabel{};
    QLabel* maxMomentLabel = nullptr;
    QLabel* maxDeflectionLabel = nullptr;
    QLabel* shortfallLabel = nullptr;
    QGroupBox* FrameCombinations = nullptr;  // shown for a member checked by load combinations
    std::array<QLabel*, 3> combinationLabel{};
    QLabel* governingLabel = nullptr;
    QLabel* combinationVerdict = nullptr;
    QLabel* noteLabel = nullptr;
    QPushButton* Command1 = nullptr;
};

// Shows the result window modal, owned by `owner`, until it is closed.
void ShowResultView(QWidget* owner, Job& job);

} // namespace rys
