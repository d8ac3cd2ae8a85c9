// The report's commands of the main window: the print settings of the job,
// and the preview of the report that "計算書" opens.
#include <memory>

#include "ui/dialogs/print_setup.h"
#include "ui/main/main_form.h"
#include "ui/preview/prt_paper.h"

#include <QCheckBox>

namespace rys {

void MainForm::EditPrintSettings() {
    JobInfo settings = job_.Info;
    job_.DialogCancelled = RunPrintSetup(this, settings);
    // The settings belong to the job: they are saved with it.
    if (job_.DialogCancelled == 0) editor_.SetReportSettings(settings);
}

void MainForm::ShowReportPreview() {
    PreviewOptions options;
    options.noCloseConfirm = Check2[1]->isChecked();
    options.rememberedState = &previewWindowState_;
    options.helpFile = helpFile_;
    // Composes the report (every member recalculated) under the wait cursor.
    auto preview = std::make_unique<PrtPaper>(job_, Printer(), std::move(options));
    SwitchToWindow(preview.get());
}

} // namespace rys
