// The report's commands of the main window: the print settings of the job
// (and the program's report option beside them), and the preview of the
// report that "計算書" opens.
#include <memory>

#include "app/qt/file_messages.h"
#include "base/file_io.h"
#include "ui/dialogs/print_setup.h"
#include "ui/main/main_form.h"
#include "ui/preview/prt_paper.h"

#include <QCheckBox>

namespace rys {

void MainForm::EditPrintSettings() {
    JobInfo settings = job_.Info;
    ProgramOptions options = options_;
    job_.DialogCancelled = RunPrintSetup(this, settings, options);
    if (job_.DialogCancelled != 0) return;
    // The heading and the page numbers belong to the job: they are saved
    // with it. The appendix is the program's choice for every job: it is
    // kept beside the settings file at once.
    editor_.SetReportSettings(settings);
    if (options == options_) return;
    options_ = options;
    const SaveResult saved = WriteProgramOptions(options_, PathFromUtf8(ProgramOptionsPath().toStdString()));
    if (!saved.ok()) ReportFileFailure(this, FileAction::Write, ProgramOptionsPath().toStdString(), saved.problem);
}

void MainForm::ShowReportPreview() {
    PreviewOptions options;
    options.noCloseConfirm = Check2[1]->isChecked();
    options.rememberedState = &previewWindowState_;
    options.helpFile = helpFile_;
    options.report.spanAppendix = options_.spanAppendix;
    // Composes the report (every member recalculated) under the wait cursor.
    auto preview = std::make_unique<PrtPaper>(job_, Printer(), std::move(options));
    SwitchToWindow(preview.get());
}

} // namespace rys
