/*
 * Edits the species names of the job, one column per class, in a grid with a single line edit laid
 * over the current cell. Keys reach the grid through eventFilter, which opens the editor;
 * CommitEditor writes its text back when the focus returns to the grid or another cell becomes
 * current. changed_ records that something was edited and confirmed_ that the user agreed to keep
 * it. The job's table stays untouched until done(), where StoreNames packs the names and writes
 * the species file.
 */
#include "ui/dialogs/set_jushu_name_list.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/qt/file_messages.h"
#include "app/qt/message_box.h"
#include "app/qt/typed_text.h"
#include "app/qt/window_look.h"
#include "base/file_io.h"
#include "base/numbers.h"
#include "materials/species.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/form_widgets.h"

namespace rys {

using namespace form;

namespace {

constexpr int kRows = MaxSpeciesNames;
constexpr int kColumns = SpeciesClassCount;

const char* const kHeaders[kColumns] = {"　１  類",  "　２  類",  "　３  類", "　４  類",
                                        "　ﾕｰｻﾞｰ1", "　ﾕｰｻﾞｰ2", "　３a 類", "　３b 類"};

// The grid's geometry in twips: the row number column 300 wide, each class
// column (grid width − 300) / 8 − 20.
constexpr int kTwipsPerPixel = 15;
constexpr int kGridWidthTwips = 10000;
constexpr int kRowNumberTwips = 300;
// (10000 - 300) / 8 - 20 is 1192.5 twips; rounded to a whole number and divided by 15 without
// remainder, that is 79 pixels.
int ClassColumnPixels() { return RoundToLong((kGridWidthTwips - kRowNumberTwips) / 8.0 - 20) / kTwipsPerPixel; }

} // namespace

SetJushuNameList::SetJushuNameList(Job& job, const QString& tablePath, QWidget* parent)
    : QDialog(parent), job_(job), tablePath_(tablePath) {
    dialog::SetUpFrame(this, "SetJushuNameList");
    BuildLayout();
    ApplyCommonLook(this);

    FillGrid();
    // Keeps a class number outside the grid from selecting a column that does not exist.
    const int column = std::clamp(job_.CurrentClass, 0, kColumns - 1);
    MSFlexGrid1->setCurrentCell(0, column);
    // The starting state is set explicitly after the grid is filled and the first cell selected,
    // so opening the dialog neither counts as an edit nor offers an undo.
    savedCellText_ = CellText(0, column);
    changed_ = false;
    confirmed_ = false;
    job_.DialogCancelled = 0;
    SetUndoPossible(false);
    MSFlexGrid1->setFocus();
}

void SetJushuNameList::BuildLayout() {
    auto* page = new QVBoxLayout(this);
    page->addWidget(dialog::MakeHeading(this, "  樹種名の登録  ", "Label1"));
    page->addWidget(MakeLabel(this, "使用する樹種名を登録して下さい。 （最大 15 個）", "Label2"));
    page->addWidget(MakeLabel(this, "ここで登録した樹種名は、部材データ、及びデフォルトの設定時に選択可能になります。",
                              "Label3"));
    page->addWidget(MakeLabel(
        this, "削除する場合は、空欄([Del]ｷｰを押す) にして下さい。削除後の空欄を詰める必要はありません。", "Label4"));

    MSFlexGrid1 = new QTableWidget(kRows, kColumns, this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(U("樹種名"));
    MSFlexGrid1->setFont(FieldFont());
    // The table's own editor never opens; editing goes through Text1, which needs its own key
    // handling.
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid's cells are not editable, so input method events have to be enabled for composed
    // Japanese text to reach eventFilter.
    MSFlexGrid1->setAttribute(Qt::WA_InputMethodEnabled, true);
    QStringList headers;
    for (const char* h : kHeaders) headers << U(h);
    MSFlexGrid1->setHorizontalHeaderLabels(headers);
    QStringList rowNumbers;
    for (int j = 1; j <= kRows; ++j) rowNumbers << U(FormatPattern(float(j), "#0"));
    MSFlexGrid1->setVerticalHeaderLabels(rowNumbers);
    QHeaderView* top = MSFlexGrid1->horizontalHeader();
    QHeaderView* left = MSFlexGrid1->verticalHeader();
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    left->setSectionResizeMode(QHeaderView::Fixed);
    left->setDefaultAlignment(Qt::AlignCenter);
    left->setFixedWidth(kRowNumberTwips / kTwipsPerPixel);
    left->setDefaultSectionSize(QFontMetrics(MSFlexGrid1->font()).height() + 8);
    for (int i = 0; i < kColumns; ++i) MSFlexGrid1->setColumnWidth(i, ClassColumnPixels());
    const int frame = 2 * MSFlexGrid1->frameWidth();
    // The size covers all rows and columns plus the frame, because the scroll bars are switched
    // off and a clipped cell could not be scrolled into view.
    MSFlexGrid1->setFixedSize(left->width() + kColumns * ClassColumnPixels() + frame,
                              top->sizeHint().height() + kRows * left->defaultSectionSize() + frame);
    MSFlexGrid1->installEventFilter(this);
    page->addWidget(MSFlexGrid1, 0, Qt::AlignHCenter);

    // As a child of the viewport, the editor shares the coordinates that visualRect returns in
    // OpenEditor.
    Text1 = new QLineEdit(MSFlexGrid1->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(U("樹種名"));
    AcceptOnlyStorableText(Text1, this);  // kept in the species table
    Text1->setFont(FieldFont());
    Text1->setFrame(false);
    Text1->hide();
    Text1->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText, so merely opening the editor on
    // a cell does not count as a change.
    connect(Text1, &QLineEdit::textEdited, this, [this] { changed_ = true; });

    auto* bottom = new QHBoxLayout;
    LabelUndo = MakeLabel(this, "[ESC] で取り消し", "LabelUndo");
    LabelUndo->setAccessibleName(LabelUndo->text());
    bottom->addWidget(LabelUndo);
    bottom->addStretch();
    Command1[0] = dialog::MakeCommand(this, Indexed("Command1", 0), "O K");
    Command1[1] = dialog::MakeCommand(this, Indexed("Command1", 1), "ｷｬﾝｾﾙ");
    bottom->addWidget(Command1[0]);
    bottom->addWidget(Command1[1]);
    page->addLayout(bottom);

    connect(Command1[0], &QPushButton::clicked, this, &SetJushuNameList::Confirm);
    connect(Command1[1], &QPushButton::clicked, this, &SetJushuNameList::Cancel);
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, &SetJushuNameList::CellEntered);
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, &SetJushuNameList::CellDoubleClicked);
}

void SetJushuNameList::FillGrid() {
    const SpeciesNameTable& table = job_.SpeciesNames;
    for (int i = 0; i < kColumns; ++i) {
        // A count outside 0 to kRows is brought into range before it limits the names read.
        const int count = std::clamp<int>(table.Count[i], 0, kRows);
        // Every cell gets an item, even an empty one, because SetCellText writes only where an
        // item exists. Entries past the count are shown blank.
        for (int j = 0; j < kRows; ++j)
            MSFlexGrid1->setItem(j, i, new QTableWidgetItem(j < count ? U(table.Names[i][j]) : QString()));
    }
}

QString SetJushuNameList::CellText(int row, int column) const {
    const QTableWidgetItem* item = MSFlexGrid1->item(row, column);
    return item ? item->text() : QString();
}

void SetJushuNameList::SetCellText(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = MSFlexGrid1->item(row, column)) item->setText(text);
}

