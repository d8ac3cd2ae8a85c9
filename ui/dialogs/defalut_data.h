// The default data dialog DefalutData: the values a new job and a new member
// start with — the class and species, the base values of each class, the
// effective ratios, the default deflection limits, the units and the report
// settings. Confirming stores the edits into the job's default data and
// writes the default data file; cancelling discards every edit. The base
// values are typed as the full base strengths F and Young's modulus in N/mm²;
// the default data keep Fb/3, Fs/3 and E in kgf/cm².
//
// Controls (objectName, arrays indexed from 0): the tab strip "TabStrip1"
// with the pages "Picture2_0".."Picture2_2"; class options "Option1_0".."7",
// species box "Combo1", base values "Text3_0".."2", effective ratios
// "Text2_0".."3"; deflection limits "Text1_0".."7" (0..3 simple beam, 4..7
// cantilever); input unit "Option4_0"/"_1", output unit "Option2_0"/"_1",
// report heading "Text4", page numbers "Option3_0"/"_1", start page "Text5"
// with its label "Label5"; buttons "Command1_0" "デフォルト として設定する"
// and "Command1_1" "ｷｬﾝｾﾙ".
#pragma once

#include <QDialog>
#include <QString>

#include <array>

#include "model/job.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace rys {

class EntryField;

class DefalutData : public QDialog {
    Q_OBJECT
public:
    // Edits job.Defaults; `defaultsPath` is the default data file, written on
    // confirmation, `tablePath` the species table file (written when a class
    // without names gets its built-in names).
    DefalutData(Job& job, const QString& defaultsPath, const QString& tablePath, QWidget* parent = nullptr);

private slots:
    void Confirm();   // "デフォルト として設定する"
    void ClassChosen(int index, bool checked);
    void SpeciesChosen(int index);
    void PageNumberingChosen(int index, bool checked);

private:
    enum class Field { Limit, Ratio, Base };

    QWidget* BuildMaterialPage();
    QWidget* BuildLimitPage();
    QWidget* BuildOutputPage();
    void Open();
    // Refills the species box with the names of class index `k` and shows
    // DialogSpecies[k] in it.
    void ShowSpeciesOf(int k);
    // The class's three base value texts kept from the fields.
    void KeepBaseTexts();
    void FieldLeft(Field kind, int index);
    // The stored value a refused field gets back.
    QString StoredText(Field kind, int index) const;
    void Store();

    Job& job_;
    QString defaultsPath_;
    QString tablePath_;

    // Working state of the open dialog.
    int DialogClass = 0;
    int DialogSpeciesIndex = 0;
    std::array<QString, SpeciesClassCount> DialogSpecies;
    std::array<QString, SpeciesClassCount> DialogFbText, DialogFsText, DialogEText;
    bool refusing_ = false;

    QTabWidget* TabStrip1 = nullptr;
    std::array<QWidget*, 3> Picture2{};
    std::array<QRadioButton*, SpeciesClassCount> Option1{};
    QComboBox* Combo1 = nullptr;
    std::array<EntryField*, 3> Text3{};
    std::array<EntryField*, 4> Text2{};
    std::array<EntryField*, 8> Text1{};
    std::array<QRadioButton*, 2> Option4{};  // input unit
    std::array<QRadioButton*, 2> Option2{};  // output unit
    QLineEdit* Text4 = nullptr;
    std::array<QRadioButton*, 2> Option3{};  // page numbers
    QLabel* Label5 = nullptr;
    QLineEdit* Text5 = nullptr;
    std::array<QPushButton*, 2> Command1{};
};

} // namespace rys
