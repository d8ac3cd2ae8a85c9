// The species name list editor through its real grid, cell editor and
// buttons: what it opens with, the keys of the grid and of the editor, the
// closing questions, what is stored and written, and a write that fails.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/qt/species_box.h"
#include "app/qt/window_look.h"
#include "base/file_io.h"
#include "materials/species.h"
#include "dialog_test_helpers.h"
#include "modal_helper.h"
#include "tests/support/save_scratch.h"
#include "ui/dialogs/set_jushu_name_list.h"
#include "window_helpers.h"

using namespace rys;

namespace {

// A double click on a cell as the window system delivers it (press,
// release, press, double click, release).
void DoubleClick(QTableWidget* grid, int row, int column) {
    // visualRect() answers in viewport coordinates, while the click below is aimed at the
    // top-level window, so the point is mapped from one to the other first.
    const QPoint inViewport = grid->visualRect(grid->model()->index(row, column)).center();
    QWidget* window = grid->window();
    // Sending the click to the native window lets Qt pick the widget under the point, just as for
    // a real mouse. The dialog must already be shown, because windowHandle() is null until the
    // native window exists, and the cell must be in view.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, grid->viewport()->mapTo(window, inViewport));
}

} // namespace

// Each test takes the fresh job from init(), opens the dialog on it with Open(), acts through the
// grid, the cell editor or the buttons, and then checks three places: the cells, the job's
// SpeciesNames and the table file. Cells, columns and class indexes count from 0 here, while the
// headers the user sees count from 1.
class SetJushuNameListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void opensWithTheTableAndTheCurrentClass();
    void printableKeyOpensTheEditorWithTheKey();
    void doubleClickOpensTheTrimmedTextAndEscapeDropsTheEdit();
    void deleteEmptiesTheCellAndEscapeUndoes();
    void enterAndTabWalkTheGridUpToTheLastCell();
    void upAndDownMoveWithinTheRows();
    void clickingAnotherCellWritesTheEditor();
    void okStoresTheFilledCellsInOrderAndWritesTheTable();
    void okStoresEveryRowOfEveryClass();
    void emptiedClassGetsItsBuiltInNamesBack();
    void okWithoutEditWritesNothing();
    void okAnsweredNoKeepsTheDialogOpen();
    void cancelAfterEditAsksAndNoKeepsTheEdit();
    void nameStillInTheEditorIsStoredByOk();
    void failedWriteIsToldAndTheOldFileStays();
    void everyControlHasAnAccessibleName();

private:
    // An empty path stands for tablePath_, the file in this test's own temporary folder. Only the
    // failing write passes another one.
    std::unique_ptr<SetJushuNameList> Open(const QString& tablePath = {});
    QTableWidget* Grid(const QWidget& d) { return Child<QTableWidget>(d, "MSFlexGrid1"); }
    QLineEdit* Editor(const QWidget& d) { return Child<QLineEdit>(d, "Text1"); }
    QString Cell(const QWidget& d, int row, int column) { return Grid(d)->item(row, column)->text(); }
    // Puts the cursor on a cell and gives the grid the focus.
    void Select(const QWidget& d, int row, int column) {
        Grid(d)->setCurrentCell(row, column);
        Grid(d)->setFocus();
    }

    // Owns the folder on disk: replacing or destroying the object removes the folder together with
    // any table a test wrote into it.
    std::unique_ptr<QTemporaryDir> dir_;
    QString tablePath_;
    std::unique_ptr<Job> job_;
};

// Qt Test calls init() before every test function, so no names, flags or files pass from one test
// to the next.
void SetJushuNameListTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // Only the path is made here, not the file. The tests that expect nothing to be written rely
    // on this when they check that the file does not exist.
    tablePath_ = dir_->filePath("QuimRys.TBL");
    job_ = std::make_unique<Job>();
    job_->SpeciesNames = BuiltInSpeciesTable();
    // Counted from 0, so this is the third class, and the cursor is expected in grid column 2 when
    // the dialog opens.
    job_->CurrentClass = 2;
}

