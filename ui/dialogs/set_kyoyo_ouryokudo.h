// The allowable stress editor SetKyoyoOuryokudo: the base strengths Fb, Fs
// and Young's modulus Eo of the current member, typed in N/mm², with the
// allowable stresses fo = F/3 shown beside them in SI and conventional units.
// "O K" stores them into the member (kgf/cm²) and makes them the values of
// the member's species class for the members that choose the class later.
//
// Controls (objectName): the entry fields "Text1_0" Fb, "Text1_1" Fs,
// "Text1_2" Eo; the results "Label1_0".."Label1_2" (SI, upper row) and
// "Label2_0".."Label2_2" (conventional, lower row); the class label
// "LabelClass"; the buttons "Command1_0" "O K", "Command1_1" "ｷｬﾝｾﾙ" and
// "Command2" "デフォルトに戻す".
#pragma once

#include <QDialog>

#include <array>

#include "model/job.h"
#include "model/job_editor.h"

class QLabel;
class QPushButton;

namespace rys {

class EntryField;

class SetKyoyoOuryokudo : public QDialog {
    Q_OBJECT
public:
    // Edits Beam(CurrentMember) of the editor's job, class CurrentClass;
    // "O K" stores through the editor.
    explicit SetKyoyoOuryokudo(JobEditor& editor, QWidget* parent = nullptr);

    // Esc on a button and the close box leave the dialog as "ｷｬﾝｾﾙ" does.
    void reject() override;

private slots:
    void StoreAndClose();      // "O K"
    void RestoreDefaults();    // "デフォルトに戻す"
    void ShowConversions(int field);
    void FieldLeft(int field);

private:
    void BuildLayout();
    // The three fields from the member's stored values.
    void FillFromMember();
    void FillFields(float fbo, float fso, float eo);
    // The first field whose number is not greater than 0, or −1.
    int FirstRefusedField() const;
    // Message 100, the fields from the member again, the focus into `field`.
    // Message 100, the field's stored value back (all three fields' values
    // when `every`), the focus back into the field.
    void RefuseField(int field, bool every = true);

    JobEditor& editor_;
    Job& job_;
    std::array<EntryField*, 3> Text1{};
    std::array<QLabel*, 3> Label1{};   // SI
    std::array<QLabel*, 3> Label2{};   // conventional
    QLabel* LabelClass = nullptr;
    std::array<QPushButton*, 2> Command1{};
    QPushButton* Command2 = nullptr;
    bool refusing_ = false;
};

} // namespace rys
