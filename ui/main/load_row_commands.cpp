// The load list's commands: add, change, cancel and delete a load row, and
// the full span into the panel's length.
#include "ui/main/main_form.h"

namespace rys {

void MainForm::AddLoadRow() {}

void MainForm::ChangeLoadRow() {}

void MainForm::CancelLoadRow() {}

void MainForm::DeleteLoadRow() {}

void MainForm::FillFullSpan() {}

} // namespace rys
