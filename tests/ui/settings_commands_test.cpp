// The main window's commands that open the dialogs of the materials, the
// default data, the printer, the help and the version, through the real
// menu entries and buttons.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/qt/install_folder.h"
#include "app/qt/window_look.h"
#include "base/program_files.h"
#include "base/version.h"
#include "materials/default_data_file.h"
#include "dialog_test_helpers.h"
#include "form_driver.h"
#include "preview_helpers.h"
#include "modal_helper.h"
#include "ui/main/main_form.h"
#include "window_helpers.h"

using namespace rys;

namespace {

// Drives the main window's dialog commands and compares what each leaves in the Job, the window
// and the folder. Every test starts from what init prepares, an empty folder, a new Job and
// cleared settings, and Start puts a MainForm on them. The handler for the coming dialog is armed
// before the command is triggered, because the dialog opens during that call and the lines after
// it already look at the result. A handler that raises a further question arms its answer in the
// same way, just before the click.
QAction* Action(const QWidget& form, const char* name) { return Child<QAction>(form, name); }

} // namespace

class SettingsCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and, for the data-driven one, before each of its
    // rows.
    void init();
    void helpWithTheHelpFileMissing();
    void versionCommandShowsTheVersion();
    void speciesListConfirmedRefillsTheSpeciesBox();
    void speciesListCancelledLeavesTheSpeciesBox();
    void speciesListDroppingTheShownSpeciesEmptiesTheBoxText();
    void allowableStressButtonOpensTheEditor();
    void defaultsConfirmedWriteTheDefaultDataFile();
    void printerSetupOpensThePlatformDialog();
    void textsTheFilesCannotHoldAreRefused_data();
    void textsTheFilesCannotHoldAreRefused();

private:
    std::unique_ptr<MainForm> Start();

    // Replaced in init; a QTemporaryDir deletes its folder when destroyed, so files written by one
    // test do not reach the next.
    std::unique_ptr<QTemporaryDir> dir_;
    // The window works on this Job, so the Job must outlive it; each form is local to its test and
    // gone before init puts a new Job here.
    std::unique_ptr<Job> job_;
};

void SettingsCommandsTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    job_ = std::make_unique<Job>();
    // These settings are kept outside the temporary folder and would carry over from an earlier
    // test if they were not cleared.
    QSettings(QString::fromUtf8(SettingsOrganisation), QString::fromUtf8(SettingsApplication)).clear();
}

std::unique_ptr<MainForm> SettingsCommandsTest::Start() {
    auto form = std::make_unique<MainForm>(*job_, MainFormOptions{dir_->path(), 1280});
    form->show();
    Reactivate(form.get());
    return form;
}

void SettingsCommandsTest::helpWithTheHelpFileMissing() {
    auto form = Start();
    // The folder is new and holds no help file, so the command has nothing to open and must name
    // the path it looked for.
    const QString help = QDir(dir_->path()).absoluteFilePath(QString::fromUtf8(files::Help));
    QCOMPARE(form->HelpFilePath(), help);
    auto box = AnswerNextModal("OK");
    Action(*form, "MenuHelp_Mokuji")->trigger();
    // Runs the event loop until the box was seen, so a box that opens only after trigger has
    // returned is caught as well.
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QString("確認メッセージ"));
    QCOMPARE(box->text, NativePath(help) + " が見つかりません。");
}

void SettingsCommandsTest::versionCommandShowsTheVersion() {
    auto form = Start();
    auto box = AnswerNextModal("OK");
    Action(*form, "MenuHelp_Ver")->trigger();
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QString::fromUtf8(ProgramTitle));
    // Blank lines are dropped and contains() compares whole lines, so the spacing of the text is
    // free but each line must match exactly.
    const QStringList lines = box->text.split('\n', Qt::SkipEmptyParts);
    // The version is written out here, so a change of the version shown fails this test until the
    // literal follows.
    QVERIFY2(lines.contains("Ver.2.0.6"), qPrintable(box->text));
    QVERIFY(lines.contains("QUIM - Rys／木造梁桁断面算定"));
    QVERIFY(lines.contains("木造梁桁断面算定プログラム"));
    QVERIFY(lines.contains("for Windows95/98/2000"));
    QCOMPARE(box->buttons, QStringList({"OK"}));
}

