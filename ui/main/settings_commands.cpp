// The commands that open a dialog of the materials, the default data, the
// printer or the help: the species name list, the allowable stresses of the
// current member, the default data, the printer set-up, the help file and the
// version.
#include <QComboBox>
#include <QPrintDialog>

#include "app/qt/message_box.h"
#include "ui/dialogs/defalut_data.h"
#include "ui/dialogs/rys_ver.h"
#include "ui/dialogs/set_jushu_name_list.h"
#include "ui/dialogs/set_kyoyo_ouryokudo.h"
#include "ui/main/main_form.h"

namespace rys {

void MainForm::EditSpeciesList() {
    SetJushuNameList dialog(job_, SpeciesTablePath(), this);
    dialog.exec();
    if (job_.DialogCancelled == 1) return;
    // The species box shows the class's list as it is now, with the class's
    // remembered species; a species no longer listed is forgotten.
    std::string& remembered = classSpeciesMemory[job_.CurrentClass];
    FillSpeciesBox(job_.CurrentClass + 1);
    SetSpeciesText(remembered);
    if (Combo2->currentText().toStdString() != remembered) remembered.clear();
}

void MainForm::EditAllowableStresses() {
    SetKyoyoOuryokudo dialog(editor_, this);
    dialog.exec();
}

void MainForm::EditDefaults() {
    DefalutData dialog(job_, DefaultDataPath(), SpeciesTablePath(), this);
    dialog.exec();
}

void MainForm::PrinterSetup() {
    // The platform's dialog for the printer. The report takes the printer
    // (or the output file) chosen here and nothing else: it prints on A4
    // portrait, one copy of the pages the preview asks for, so the paper,
    // orientation, copies and page range chosen here never reach it. The
    // dialog's caption (where the platform shows it) and the preview's print
    // questions tell the user about the paper.
    QPrintDialog dialog(&Printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.setWindowTitle(QStringLiteral("ﾌﾟﾘﾝﾀｰの設定 (計算書は A4 縦で印刷します)"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.exec();
}

void MainForm::ShowHelp() { OpenDocument(this, helpFile_.toStdString()); }

void MainForm::ShowVersion() {
    Rys_Ver dialog(this);
    dialog.exec();
}

} // namespace rys
