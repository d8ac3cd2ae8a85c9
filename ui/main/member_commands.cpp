// The member list's commands: add, delete, clear the input area, the order
// of the members and the allowable stresses of the current member.
#include "ui/main/main_form.h"

namespace rys {

void MainForm::AddMember() {}

void MainForm::DeleteMember() {}

void MainForm::ClearInput() {}

void MainForm::MoveMemberUp() {}

void MainForm::MoveMemberDown() {}

void MainForm::EditAllowableStresses() {}

} // namespace rys