std::unique_ptr<SetJushuNameList> SetJushuNameListTest::Open(const QString& tablePath) {
    auto dialog = std::make_unique<SetJushuNameList>(*job_, tablePath.isEmpty() ? tablePath_ : tablePath);
    // The window has to be active as well as visible, since hasFocus() is true only for a widget
    // in the active window and many checks depend on it.
    ShowActive(dialog.get());
    return dialog;
}

void SetJushuNameListTest::opensWithTheTableAndTheCurrentClass() {
    // Set to 1 beforehand so that the 0 checked at the end proves that opening the dialog clears
    // the flag.
    job_->DialogCancelled = 1;
    auto dialog = Open();
    QTableWidget* grid = Grid(*dialog);
    QCOMPARE(grid->rowCount(), 15);
    QCOMPARE(grid->columnCount(), 8);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("　１  類"));
    QCOMPARE(grid->horizontalHeaderItem(4)->text(), QString("　ﾕｰｻﾞｰ1"));
    QCOMPARE(grid->horizontalHeaderItem(7)->text(), QString("　３b 類"));
    QCOMPARE(grid->verticalHeaderItem(0)->text(), QString("1"));
    QCOMPARE(grid->verticalHeaderItem(14)->text(), QString("15"));
    // 300 twips for the row numbers, (10000 − 300) / 8 − 20 = 1192 twips a class.
    QCOMPARE(grid->verticalHeader()->width(), 20);
    // At 15 twips a pixel the row header's 300 twips are the 20 pixels checked above, and 1192 /
    // 15 is 79 in integer division, the remainder being dropped.
    QCOMPARE(grid->columnWidth(3), 1192 / 15);
    QCOMPARE(Cell(*dialog, 0, 0), QString("べいまつ"));
    QCOMPARE(Cell(*dialog, 1, 0), QString("ソ連からまつ"));
    // The first class has two built-in names, so its third row is the first empty one.
    QCOMPARE(Cell(*dialog, 2, 0), QString());
    QCOMPARE(Cell(*dialog, 6, 3), QString("スプルース"));
    // The cursor is in row 1 of the current class; nothing to undo yet.
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentColumn(), 2);
    QVERIFY(!Child<QLabel>(*dialog, "LabelUndo")->isEnabled());
    QCOMPARE(Child<QLabel>(*dialog, "LabelUndo")->text(), QString("[ESC] で取り消し"));
    QVERIFY(!Editor(*dialog)->isVisible());
    QCOMPARE(job_->DialogCancelled, 0);
}

void SetJushuNameListTest::printableKeyOpensTheEditorWithTheKey() {
    auto dialog = Open();
    // An empty cell, so the editor's text can come only from the keys typed.
    Select(*dialog, 2, 0);
    TypeKeys(Grid(*dialog), "さ");
    QLineEdit* editor = Editor(*dialog);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->hasFocus());
    QCOMPARE(editor->text(), QString("さ"));
    // The caret stands behind the opening key, so the keys that follow are appended: さ and then わら
    // give さわら.
    QCOMPARE(editor->cursorPosition(), 1);
    // visualRect() is relative to the viewport, so the editor must be placed in those same
    // coordinates to cover the cell exactly.
    QCOMPARE(editor->geometry(), Grid(*dialog)->visualRect(Grid(*dialog)->model()->index(2, 0)));
    QVERIFY(Child<QLabel>(*dialog, "LabelUndo")->isEnabled());
    TypeKeys(editor, "わら");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(Cell(*dialog, 2, 0), QString("さわら"));
    QVERIFY(!editor->isVisible());
    // Enter goes to the right, not down: from row 2, column 0 to row 2, column 1.
    QCOMPARE(Grid(*dialog)->currentRow(), 2);
    QCOMPARE(Grid(*dialog)->currentColumn(), 1);
    QVERIFY(Grid(*dialog)->hasFocus());

    // A blank (code 32) opens nothing.
    QTest::keyClick(Grid(*dialog), Qt::Key_Space);
    QVERIFY(!editor->isVisible());
}