void SettingsCommandsTest::speciesListConfirmedRefillsTheSpeciesBox() {
    auto form = Start();
    auto* species = Child<QComboBox>(*form, "Combo2");
    // The box starts with べいまつ and ソ連からまつ, in this order; the grid rows used in the species tests
    // rest on it.
    QCOMPARE(species->count(), 2);
    QCOMPARE(species->currentText(), QString("べいまつ"));
    auto opened = OnNextModal([](QWidget* dialog) {
        auto* grid = Child<QTableWidget>(*dialog, "MSFlexGrid1");
        // Rows 0 and 1 hold the two known species, so row 2 is the first free one and its name
        // becomes item 2 of the box.
        grid->setCurrentCell(2, 0);
        grid->setFocus();
        TypeKeys(grid, "ねずこ");
        // The question comes up during the click on the next line, so its answer must be armed
        // first.
        AnswerNextModal("はい");
        Child<QPushButton>(*dialog, "Command1_0")->click();
    });
    Action(*form, "MenuOption_JushuList")->trigger();
    QCOMPARE(*opened, QString("SetJushuNameList"));
    QCOMPARE(species->count(), 3);
    QCOMPARE(species->itemText(2), QString("ねずこ"));
    QCOMPARE(species->currentText(), QString("べいまつ"));  // the class's remembered species
    QVERIFY(QFile::exists(form->SpeciesTablePath()));
}

void SettingsCommandsTest::speciesListCancelledLeavesTheSpeciesBox() {
    auto form = Start();
    auto* species = Child<QComboBox>(*form, "Combo2");
    // Selects the second species, so that a box wrongly refilled and set back to its first entry
    // would be noticed.
    species->setCurrentIndex(1);
    OnNextModal([](QWidget* dialog) {
        auto* grid = Child<QTableWidget>(*dialog, "MSFlexGrid1");
        grid->setCurrentCell(0, 0);
        grid->setFocus();
        // Emptying a name makes the list an edited one, and only then does leaving it raise the
        // question answered below.
        QTest::keyClick(grid, Qt::Key_Delete);
        AnswerNextModal("はい");  // "処理を中止しますか？"
        Child<QPushButton>(*dialog, "Command1_1")->click();
    });
    Action(*form, "MenuOption_JushuList")->trigger();
    QCOMPARE(job_->DialogCancelled, 1);
    QCOMPARE(species->count(), 2);
    QCOMPARE(species->currentText(), QString("ソ連からまつ"));
}

void SettingsCommandsTest::speciesListDroppingTheShownSpeciesEmptiesTheBoxText() {
    auto form = Start();
    auto* species = Child<QComboBox>(*form, "Combo2");
    OnNextModal([](QWidget* dialog) {
        auto* grid = Child<QTableWidget>(*dialog, "MSFlexGrid1");
        // Row 0 is べいまつ, the species the box shows, so confirming the list without it takes away
        // the current choice.
        grid->setCurrentCell(0, 0);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Delete);
        AnswerNextModal("はい");
        Child<QPushButton>(*dialog, "Command1_0")->click();
    });
    Action(*form, "MenuOption_JushuList")->trigger();
    QCOMPARE(species->count(), 1);
    QCOMPARE(species->itemText(0), QString("ソ連からまつ"));
    // The box must not fall back to the one species left, which would show a choice that nobody
    // made.
    QCOMPARE(species->currentText(), QString());
}

void SettingsCommandsTest::allowableStressButtonOpensTheEditor() {
    auto form = Start();
    // Set in the Job after the window is up, so the editor has to take the value from the Job when
    // it opens.
    job_->Beam(1).Fbo = 100.0f;
    auto opened = OnNextModal([](QWidget* dialog) {
        // 1 kgf/cm² is 0.0980665 N/mm², so 100 × 0.0980665 × 3 = 29.42, which the field shows as
        // 29.4.
        QCOMPARE(Child<QLineEdit>(*dialog, "Text1_0")->text(), QString("29.4"));  // 100 kgf/cm² × 3
        Child<QPushButton>(*dialog, "Command1_1")->click();
    });
    Child<QPushButton>(*form, "Command3")->click();
    QCOMPARE(*opened, QString("SetKyoyoOuryokudo"));
    QCOMPARE(job_->DialogCancelled, 1);
    // Exact equality shows that the cancelled editor wrote nothing back: 29.4 converted back would
    // give about 99.93, not 100.
    QCOMPARE(job_->Beam(1).Fbo, 100.0f);
}

void SettingsCommandsTest::defaultsConfirmedWriteTheDefaultDataFile() {
    auto form = Start();
    // Without this check a file that was there from the start could pass for the one the dialog
    // writes.
    QVERIFY(!QFile::exists(form->DefaultDataPath()));
    auto opened = OnNextModal([](QWidget* dialog) {
        auto* ratio = Child<QLineEdit>(*dialog, "Text2_2");
        ratio->setText("75");
        AnswerNextModal("はい");
        Child<QPushButton>(*dialog, "Command1_0")->click();
    });
    Action(*form, "MenuOption_Def")->trigger();
    QCOMPARE(*opened, QString("DefalutData"));
    // The confirmed value must reach both the running program's defaults and the file, which is
    // read back into a separate DefaultData below.
    QCOMPARE(job_->Defaults.DefEffZ, 75);
    DefaultData read;
    QVERIFY(ReadDefaults(read, PathFromUtf8(form->DefaultDataPath().toStdString())).ok());
    QCOMPARE(read.DefEffZ, 75);
    QCOMPARE(read.DefVersion, VersionNumber);
}

