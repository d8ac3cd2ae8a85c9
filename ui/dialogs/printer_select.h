// The printer dialog PrinterSelect ("プリンターの設定"): the installed
// printers with the program's current one selected; "O K" makes the chosen
// one the current printer.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPrinter;
class QPushButton;

namespace rys {

class PrinterSelect : public QDialog {
    Q_OBJECT
public:
    // `installed`: the device names of the installed printers in the
    // system's order; `current`: the current printer's name.
    PrinterSelect(const QStringList& installed, const QString& current, QWidget* parent = nullptr);

    // After "O K": the installed printer whose name equals Label1, or empty
    // when none does (then nothing changes). Empty after "ｷｬﾝｾﾙ".
    QString ChosenPrinter() const { return chosen_; }
    // DialogCancelled: 1 after "ｷｬﾝｾﾙ" (or the close box), 0 after "O K".
    int Cancelled() const { return cancelled_; }

private slots:
    void EntryClicked();  // a click on an entry: its name into Label1
    void EntryDoubleClicked(QListWidgetItem* item);  // acts as "O K"
    void Confirm();       // "O K"
    void Cancel();        // "ｷｬﾝｾﾙ"

protected:
    void reject() override;

private:
    QStringList installed_;
    QString chosen_;
    int cancelled_ = 1;
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1[2] = {};  // OK, cancel
};

// Shows PrinterSelect for the installed printers (CurrentInstalledPrinters)
// and, after "O K", makes the chosen one `printer`'s device. Returns
// DialogCancelled.
int RunPrinterSelect(QWidget* owner, QPrinter& printer);

} // namespace rys