void SetJushuNameListTest::doubleClickOpensTheTrimmedTextAndEscapeDropsTheEdit() {
    auto dialog = Open();
    // The text is set before the cell is selected, because Escape in the grid restores what the
    // cell held at the moment of selection. The blanks at both ends tell the cell's text from the
    // editor's trimmed copy.
    Grid(*dialog)->item(1, 2)->setText(" べいつが ");
    Select(*dialog, 1, 2);
    QTableWidget* grid = Grid(*dialog);
    DoubleClick(grid, 1, 2);
    QLineEdit* editor = Editor(*dialog);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QString("べいつが"));
    // The trimmed name has four characters, so position 4 is its end and the x typed next is
    // appended.
    QCOMPARE(editor->cursorPosition(), 4);
    TypeKeys(editor, "x");
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!editor->isVisible());
    QVERIFY(grid->hasFocus());
    // Escape would close a QDialog by default. Here the editor uses the key up, so the dialog has
    // to be still open.
    QVERIFY(dialog->isVisible());
    QCOMPARE(Cell(*dialog, 1, 2), QString(" べいつが "));
    QVERIFY(!Child<QLabel>(*dialog, "LabelUndo")->isEnabled());
    // Escape in the grid afterwards puts back the cell's text as it was
    // selected, never the dropped edit.
    QTest::keyClick(grid, Qt::Key_Escape);
    QCOMPARE(Cell(*dialog, 1, 2), QString(" べいつが "));
}

void SetJushuNameListTest::deleteEmptiesTheCellAndEscapeUndoes() {
    auto dialog = Open();
    Select(*dialog, 0, 0);
    QTest::keyClick(Grid(*dialog), Qt::Key_Delete);
    QCOMPARE(Cell(*dialog, 0, 0), QString());
    QVERIFY(Child<QLabel>(*dialog, "LabelUndo")->isEnabled());
    QTest::keyClick(Grid(*dialog), Qt::Key_Escape);
    QCOMPARE(Cell(*dialog, 0, 0), QString("べいまつ"));
    // One Escape uses up the undo: the name is back, the hint is disabled again, and the dialog
    // has not closed on that key.
    QVERIFY(!Child<QLabel>(*dialog, "LabelUndo")->isEnabled());
    QVERIFY(dialog->isVisible());
}

void SetJushuNameListTest::enterAndTabWalkTheGridUpToTheLastCell() {
    auto dialog = Open();
    QTableWidget* grid = Grid(*dialog);
    // Each case gives the start cell, the key that ends the edit and the cell expected next. Tab,
    // Return and the keypad's Enter follow one rule: column + 1, or column 0 of the next row after
    // column 7, with the row held at 14. So 3,7 leads to 4,0, but 14,7 leads to 14,0.
    const struct {
        int row, column;
        Qt::Key key;
        int nextRow, nextColumn;
    } cases[] = {
        {4, 2, Qt::Key_Tab, 4, 3},     // to the right
        {3, 7, Qt::Key_Return, 4, 0},  // from the last column to the next row
        {14, 6, Qt::Key_Tab, 14, 7},
        {14, 7, Qt::Key_Enter, 14, 0},  // the last cell: column 1 of row 15, no further
    };
    for (const auto& c : cases) {
        Select(*dialog, c.row, c.column);
        TypeKeys(grid, "z");
        QTest::keyClick(Editor(*dialog), c.key);
        // The text is looked up at the start cell, since the cursor has already moved on when the
        // key returns.
        QCOMPARE(Cell(*dialog, c.row, c.column), QString("z"));
        QCOMPARE(grid->currentRow(), c.nextRow);
        QCOMPARE(grid->currentColumn(), c.nextColumn);
        QVERIFY(!Editor(*dialog)->isVisible());
    }
}

void SetJushuNameListTest::upAndDownMoveWithinTheRows() {
    auto dialog = Open();
    QTableWidget* grid = Grid(*dialog);
    // The row moves by one and is held within 0 to 14 without wrapping: Up in row 0 and Down in
    // row 14 stay where they are. The edit is still written and the editor still closes its turn
    // with the focus in the grid.
    const struct {
        int row;
        Qt::Key key;
        int nextRow;
    } cases[] = {{5, Qt::Key_Up, 4}, {5, Qt::Key_Down, 6}, {0, Qt::Key_Up, 0}, {14, Qt::Key_Down, 14}};
    for (const auto& c : cases) {
        Select(*dialog, c.row, 5);
        TypeKeys(grid, "u");
        QTest::keyClick(Editor(*dialog), c.key);
        QCOMPARE(Cell(*dialog, c.row, 5), QString("u"));
        QCOMPARE(grid->currentRow(), c.nextRow);
        QCOMPARE(grid->currentColumn(), 5);
        QVERIFY(grid->hasFocus());
    }
}