void SetJushuNameList::SetUndoPossible(bool possible) { LabelUndo->setEnabled(possible); }

// ---------------------------------------------------------------------------
// The cell editor

void SetJushuNameList::OpenEditor(const QString& text) {
    // The cell is remembered because the current cell may already be a different one when
    // CommitEditor runs.
    editorRow_ = MSFlexGrid1->currentRow();
    editorColumn_ = MSFlexGrid1->currentColumn();
    if (editorRow_ < 0 || editorColumn_ < 0) return;
    Text1->setGeometry(MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(editorRow_, editorColumn_)));
    Text1->setText(text);
    Text1->show();
    Text1->setFocus(Qt::OtherFocusReason);
    // With nothing selected and the cursor at the end, the next key adds to the character that
    // opened the editor instead of replacing it.
    Text1->deselect();
    Text1->setCursorPosition(int(text.size()));
}

void SetJushuNameList::CommitEditor() {
    // A hidden editor has nothing pending. This lets CommitEditor be called from several places,
    // for instance twice when focus and cell change together.
    if (!Text1->isVisible()) return;
    Text1->hide();
    const QString text = Text1->text();
    // Opening the editor and leaving it with the same text writes nothing.
    if (text == CellText(editorRow_, editorColumn_)) return;
    SetCellText(editorRow_, editorColumn_, text);
    changed_ = true;
}

void SetJushuNameList::MoveToNextCell() {
    int row = MSFlexGrid1->currentRow();
    int column = MSFlexGrid1->currentColumn() + 1;
    // After the last column comes the first of the next row: from the end of row 2 to the start of
    // row 3. In the last row the row stays, so the move goes back to its first column.
    if (column >= kColumns) {
        column = 0;
        row = std::min(row + 1, kRows - 1);
    }
    MSFlexGrid1->setCurrentCell(row, column);
}

void SetJushuNameList::MoveRow(int delta) {
    const int row = MSFlexGrid1->currentRow() + delta;
    // A step beyond the top or bottom row is ignored.
    if (row >= 0 && row < kRows) MSFlexGrid1->setCurrentCell(row, MSFlexGrid1->currentColumn());
}

void SetJushuNameList::CellEntered(int row, int column, int, int) {
    // The pending text goes first, into the cell being left. Only then is the new cell's text
    // saved, as the value that Escape in the grid restores.
    CommitEditor();
    savedCellText_ = CellText(row, column);
    SetUndoPossible(false);
}

