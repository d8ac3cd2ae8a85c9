// The calculation commands: the report ("計算書"), the check of one member
// ("個 別ﾁｪｯｸ") and storing the input area into the member ("変 更").
#include "ui/main/main_form.h"

namespace rys {

void MainForm::MakeReport() { ShowReportPreview(); }

void MainForm::CheckMember() {}

void MainForm::ChangeMember() {}

} // namespace rys
