// The commands of the "設定(&S)" and "ﾍﾙﾌﾟ(&H)" menus: the species name list,
// the print settings, the default data, the help file and the version.
#include "app/qt/message_box.h"
#include "ui/main/main_form.h"

namespace rys {

void MainForm::EditSpeciesList() {}

void MainForm::EditPrintSettings() {}

void MainForm::EditDefaults() {}

void MainForm::ShowHelp() { OpenDocument(this, helpFile_.toStdString()); }

void MainForm::ShowVersion() {}

} // namespace rys
