// The commands that open a dialog of the materials, the default data, the
// printer or the help: the species name list, the allowable stresses of the
// current member, the default data, the printer set-up, the help file and the
// version.

#include "app/qt/message_box.h"
#include "ui/dialogs/set_kyoyo_ouryokudo.h"
#include "ui/main/main_form.h"

namespace rys {

void MainForm::EditSpeciesList() {}

void MainForm::EditAllowableStresses() {
    SetKyoyoOuryokudo dialog(job_, this);
    dialog.exec();
}

void MainForm::EditDefaults() {}

void MainForm::PrinterSetup() {}

void MainForm::ShowHelp() { OpenDocument(this, helpFile_.toStdString()); }

void MainForm::ShowVersion() {}

} // namespace rys
