// The species name list editor SetJushuNameList: the name lists of the eight
// species classes in one grid, one column per class and one row per name (at
// most 15). A cell is edited in a text box laid over it. Confirming stores the
// non-empty cells of each column, in order, into the job's species names and
// rewrites the species table file.
//
// Controls (objectName): the grid "MSFlexGrid1" (columns 0..7 = classes 1..8,
// rows 0..14 = names 1..15), the cell editor "Text1", the undo hint
// "LabelUndo", the buttons "Command1_0" "O K" and "Command1_1" "ｷｬﾝｾﾙ".
#pragma once

#include <QDialog>
#include <QString>

#include "model/job.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace rys {

class SetJushuNameList : public QDialog {
    Q_OBJECT
public:
    // Edits job.SpeciesNames; the cursor starts in the column of
    // job.CurrentClass. `tablePath` is the species table file.
    SetJushuNameList(Job& job, const QString& tablePath, QWidget* parent = nullptr);

    // Every way of closing passes here: the question before an unconfirmed
    // change is dropped, and the store of a confirmed one.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void Confirm();   // "O K"
    void Cancel();    // "ｷｬﾝｾﾙ"
    void CellEntered(int row, int column, int previousRow, int previousColumn);
    void CellDoubleClicked(int row, int column);

private:
    void BuildLayout();
    void FillGrid();
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);

    // The cell editor over the current cell, holding `text`, caret at its end.
    void OpenEditor(const QString& text);
    // Writes the visible editor's text into the cell it was opened on, and
    // hides it.
    void CommitEditor();
    bool GridKey(QKeyEvent* key);
    bool EditorKey(QKeyEvent* key);
    void MoveToNextCell();
    void MoveRow(int delta);
    void SetUndoPossible(bool possible);
    void StoreNames();

    Job& job_;
    QString tablePath_;
    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* LabelUndo = nullptr;
    QPushButton* Command1[2] = {};

    bool changed_ = false;       // Changed
    bool confirmed_ = false;     // Confirmed
    QString savedCellText_;      // SavedCellText
    int editorRow_ = -1, editorColumn_ = -1;
};

} // namespace rys