void SetJushuNameList::CellDoubleClicked(int row, int column) {
    MSFlexGrid1->setCurrentCell(row, column);
    // The current cell has to be set first, since OpenEditor takes its position from the grid.
    OpenEditor(CellText(row, column).trimmed());
}

bool SetJushuNameList::GridKey(QKeyEvent* key) {
    const int row = MSFlexGrid1->currentRow(), column = MSFlexGrid1->currentColumn();
    if (row < 0 || column < 0) return false;
    switch (key->key()) {
    case Qt::Key_Delete:
        // Only blanks the cell; the names below move up when StoreNames packs the column.
        SetCellText(row, column, QString());
        changed_ = true;
        SetUndoPossible(true);
        return true;
    case Qt::Key_Escape:
        // Puts back the text the cell had when it was entered. Returning true also keeps Escape
        // from reaching the dialog, which would close.
        SetCellText(row, column, savedCellText_);
        SetUndoPossible(false);
        return true;
    default:
        break;
    }
    // A printable character opens the editor with that character.
    const QString text = key->text();
    const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Shortcuts, keys without text, control characters and the space are left to the table's
    // normal handling, so the arrow keys still move between cells.
    if (command || text.isEmpty() || text.at(0).unicode() <= 32 || text.at(0).unicode() == 127) return false;
    // The typed character replaces the old text; the cell itself keeps that text until the editor
    // is committed.
    OpenEditor(text);
    SetUndoPossible(true);
    changed_ = true;
    return true;
}

bool SetJushuNameList::EditorKey(QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Tab is taken here so that it moves to the next cell instead of leaving the grid.
    case Qt::Key_Tab:
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);  // writes the text into the cell
        MoveToNextCell();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The focus change commits the text before the row moves, as for Enter.
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        MoveRow(key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Escape:
        // Hiding before the focus moves is what discards the typed text: the grid's FocusIn calls
        // CommitEditor, which returns at once for a hidden editor.
        Text1->hide();
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        SetUndoPossible(false);
        return true;
    default:
        return false;
    }
}

bool SetJushuNameList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSFlexGrid1) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return GridKey(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            CommitEditor();
            break;
        case QEvent::InputMethod: {
            // Text composed with the input method opens the editor as a key does.
            const auto* im = static_cast<QInputMethodEvent*>(event);
            if (!im->commitString().isEmpty() && !Text1->isVisible()) {
                OpenEditor(im->commitString());
                SetUndoPossible(true);
                changed_ = true;
                return true;
            }
            break;
        }
        default:
            break;
        }
    } else if (watched == Text1) {
        if (event->type() == QEvent::KeyPress) return EditorKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusIn) {
            const QString trimmed = Text1->text().trimmed();
            // Removes blanks around the text when editing starts; setText does not set changed_.
            if (trimmed != Text1->text()) Text1->setText(trimmed);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Closing

void SetJushuNameList::Confirm() {
    // A name still in the editor belongs to the list the user confirms.
    CommitEditor();
    // An unchanged list closes without a question, and since confirmed_ stays false nothing is
    // stored.
    if (changed_) {
        // Answering no returns to the dialog with the edits still in the grid.
        if (AskUser(this, "樹種名リストを変更しますか？", AskYesNo) == AnswerNo) return;
        confirmed_ = true;
    }
    job_.DialogCancelled = 0;
    accept();
}

void SetJushuNameList::Cancel() {
    confirmed_ = false;
    // If the user then declines to abandon the edits, the dialog stays open and a later Confirm
    // sets this back to 0.
    job_.DialogCancelled = 1;
    reject();
}

// Both accept() and reject() end here, and so does the close box, which makes this the one place
// to ask about unsaved edits and to store confirmed ones. Returning before QDialog::done keeps the
// dialog open.
void SetJushuNameList::done(int result) {
    if (changed_ && !confirmed_ && AskUser(this, "処理を中止しますか？", AskYesNo) == AnswerNo) return;
    if (confirmed_) StoreNames();
    QDialog::done(result);
}

void SetJushuNameList::StoreNames() {
    SpeciesNameTable& table = job_.SpeciesNames;
    for (int i = 0; i < kColumns; ++i) {
        int count = 0;
        for (int j = 0; j < kRows; ++j) {
            const QString text = CellText(j, i);
            // Blank cells are skipped and the rest move up: names in rows 0, 2 and 5 become
            // entries 0, 1 and 2 with a count of 3. Blanks are trimmed only for the test, so a
            // name is stored as it stands in the cell.
            if (!text.trimmed().isEmpty()) table.Names[i][count++] = text.toStdString();
        }
        table.Count[i] = count;
        // Clears the entries behind the last name, so that no removed name is left past the count.
        for (int j = count; j < kRows; ++j) table.Names[i][j].clear();
    }
    // The job's table is already updated here. When the write fails, the user is told, the names
    // stay in the job and the dialog still closes.
    const SaveResult saved = WriteSpeciesTable(table, PathFromUtf8(tablePath_.toStdString()));
    if (!saved.ok()) ReportFileFailure(this, FileAction::Write, tablePath_.toStdString(), saved.problem);
}

} // namespace rys
