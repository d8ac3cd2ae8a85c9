// The print settings dialog PrintSetup: the report's heading, whether the
// pages are numbered in the footer and the number of the first page, the
// three report settings of the job; and the program's option of the report's
// appendix of the lines along the span.
#pragma once

#include <QDialog>

#include "app/program_options_file.h"
#include "model/rys_type.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rys {

class PrintSetup : public QDialog {
    Q_OBJECT
public:
    // Fills the fields from `info` and `options`; "OK" (after its question)
    // stores them back into them, "ｷｬﾝｾﾙ" leaves them as they were.
    PrintSetup(JobInfo& info, ProgramOptions& options, QWidget* parent = nullptr);

    // DialogCancelled: 1 after "ｷｬﾝｾﾙ" (or the close box), 0 after "OK".
    int Cancelled() const { return cancelled_; }

private slots:
    void NumberingChosen();  // an option of Frame1
    void Confirm();          // "OK"
    void Cancel();           // "ｷｬﾝｾﾙ"

protected:
    void reject() override;

private:
    JobInfo& info_;
    ProgramOptions& options_;
    int cancelled_ = 1;
    QLineEdit* Text1 = nullptr;       // heading
    QRadioButton* Option1[2] = {};    // 0 "付けない", 1 "付ける"
    QLabel* Label2 = nullptr;         // "開始ページ No."
    QLineEdit* Text2 = nullptr;       // first page number
    QCheckBox* Check1 = nullptr;      // the appendix of the lines along the span
    QPushButton* Command1[2] = {};    // OK, cancel
};

// Shows PrintSetup modal for the job's report settings and the program's
// options; returns DialogCancelled.
int RunPrintSetup(QWidget* owner, JobInfo& info, ProgramOptions& options);

} // namespace rys
