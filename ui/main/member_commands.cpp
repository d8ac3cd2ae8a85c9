// The member list's commands: add, delete, clear the input area and the
// order of the members.
#include "ui/main/main_form.h"

namespace rys {

void MainForm::AddMember() {}

void MainForm::DeleteMember() {}

void MainForm::ClearInput() {}

void MainForm::MoveMemberUp() {}

void MainForm::MoveMemberDown() {}

} // namespace rys
