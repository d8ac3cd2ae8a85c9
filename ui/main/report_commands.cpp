// The report's commands of the main window: the print settings of the job.
#include "ui/main/main_form.h"

namespace rys {

void MainForm::EditPrintSettings() {}

} // namespace rys