void SetJushuNameListTest::clickingAnotherCellWritesTheEditor() {
    auto dialog = Open();
    QTableWidget* grid = Grid(*dialog);
    Select(*dialog, 3, 0);
    TypeKeys(grid, "ひめこまつ");
    // Item views take mouse events on their viewport, so the click goes there and not to the grid.
    // No key ends the edit first; the click alone has to write the old cell and then move the
    // cursor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(7, 4)).center());
    QCOMPARE(Cell(*dialog, 3, 0), QString("ひめこまつ"));
    QVERIFY(!Editor(*dialog)->isVisible());
    QCOMPARE(grid->currentRow(), 7);
    QCOMPARE(grid->currentColumn(), 4);
}

void SetJushuNameListTest::okStoresTheFilledCellsInOrderAndWritesTheTable() {
    job_->DialogCancelled = 1;
    auto dialog = Open();
    QTableWidget* grid = Grid(*dialog);
    // Class 2: the second of three names cleared. Class 4: a name far below
    // the others, after a gap. Class 5: a name typed with a leading blank.
    Select(*dialog, 1, 1);
    // Leaves a gap between the first and third names, which storing has to close.
    QTest::keyClick(grid, Qt::Key_Delete);
    Select(*dialog, 11, 3);
    TypeKeys(grid, "ねずこ");
    QTest::keyClick(Editor(*dialog), Qt::Key_Return);
    // Set on the item directly, without the editor, so the leading blank reaches OK exactly as
    // given.
    grid->item(5, 4)->setText(" 合板");

    // The answer is arranged before the click, because the question is modal and would otherwise
    // hold the test inside the click.
    auto box = AnswerNextModal("はい");
    QTest::mouseClick(Child<QPushButton>(*dialog, "Command1_0"), Qt::LeftButton);
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QString("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE(box->text, QString("樹種名リストを変更しますか？"));
    QCOMPARE(box->buttons, QStringList({"はい", "いいえ"}));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(job_->DialogCancelled, 0);

    const SpeciesNameTable& t = job_->SpeciesNames;
    // Row 1 was emptied, so べいひ moves up from index 2 to 1, the count falls from 3 to 2, and the
    // slot it left must be empty too.
    QCOMPARE(t.Count[1], 2);
    QCOMPARE(t.Names[1][0], std::string("ひば"));
    QCOMPARE(t.Names[1][1], std::string("べいひ"));
    QVERIFY(t.Names[1][2].empty());
    // The class had seven names in rows 0 to 6. The new one from row 11 becomes the eighth, at
    // index 7, as the empty rows between are skipped.
    QCOMPARE(t.Count[3], 8);
    QCOMPARE(t.Names[3][7], std::string("ねずこ"));
    QCOMPARE(t.Count[4], 2);
    QCOMPARE(t.Names[4][1], std::string(" 合板"));  // as typed
    QCOMPARE(t.Count[0], 2);
    // The file must hold the same table as the job, byte for byte.
    QCOMPARE(FileBytes(tablePath_), QByteArray::fromStdString(SpeciesTableBytes(t)));
}

// A name typed into every cell, the last row too, walking the grid with
// Enter: each class holds fifteen names in their rows, and the file too.
void SetJushuNameListTest::okStoresEveryRowOfEveryClass() {
    auto dialog = Open();
    QTableWidget* grid = Grid(*dialog);
    const auto name = [](int row, int column) { return QStringLiteral("n%1-%2").arg(column + 1).arg(row + 1); };
    Select(*dialog, 0, 0);
    // The loops run in the order in which Enter walks the grid, row by row and left to right. The
    // cursor is placed just once, before them, so the checks inside also prove each step of the
    // walk, including the jump from column 7 to the next row.
    for (int row = 0; row < 15; ++row)
        for (int column = 0; column < 8; ++column) {
            QCOMPARE(grid->currentRow(), row);
            QCOMPARE(grid->currentColumn(), column);
            // Some of these cells already hold a built-in name; the first key typed replaces it
            // instead of adding to it.
            TypeKeys(grid, name(row, column));
            QTest::keyClick(Editor(*dialog), Qt::Key_Return);
        }
    auto box = AnswerNextModal("はい");
    QTest::mouseClick(Child<QPushButton>(*dialog, "Command1_0"), Qt::LeftButton);
    QTRY_VERIFY(box->seen);
    const SpeciesNameTable& t = job_->SpeciesNames;
    for (int column = 0; column < 8; ++column) {
        QCOMPARE(t.Count[column], 15);
        for (int row = 0; row < 15; ++row) QCOMPARE(QString::fromStdString(t.Names[column][row]), name(row, column));
    }
    QCOMPARE(FileBytes(tablePath_), QByteArray::fromStdString(SpeciesTableBytes(t)));
    // Reading the file into a fresh table shows that a completely filled table also survives the
    // way back, which comparing bytes alone would not prove.
    SpeciesNameTable back;
    QVERIFY(ReadSpeciesTable(back, PathFromUtf8(tablePath_.toStdString())).ok());
    QVERIFY(back == t);
}

void SetJushuNameListTest::emptiedClassGetsItsBuiltInNamesBack() {
    job_->SpeciesNames.Names[7][1] = "にれ";
    // The count tells how many slots are in use, so it has to be raised together with the added
    // name.
    job_->SpeciesNames.Count[7] = 2;
    auto dialog = Open();
    for (int row : {0, 1}) {
        Select(*dialog, row, 7);
        QTest::keyClick(Grid(*dialog), Qt::Key_Delete);
    }
    auto box = AnswerNextModal("はい");
    Child<QPushButton>(*dialog, "Command1_0")->click();
    QTRY_VERIFY(box->seen);
    // Storing leaves the class at zero names; the built-in ones return only when a species box is
    // filled.
    QCOMPARE(job_->SpeciesNames.Count[7], 0);
    QVERIFY(FileBytes(tablePath_).endsWith(" 0 \r\n"));  // the last class, with no names
    // The next time the class is chosen, a species box shows its built-in names.
    QComboBox box8;
    // The class is passed counted from 1, so 8 here is index 7 in the table. The call also puts
    // the built-in name into the job, which is why the count is 1 afterwards.
    FillSpeciesBox(nullptr, &box8, job_->SpeciesNames, 8, tablePath_);
    QCOMPARE(box8.count(), 1);
    QCOMPARE(box8.itemText(0), QString("からまつ"));
    QCOMPARE(job_->SpeciesNames.Count[7], 1);
}

void SetJushuNameListTest::okWithoutEditWritesNothing() {
    auto dialog = Open();
    auto box = AnswerNextModal("はい", 300);
    QTest::mouseClick(Child<QPushButton>(*dialog, "Command1_0"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // The wait is longer than the 300 given to AnswerNextModal, so a question that appeared late
    // would still be noticed before the check.
    QTest::qWait(400);
    QVERIFY(!box->seen);
    QVERIFY(!QFile::exists(tablePath_));
    QVERIFY(job_->SpeciesNames == BuiltInSpeciesTable());
}

void SetJushuNameListTest::okAnsweredNoKeepsTheDialogOpen() {
    auto dialog = Open();
    Select(*dialog, 0, 0);
    QTest::keyClick(Grid(*dialog), Qt::Key_Delete);
    auto box = AnswerNextModal("いいえ");
    Child<QPushButton>(*dialog, "Command1_0")->click();
    QTRY_VERIFY(box->seen);
    QVERIFY(dialog->isVisible());
    // The question comes before anything is stored, so No leaves both the job and the disk as they
    // were.
    QVERIFY(job_->SpeciesNames == BuiltInSpeciesTable());
    QVERIFY(!QFile::exists(tablePath_));
}

void SetJushuNameListTest::cancelAfterEditAsksAndNoKeepsTheEdit() {
    auto dialog = Open();
    Select(*dialog, 0, 0);
    QTest::keyClick(Grid(*dialog), Qt::Key_Delete);
    auto box = AnswerNextModal("いいえ");
    Child<QPushButton>(*dialog, "Command1_1")->click();
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->text, QString("処理を中止しますか？"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(Cell(*dialog, 0, 0), QString());

    // The close box asks the same; Yes closes without storing.
    box = AnswerNextModal("はい");
    // Closing the window takes another path than the button but must end in the same question, and
    // the deletion kept above is still there to ask about.
    dialog->close();
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->text, QString("処理を中止しますか？"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(job_->DialogCancelled, 1);
    QVERIFY(job_->SpeciesNames == BuiltInSpeciesTable());
    QVERIFY(!QFile::exists(tablePath_));
}

void SetJushuNameListTest::nameStillInTheEditorIsStoredByOk() {
    auto dialog = Open();
    // Opened by a key, and opened by a double click: either way the name the
    // user sees in the editor when pressing "O K" is stored.
    Select(*dialog, 2, 0);
    TypeKeys(Grid(*dialog), "かや");
    QTableWidget* grid = Grid(*dialog);
    auto boxes = AnswerModalsInTurn({"はい"});
    // click() does not move the focus, so the editor is still open and never loses it. OK itself
    // has to take over the text.
    Child<QPushButton>(*dialog, "Command1_0")->click();
    QTRY_COMPARE(boxes->size(), 1);
    QCOMPARE(job_->SpeciesNames.Count[0], 3);
    QCOMPARE(job_->SpeciesNames.Names[0][2], std::string("かや"));

    auto again = Open();
    grid = Grid(*again);
    // The second dialog starts from the job the first one changed. Double-clicking puts the caret
    // behind ひば, so the typed 2 makes ひば2.
    Select(*again, 0, 1);
    DoubleClick(grid, 0, 1);
    TypeKeys(Editor(*again), "2");
    boxes = AnswerModalsInTurn({"はい"});
    Child<QPushButton>(*again, "Command1_0")->click();
    QTRY_COMPARE(boxes->size(), 1);
    QCOMPARE(job_->SpeciesNames.Names[1][0], std::string("ひば2"));
}

void SetJushuNameListTest::failedWriteIsToldAndTheOldFileStays() {
    // A folder holding the old table that can no longer be written: a
    // read-only tmpfs as root (which ignores permission bits), else the
    // permission bits.
    save_testing::Scratch folder;
    // 1u << 20 is 1,048,576 bytes, ample for one table. Without a mount, root could write anyway
    // and the test would prove nothing, so it is skipped.
    if (save_testing::IsRoot() && !folder.MountTmpfs(1u << 20)) QSKIP("running as root and no tmpfs can be mounted");
    const QString path = QString::fromStdString((folder.path() / "QuimRys.TBL").string());
    // The old table has to be written while the folder still accepts it; its bytes are then kept
    // for the comparison at the end.
    QVERIFY(WriteSpeciesTable(job_->SpeciesNames, PathFromUtf8(path.toStdString())).ok());
    const QByteArray old = FileBytes(path);
    if (!folder.MakeReadOnly()) QSKIP("the folder cannot be made read-only");

    auto dialog = Open(path);
    Select(*dialog, 0, 0);
    QTest::keyClick(Grid(*dialog), Qt::Key_Delete);
    // Two boxes come one after the other: the question whether to change the list, then the notice
    // that saving failed.
    auto boxes = AnswerModalsInTurn({"はい", "OK"});
    Child<QPushButton>(*dialog, "Command1_0")->click();
    QTRY_COMPARE(boxes->size(), 2);
    QCOMPARE((*boxes)[1].title, QString("確認ﾒｯｾｰｼﾞ"));
    QVERIFY2((*boxes)[1].text.startsWith("次のファイルを保存できませんでした。\n\n" + NativePath(path) + "\n\n理由: "),
             qPrintable((*boxes)[1].text));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(FileBytes(path), old);
    // The names hold for this run all the same.
    QCOMPARE(job_->SpeciesNames.Count[0], 1);
}

void SetJushuNameListTest::everyControlHasAnAccessibleName() {
    auto dialog = Open();
    QCOMPARE(ControlsWithoutAccessibleName(*dialog), QStringList());
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetJushuNameListTest test;
    // The result of qExec() becomes the exit code, which is 0 only if no test failed.
    return QTest::qExec(&test, argc, argv);
}

#include "set_jushu_name_list_test.moc"
