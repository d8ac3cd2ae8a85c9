// The load rows of the current member: the load panels with their fields,
// the lines of the load list that carry the rows, selecting a row, and the
// commands that add, change, cancel and delete a row.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include "app/qt/message_box.h"
#include "base/number_splitter.h"
#include "base/numbers.h"
#include "model/input_check.h"
#include "model/load_line.h"
#include "ui/main/main_form.h"
#include "ui/main/main_form_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

bool ValidType(int type) { return type >= LoadPoint && type <= LoadSymTriangle; }

} // namespace

// ---------------------------------------------------------------------------
// The panels and their fields

std::vector<std::string> MainForm::LoadLines() const {
    std::vector<std::string> lines;
    lines.reserve(size_t(List2->count()));
    for (int i = 0; i < List2->count(); ++i) lines.push_back(List2->item(i)->text().toStdString());
    return lines;
}

std::array<std::string, 6> MainForm::LoadFieldTexts(int type) const {
    std::array<std::string, 6> texts;
    if (!ValidType(type)) return texts;
    const auto& fields = LoadText[type - 1];
    for (size_t i = 0; i < fields.size(); ++i) texts[i] = fields[i]->text().toStdString();
    return texts;
}

void MainForm::ClearLoadFields() {
    if (!ValidType(job_.CurrentLoadType)) return;
    for (auto* f : LoadText[job_.CurrentLoadType - 1]) f->clear();
}

// The panels lie on one another; the fields of the one shown are emptied.
void MainForm::ShowLoadFields(bool visible, int type) {
    if (!ValidType(type)) return;
    for (auto* f : LoadText[type - 1]) {
        f->setVisible(visible);
        f->clear();
    }
}

// Mode 1 keeps the texts of the panel's fields, mode 2 writes them into the
// panel's fields; slots past the last field of a panel keep what they held.
void MainForm::CarryLoadFields(int mode, int panel) {
    if (panel < 0 || panel >= 6) return;
    const auto& fields = LoadText[panel];
    for (size_t i = 0; i < fields.size(); ++i) {
        if (mode == 1)
            carriedLoadTexts[i] = fields[i]->text();
        else if (mode == 2)
            fields[i]->setText(carriedLoadTexts[i]);
    }
}

void MainForm::SetLoadUnitCaption() {
    const int t = job_.CurrentLoadType;
    if (!ValidType(t)) return;
    const char* unit = job_.InputUnit == UnitConventional ? "kg" : "N";
    loadUnitLabel[t - 1]->setText(t == LoadPoint ? QStringLiteral("(%1)").arg(U(unit))
                                                 : QStringLiteral("(%1/m2)").arg(U(unit)));
}

void MainForm::ShowLoadPanel() {
    const int t = job_.CurrentLoadType;
    if (!ValidType(t)) return;
    loadPanels->setCurrentIndex(t - 1);
    const QString file = QDir(folders_.install).filePath(U(LoadTypes()[t - 1].picture) +
                                                        (Cantilever() ? QStringLiteral("_C.JPG") : QStringLiteral(".JPG")));
    panelPicture[t - 1]->setPixmap(QPixmap(file));  // an empty picture when the file is missing
    SetLoadUnitCaption();
}

// A load type chosen: its panel comes to the front, and its fields receive
// what the fields of the panel shown before held, field by field.
void MainForm::LoadTypeChosen(int index, bool checked) {
    if (!checked) return;
    CarryLoadFields(1, previousLoadPanel);
    job_.CurrentLoadType = index + 1;
    ShowLoadFields(true, index + 1);
    ShowLoadPanel();
    previousLoadPanel = index;
    CarryLoadFields(2, index);
    const int t = index + 1;
    fullSpanButton->setVisible(t == LoadRisingTriangle || t == LoadFallingTriangle || t == LoadUniform ||
                               t == LoadSymTriangle);
}

