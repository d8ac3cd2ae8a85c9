/*
 * Offers a list of printer names and reports the chosen one. The text of Label1 is the actual
 * choice: moving through the list copies a name into it, and Confirm looks that text up in
 * installed_. "O K" without touching the list therefore confirms the name already in the label.
 * RunPrinterSelect changes the printer only when a name was found.
 */
#include "ui/dialogs/printer_select.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/message_box.h"
#include "app/qt/window_look.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/installed_printers.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

PrinterSelect::PrinterSelect(const QStringList& installed, const QString& current, QWidget* parent)
    : QDialog(parent), installed_(installed) {
    dialog::SetUpFrame(this, "PrinterSelect");
    SetCaption(this, "プリンターの設定");
    setAccessibleName(windowTitle());

    auto* layout = new QVBoxLayout(this);
    QGroupBox* frame = MakeFrame(this, "プリンターの選択", "Frame1");
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(MakeLabel(frame, "選択されているプリンター", "Label2"));
    auto* picture = new QFrame(frame);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameShape(QFrame::Panel);
    picture->setFrameShadow(QFrame::Sunken);
    auto* pictureLayout = new QHBoxLayout(picture);
    pictureLayout->setContentsMargins(4, 2, 4, 2);
    Label1 = new QLabel(current, picture);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(U("選択されているプリンター"));
    pictureLayout->addWidget(Label1);
    frameLayout->addWidget(picture);
    List1 = new QListWidget(frame);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(U("プリンターの選択"));
    List1->addItems(installed_);
    List1->setMinimumSize(330, 120);
    // The current printer may be missing from the list; indexOf then gives -1 and no row is
    // preselected, while Label1 still shows the name.
    const int index = installed_.indexOf(current);
    if (index >= 0) List1->setCurrentRow(index);
    frameLayout->addWidget(List1);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1[0] = dialog::MakeCommand(this, Indexed("Command1", 0), "O K", 73);
    Command1[1] = dialog::MakeCommand(this, Indexed("Command1", 1), "ｷｬﾝｾﾙ", 73);
    for (QPushButton* b : Command1) buttons->addWidget(b);
    layout->addLayout(buttons);

    // Two signals feed the same slot: currentRowChanged also follows the keyboard, and itemClicked
    // reports a click on the row that is already current, where the row does not change.
    connect(List1, &QListWidget::itemClicked, this, &PrinterSelect::EntryClicked);
    connect(List1, &QListWidget::currentRowChanged, this, &PrinterSelect::EntryClicked);
    connect(List1, &QListWidget::itemDoubleClicked, this, &PrinterSelect::EntryDoubleClicked);
    connect(Command1[0], &QPushButton::clicked, this, &PrinterSelect::Confirm);
    connect(Command1[1], &QPushButton::clicked, this, &PrinterSelect::Cancel);
    ApplyCommonLook(this);
    // Takes back one application-wide override cursor, such as a wait cursor; Qt ignores the call
    // when none is set.
    QApplication::restoreOverrideCursor();
}

void PrinterSelect::EntryClicked() {
    // currentItem is null while no row is current; the label then keeps its text.
    if (QListWidgetItem* item = List1->currentItem()) Label1->setText(item->text());
}

void PrinterSelect::EntryDoubleClicked(QListWidgetItem* item) {
    // Takes the name from the clicked item itself, before Confirm reads the label.
    if (item) Label1->setText(item->text());
    Confirm();
}

void PrinterSelect::Confirm() {
    // Cleared first, so that a label matching no installed name leaves the result empty.
    // Confirming then still counts as "O K" (cancelled_ 0), but RunPrinterSelect leaves the
    // printer alone.
    chosen_.clear();
    for (const QString& name : installed_) {
        if (name == Label1->text()) {
            chosen_ = name;
            break;
        }
    }
    cancelled_ = 0;
    accept();
}

void PrinterSelect::Cancel() { reject(); }

void PrinterSelect::reject() {
    // Drops any choice, since RunPrinterSelect tests only the name and not the cancel mark before
    // it sets the printer.
    chosen_.clear();
    cancelled_ = 1;
    QDialog::reject();
}

int RunPrinterSelect(QWidget* owner, QPrinter& printer) {
    PrinterSelect dialog(CurrentInstalledPrinters().names, printer.printerName(), owner);
    dialog.exec();
    if (!dialog.ChosenPrinter().isEmpty()) printer.setPrinterName(dialog.ChosenPrinter());
    return dialog.Cancelled();
}

} // namespace rys