void SettingsCommandsTest::printerSetupOpensThePlatformDialog() {
    auto form = Start();
    auto opened = OnNextModal([](QWidget* dialog) {
        // The cast gives null for a dialog of another class, so a look-alike window of the
        // program's own would fail here.
        QVERIFY(qobject_cast<QPrintDialog*>(dialog));
        // The paper chosen there does not reach the report: the caption says so.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("ﾌﾟﾘﾝﾀｰの設定 (計算書は A4 縦で印刷します)"));
        dialog->close();
    });
    Action(*form, "MenuFile_Setup")->trigger();
    QCOMPARE(*opened, QString("PrinterSetupDialog"));
}

// The texts the dialogs keep in a file of code page 932 (the job's report
// heading, the default heading, a species name) refuse a character the file
// cannot store, and say which.
void SettingsCommandsTest::textsTheFilesCannotHoldAreRefused_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("field");
    // Index of the tab page that holds the field; -1 stands for a dialog where no page has to be
    // chosen.
    QTest::addColumn<int>("tab");
    QTest::newRow("report heading of the job") << "MenuOption_Print" << "Text1" << -1;
    QTest::newRow("report heading of new jobs") << "MenuOption_Def" << "Text4" << 2;
    QTest::newRow("species name") << "MenuOption_JushuList" << "Text1" << -1;
}

void SettingsCommandsTest::textsTheFilesCannotHoldAreRefused() {
    QFETCH(QString, command);
    QFETCH(QString, field);
    QFETCH(int, tab);
    auto form = Start();
    QString message, kept;
    // Three turns are expected: the dialog where the text is typed, the box that refuses the
    // character, and the dialog again once the box is answered.
    auto done = ActOnModalsInTurn({[&](QWidget* w) {
                                       Reactivate(w);
                                       // The page must be in front before isVisible is asked
                                       // below, since a field on a hidden page would be taken for
                                       // the grid's editor.
                                       if (tab >= 0) Child<QTabWidget>(*w, "TabStrip1")->setCurrentIndex(tab);
                                       auto* edit = Child<QLineEdit>(*w, field.toUtf8());
                                       if (edit->isVisible()) {
                                           edit->setFocus();
                                           // Selecting the old text lets 梁 replace it, so the
                                           // field holds exactly 梁 when the refused character
                                           // arrives.
                                           edit->selectAll();
                                           TypeText(edit, "梁");
                                       } else {  // the grid's editor opens on a key
                                           auto* grid = Child<QTableWidget>(*w, "MSFlexGrid1");
                                           grid->setCurrentCell(0, 0);
                                           grid->setFocus();
                                           TypeKeys(grid, "梁");
                                           QVERIFY(edit->isVisible());
                                       }
                                       TypeText(edit, "😀");
                                       if (edit->text().contains("😀")) {  // taken: nothing will ask
                                           AnswerNextModal("はい");
                                           // With no refusal box the later turns would not come,
                                           // so the dialog is closed here and the count of turns
                                           // fails the test instead.
                                           qobject_cast<QDialog*>(w)->done(QDialog::Rejected);
                                       }
                                   },
                                   [&](QWidget* box) {
                                       QAbstractButton* ok = nullptr;
                                       // The text is read before the answer, as answering closes
                                       // the box.
                                       message = Inspect(box, "OK", &ok).text;
                                       Answer(box, ok);
                                   },
                                   [&](QWidget* w) {
                                       auto* edit = Child<QLineEdit>(*w, field.toUtf8());
                                       kept = edit->text();
                                       // Left unconfirmed; the species list asks first, as it
                                       // was edited.
                                       if (command == "MenuOption_JushuList") AnswerNextModal("はい");
                                       qobject_cast<QDialog*>(w)->done(QDialog::Rejected);
                                   }});
    Action(*form, command.toUtf8())->trigger();
    // Checked first, because message and kept are filled only in the second and third turn.
    QCOMPARE(*done, 3);
    QCOMPARE(message, QString("「😀」(U+1F600) はデータファイルに保存できない文字のため、入力できません。"));
    // The refusal drops only the character that cannot be stored; what was typed before it stays.
    QCOMPARE(kept, QString("梁"));
}

int main(int argc, char** argv) { return RunWindowTest<SettingsCommandsTest>(argc, argv, SetUpAsTheProgram); }

#include "settings_commands_test.moc"