void MainForm::FocusFirstLoadField() {
    if (ValidType(job_.CurrentLoadType)) LoadText[job_.CurrentLoadType - 1][0]->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// The list

void MainForm::LoadLineFromInput(int mode) {
    const QString line = U(WithLoadCase(rys::LoadLineFromInput(job_.CurrentLoadType, LoadFieldTexts(job_.CurrentLoadType)),
                                        loadCaseBox->currentIndex()));
    const QSignalBlocker quiet(List2);
    if (mode == 1) {
        List2->addItem(line);
    } else if (mode == 2) {
        if (QListWidgetItem* item = List2->item(List2->currentRow())) item->setText(line);
    }
}

// The lines of the current member's rows, each in its own type's columns;
// then the panel of the last row's type is shown.
void MainForm::FillLoadList() {
    if (job_.CurrentMember < 1 || job_.CurrentMember > MaxMembers) return;
    const BeamRecord& b = job_.Beam(job_.CurrentMember);
    const int rows = std::min<int>(b.LoadCount, MaxLoadRows);
    // The list shows this member's rows only: lines left from the input
    // area (after a refused add or command) go, also for a member without
    // rows, whose next store would otherwise take them.
    {
        const QSignalBlocker quiet(List2);
        List2->clear();
    }
    if (rows <= 0) {
        Label17->clear();
        return;
    }
    {
        const QSignalBlocker quiet(List2);
        for (int k = 0; k < rows; ++k) {
            job_.CurrentLoadType = b.LoadType[k];
            List2->addItem(U(LoadLineFromRecord(b, k, b.LoadType[k])));
        }
    }
    Label17->setText(U("1/" + CountText(List2->count())));
    // The last row's panel; a row of an unknown type leaves the panel shown.
    const int last = b.LoadType[rows - 1];
    if (ValidType(last)) Option2[last - 1]->setChecked(true);
    job_.CurrentLoadType = previousLoadPanel + 1;
}

// The fields of the selected line's row, on the panel of its type.
void MainForm::FillLoadInputFromLine() {
    QListWidgetItem* item = List2->item(List2->currentRow());
    if (!item) return;
    std::vector<float> n = SplitNumbers(item->text().toStdString(), 7);
    n.resize(7, 0.0f);
    const int type = RoundToInteger(n[0]);
    if (!ValidType(type)) return;
    job_.CurrentLoadType = type;
    Option2[type - 1]->setChecked(true);
    loadCaseBox->setCurrentIndex(LoadCaseOfLine(item->text().toStdString()));
    const auto& fields = LoadText[type - 1];
    auto put = [&](size_t field, float value) { fields[field]->setText(U(GeneralText(value))); };
    put(0, n[1]);
    switch (type) {
    case LoadPoint: put(1, n[2]); break;
    case LoadTrapezoid:
        for (size_t i = 1; i <= 4; ++i) put(i, n[2 + i]);
        put(5, n[2]);
        break;
    default:
        put(1, n[3]);
        put(2, n[4]);
        put(3, n[2]);
        break;
    }
}

void MainForm::LoadLinePicked(int row) { LoadRowSelected(row); }

void MainForm::SelectLoadLine(int row) {
    SetListRow(List2, row);
    LoadRowSelected(List2->currentRow());
}

void MainForm::ClearLoadSelection() { SetListRow(List2, -1); }

// A row selected: counted, highlighted in the diagram, put into its panel's
// fields, and the row's own commands enabled.
void MainForm::LoadRowSelected(int row) {
    if (row < 0) return;
    Label17->setText(U(CountText(row + 1) + "/" + CountText(List2->count())));
    DrawLoadLine(highlightedLoadRow, 0);
    highlightedLoadRow = row;
    DrawLoadLine(row, 1);
    FillLoadInputFromLine();
    SetButtonMode(ButtonMode::LoadRow);
}

// ---------------------------------------------------------------------------
// Commands

void MainForm::AddLoadRow() {
    if (List2->count() >= MaxLoadRows) {
        AskUser(this, "これ以上荷重データ数を増やすことはできません。\r   (最大荷重データ数 " + CountText(MaxLoadRows) + ")",
                AskOk);
        return;
    }
    if (const int code = CheckMemberInput(ReadInputArea()); code != 0) {
        ShowInputError(this, code);
        return;
    }
    FocusFirstLoadField();
    editor_.MarkInputEdited();
    LoadLineFromInput(1);
    RedrawBeamForSpanField();
    SelectLoadLine(List2->count() - 1);
    DrawEveryLoadLine();
    ClearLoadFields();
    SetButtonMode(ButtonMode::Member);
}

void MainForm::ChangeLoadRow() {
    const int row = List2->currentRow();
    if (List2->count() == 0 || row < 0) return;
    if (const int code = CheckMemberInput(ReadInputArea()); code != 0) {
        ShowInputError(this, code);
        return;
    }
    FocusFirstLoadField();
    const std::string question = "荷重データ No." + CountText(row + 1) + "  を変更します。\r\r[ " +
                                 List2->item(row)->text().toStdString() + " ]";
    if (AskUser(this, question, AskOkCancel) == AnswerCancel) return;
    editor_.MarkInputEdited();
    LoadLineFromInput(2);
    RedrawBeamForSpanField();
    DrawEveryLoadLine();
    ClearLoadFields();
    SetButtonMode(ButtonMode::Member);
}

void MainForm::CancelLoadRow() {
    ClearLoadFields();
    ClearLoadSelection();
    DrawEveryLoadLine();
    for (size_t i = 0; i < 5; ++i) carriedLoadTexts[i].clear();
    SetButtonMode(ButtonMode::Member);
}

void MainForm::DeleteLoadRow() {
    const int row = List2->currentRow();
    if (List2->count() == 0 || row < 0) return;
    const std::string question = "荷重データ (No." + CountText(row + 1) + ") を削除します。\r\r[ " +
                                 List2->item(row)->text().toStdString() + " ]";
    if (AskUser(this, question, AskOkCancel) == AnswerCancel) return;
    editor_.MarkInputEdited();
    {
        const QSignalBlocker quiet(List2);
        delete List2->takeItem(row);
    }
    if (List2->count() == 0) {
        ClearLoadSelection();
        Label17->clear();
    } else if (row < List2->count()) {
        SelectLoadLine(row);
    } else {
        // The last row went: no row is selected.
        ClearLoadSelection();
    }
    ClearLoadFields();
    RedrawBeamForSpanField();
    DrawEveryLoadLine();
    SetButtonMode(ButtonMode::Member);
}

void MainForm::FillFullSpan() {
    // The start (L1) and the loaded length (L2) of the panels whose load can
    // run over the whole span: the triangles, the uniform and the symmetric
    // triangle load.
    const int type = job_.CurrentLoadType;
    if (type != LoadRisingTriangle && type != LoadFallingTriangle && type != LoadUniform && type != LoadSymTriangle)
        return;
    QLineEdit* start = LoadText[type - 1][1];
    QLineEdit* length = LoadText[type - 1][2];
    const double span = ParseNumber(Text7[1]->text().toStdString());
    if (!(span > 0)) {
        AskUser(this, "スパン長を入力してください。", AskOk);
        return;
    }
    const double loaded = ParseNumber(length->text().toStdString());
    if (loaded > 0 && loaded != span &&
        AskUser(this, "長さデータをスパン長に変更し、全スパン荷重にします。", AskOkCancel) == AnswerCancel)
        return;
    start->clear();
    length->clear();
    length->setText(Text7[1]->text());
}

} // namespace rys
