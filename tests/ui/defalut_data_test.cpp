// The default data dialog through its real tabs, fields and options: what it
// opens with, the value check with message 101, the per-class texts while
// switching classes, the unit and page-number options, what confirming stores
// and writes, cancelling, and a write that fails.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/qt/typed_text.h"
#include "app/qt/window_look.h"
#include "base/file_io.h"
#include "base/version.h"
#include "materials/default_data_file.h"
#include "materials/species.h"
#include "materials/strength_units.h"
#include "dialog_test_helpers.h"
#include "modal_helper.h"
#include "tests/support/save_scratch.h"
#include "ui/dialogs/defalut_data.h"
#include "window_helpers.h"

using namespace rys;

namespace {

// Clicks an option on its indicator (a click beyond its caption misses).
void ClickOption(QRadioButton* option) {
    // Six pixels in from the left edge and half the height down is a point on the indicator
    // whatever the length of the caption.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Replaces the text of a field and leaves it with Tab, as the user does.
void TypeAndLeave(QLineEdit* field, const QString& text) {
    // The focus comes first so that Ctrl+A selects the old text and the typed keys replace it. The
    // final Tab takes the focus away again, and with it comes the dialog's check of the value, so
    // a refused value raises its box from inside this call.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// Answers the next modal box with OK after running `note` while it is shown.
std::shared_ptr<SeenBox> AnswerOkNoting(std::function<void()> note) {
    // The caller gets this record back at once, before any box is up, and the timer fills it in
    // later. Both share ownership, so the record lives as long as either still needs it.
    auto seen = std::make_shared<SeenBox>();
    // The answer has to come from a timer because a box that blocks its caller still runs an event
    // loop. It must therefore be started before the step that raises the box. It has no parent and
    // goes away after the first box it answers.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, seen, note] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        // The note runs before the answer, since what it looks at, such as the red text of a
        // refused field, changes back once the box is closed.
        note();
        QAbstractButton* ok = nullptr;
        *seen = Inspect(w, "OK", &ok);
        // Stopped before the box is answered, so that events handled while it closes cannot run
        // this handler a second time. Deletion is deferred because the timer is still in its own
        // signal here.
        timer->stop();
        timer->deleteLater();
        Answer(w, ok);
    });
    timer->start();
    return seen;
}

} // namespace

// Drives the dialog by the object names of its controls and judges it by two results: the defaults
// in the job and the bytes of the defaults file. Each test opens its own dialogs on the job that
// init() has just made, and changes to the stored defaults have to be made before Open().
class DefalutDataTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and before each row of a data-driven one, so no
    // row sees what an earlier one stored.
    void init();
    void opensWithTheDefaults();
    void fieldLimitsAndTabs();
    void refusedValueShowsMessage101AndGetsTheStoredValue_data();
    void refusedValueShowsMessage101AndGetsTheStoredValue();
    void classSwitchingKeepsTheTextsAndCancelDiscardsThem();
    void unitOptionsFromAndToTheUnitMode_data();
    void unitOptionsFromAndToTheUnitMode();
    void confirmStoresTheEditsAndWritesTheFile();
    void confirmStoresEveryField();
    void withoutPageNumbersTheStartPageIsGreyed();
    void storedClassAndSpeciesPositionSurviveAnUnchangedConfirm();
    void confirmAnsweredNoKeepsEverything();
    void failedWriteIsToldAndTheOldFileStays();
    void everyControlHasAnAccessibleName();

private:
    // An empty path stands for defaultsPath_ in the temporary folder. The failed write test passes
    // a path of its own instead.
    std::unique_ptr<DefalutData> Open(const QString& defaultsPath = {});
    template <typename T>
    T* C(const QWidget& d, const char* name) { return Child<T>(d, name); }
    QString Text(const QWidget& d, const char* name) { return Child<QLineEdit>(d, name)->text(); }
    // Confirms with "はい" and returns what the boxes showed.
    std::shared_ptr<QList<SeenBox>> Confirm(const QWidget& d, const QStringList& answers = {"はい"});

    // Owns the folder that both paths below point into; they are good only until init() replaces
    // it.
    std::unique_ptr<QTemporaryDir> dir_;
    QString defaultsPath_, tablePath_;
    std::unique_ptr<Job> job_;
};

void DefalutDataTest::init() {
    // Replacing the old object deletes the previous folder with its files. The defaults file
    // therefore does not exist at the start, which the tests for cancelling and for answering no
    // rely on.
    dir_ = std::make_unique<QTemporaryDir>();
    defaultsPath_ = dir_->filePath("QuimRys.Def");
    tablePath_ = dir_->filePath("QuimRys.TBL");
    job_ = std::make_unique<Job>();
    // Starting from the built-in record lets a test write its expectation as BuiltInDefaults()
    // plus its own edits.
    job_->Defaults = BuiltInDefaults();
    job_->SpeciesNames = BuiltInSpeciesTable();
}

std::unique_ptr<DefalutData> DefalutDataTest::Open(const QString& defaultsPath) {
    // The dialog works on the fixture's job itself, so a test can read job_->Defaults after
    // confirming, even when the dialog is already hidden.
    auto dialog = std::make_unique<DefalutData>(*job_, defaultsPath.isEmpty() ? defaultsPath_ : defaultsPath,
                                                tablePath_);
    ShowActive(dialog.get());
    return dialog;
}

std::shared_ptr<QList<SeenBox>> DefalutDataTest::Confirm(const QWidget& d, const QStringList& answers) {
    // The answers are set up before the click, because the click raises the first box and may not
    // return until it is answered.
    auto boxes = AnswerModalsInTurn(answers);
    QTest::mouseClick(C<QPushButton>(d, "Command1_0"), Qt::LeftButton);
    // QTRY_COMPARE leaves the enclosing function with a plain return when it fails, which a
    // function with a result cannot contain. Inside the lambda it compiles; a failure is recorded
    // and the boxes seen so far are still returned.
    [&] { QTRY_COMPARE(boxes->size(), answers.size()); }();
    return boxes;
}

void DefalutDataTest::opensWithTheDefaults() {
    auto d = Open();
    QCOMPARE(d->windowTitle(), QString("QUIM-Rys /木造梁桁断面算定"));
    QVERIFY(C<QRadioButton>(*d, "Option1_0")->isChecked());
    QCOMPARE(C<QRadioButton>(*d, "Option1_3")->text(),
             QString("４類 (もみ、えぞまつ、とどまつ、すぎ、べいすぎ、スプルース等)"));
    QCOMPARE(C<QComboBox>(*d, "Combo1")->currentText(), QString("べいまつ"));
    QCOMPARE(C<QComboBox>(*d, "Combo1")->count(), 2);
    const struct {
        const char* field;
        const char* text;
    } fields[] = {{"Text3_0", "28.2"}, {"Text3_1", "2.4"}, {"Text3_2", "9800.0"}, {"Text2_0", "50"},
                  {"Text2_1", "100"},  {"Text2_2", "80"},  {"Text2_3", "80"},     {"Text1_0", "2.0"},
                  {"Text1_1", "3.0"},  {"Text1_2", "300"}, {"Text1_3", "200"},    {"Text1_4", "2.5"},
                  {"Text1_5", "3.5"},  {"Text1_6", "250"}, {"Text1_7", "170"},    {"Text4", "梁桁断面算定結果"},
                  {"Text5", "1"}};
    for (const auto& f : fields) QCOMPARE(Text(*d, f.field), QString::fromUtf8(f.text));
    // Option4 is the input unit and Option2 the output unit, with suffix 1 for SI, so these two
    // together show unit mode 3.
    QVERIFY(C<QRadioButton>(*d, "Option4_1")->isChecked());
    QVERIFY(C<QRadioButton>(*d, "Option2_1")->isChecked());
    QVERIFY(C<QRadioButton>(*d, "Option3_1")->isChecked());
    QVERIFY(C<QLineEdit>(*d, "Text5")->isEnabled());
    QCOMPARE(C<QTabWidget>(*d, "TabStrip1")->currentIndex(), 0);
}

void DefalutDataTest::fieldLimitsAndTabs() {
    auto d = Open();
    const struct {
        const char* field;
        int maxLength;
        Qt::Alignment align;
    } limits[] = {{"Text1_0", 3, Qt::AlignRight}, {"Text1_7", 3, Qt::AlignRight}, {"Text2_3", 3, Qt::AlignRight},
                  {"Text3_0", 7, Qt::AlignHCenter}, {"Text3_1", 7, Qt::AlignHCenter}, {"Text3_2", 9, Qt::AlignHCenter},
                  {"Text4", 30, Qt::AlignLeft},     {"Text5", 2, Qt::AlignHCenter}};
    for (const auto& l : limits) {
        auto* field = C<QLineEdit>(*d, l.field);
        QCOMPARE(TypingLimit(field), l.maxLength);
        // Tests for the one flag, so a vertical alignment set beside it does not matter.
        QVERIFY2(field->alignment() & l.align, l.field);
    }
    auto* tabs = C<QTabWidget>(*d, "TabStrip1");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString("樹種・基準強度・有効率"));
    QCOMPARE(tabs->tabText(1), QString("たわみ許容値"));
    QCOMPARE(tabs->tabText(2), QString("出力設定（単位・見出し・ﾌｯﾀｰ）"));
    tabs->setCurrentIndex(1);
    QCOMPARE(tabs->currentWidget(), C<QWidget>(*d, "Picture2_1"));
    // A widget counts as visible only while its page is shown, so this pair proves that the limits
    // and the ratios lie on different pages.
    QVERIFY(C<QLineEdit>(*d, "Text1_4")->isVisible());
    QVERIFY(!C<QLineEdit>(*d, "Text2_0")->isVisible());
}

void DefalutDataTest::refusedValueShowsMessage101AndGetsTheStoredValue_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("restored");
    // Limits and ratios come back as general number text, base values as at opening.
    QTest::newRow("ratio of Z zero") << 0 << "Text2_2" << "0" << "80";
    // Text that is no number is refused like zero and negative values. The row with 0.0 further
    // down shows that zero is judged by its value, not by its spelling.
    QTest::newRow("ratio not a number") << 0 << "Text2_0" << "ab" << "50";
    QTest::newRow("deflection limit negative") << 1 << "Text1_0" << "-1" << "2";
    QTest::newRow("cantilever span ratio zero") << 1 << "Text1_6" << "0" << "250";
    QTest::newRow("shear strength zero") << 0 << "Text3_1" << "0" << "2.4";
    QTest::newRow("Young's modulus zero") << 0 << "Text3_2" << "0.0" << "9800.0";
}

void DefalutDataTest::refusedValueShowsMessage101AndGetsTheStoredValue() {
    QFETCH(int, tab);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, restored);
    auto d = Open();
    // The field's page has to be in front first, as a field on a hidden page cannot take the
    // keyboard focus.
    C<QTabWidget>(*d, "TabStrip1")->setCurrentIndex(tab);
    auto* f = C<QLineEdit>(*d, qPrintable(field));
    // Filled in by the note while the box is up. A default QColor is invalid and differs from red,
    // so the check below also fails if the note never ran.
    QColor shownWhileAsking;
    auto box = AnswerOkNoting([&] { shownWhileAsking = f->palette().color(QPalette::Text); });
    TypeAndLeave(f, typed);
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QString("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE(box->text, QString("入力した数値に誤りがあります。\n\nデフォルト値に戻します。"));
    QCOMPARE(shownWhileAsking, QColor(Qt::red));
    QCOMPARE(f->text(), restored);
    QCOMPARE(f->palette().color(QPalette::Text), QColor(Qt::black));
    // Tab had moved on to the next control, so the dialog must bring the focus back to the refused
    // field.
    QCOMPARE(d->focusWidget(), f);
    // The refused value must not reach the job, not even for a moment that ends with the box.
    QVERIFY(job_->Defaults == BuiltInDefaults());
}

void DefalutDataTest::classSwitchingKeepsTheTextsAndCancelDiscardsThem() {
    auto d = Open();
    ClickOption(C<QRadioButton>(*d, "Option1_2"));
    QCOMPARE(Text(*d, "Text3_0"), QString("25.2"));
    QCOMPARE(C<QComboBox>(*d, "Combo1")->currentText(), QString("べいつが"));
    auto* fb = C<QLineEdit>(*d, "Text3_0");
    fb->setFocus();
    // Typed without the closing Tab on purpose: the click on another class follows directly, and
    // the text must still be kept for the class it was typed under.
    QTest::keyClick(fb, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fb, "24.0");
    ClickOption(C<QRadioButton>(*d, "Option1_4"));
    QCOMPARE(Text(*d, "Text3_0"), QString("28.2"));
    QCOMPARE(Text(*d, "Text3_2"), QString("11760.0"));
    QCOMPARE(C<QComboBox>(*d, "Combo1")->currentText(), QString("集成材"));
    ClickOption(C<QRadioButton>(*d, "Option1_2"));
    // Class 2 opened with 25.2, so 24.0 here can only come from the texts the dialog keeps per
    // class. They are not in the job yet, as the comparison after cancelling shows.
    QCOMPARE(Text(*d, "Text3_0"), QString("24.0"));
    QCOMPARE(C<QComboBox>(*d, "Combo1")->currentText(), QString("べいつが"));

    // No answer is prepared for this click, since cancelling is expected to close the dialog
    // without a question.
    QTest::mouseClick(C<QPushButton>(*d, "Command1_1"), Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QVERIFY(job_->Defaults == BuiltInDefaults());
    QVERIFY(!QFile::exists(defaultsPath_));
}

void DefalutDataTest::unitOptionsFromAndToTheUnitMode_data() {
    // The mode is 2 × input + output, where the two are the suffixes of the Option4 and Option2
    // buttons. SI in and conventional out, for example, is 2 × 1 + 0 = 2.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");
    QTest::newRow("conventional in and out") << 0 << 0 << 0;
    QTest::newRow("conventional in, SI out") << 1 << 0 << 1;
    QTest::newRow("SI in, conventional out") << 2 << 1 << 0;
    QTest::newRow("SI in and out") << 3 << 1 << 1;
}

void DefalutDataTest::unitOptionsFromAndToTheUnitMode() {
    QFETCH(int, mode);
    QFETCH(int, input);
    QFETCH(int, output);
    // Opened with the mode, the options show it.
    job_->Defaults.DefUnitMode = int16_t(mode);
    {
        // The inner block destroys this first dialog before the mode is changed and the second one
        // opens.
        auto d = Open();
        QVERIFY(C<QRadioButton>(*d, qPrintable(QString("Option4_%1").arg(input)))->isChecked());
        QVERIFY(C<QRadioButton>(*d, qPrintable(QString("Option2_%1").arg(output)))->isChecked());
    }
    // Chosen from the SI in and out of the built-in defaults, they store it.
    job_->Defaults.DefUnitMode = 3;
    // From mode 3 the row for mode 0 has to switch both options, and the rows for 1 and 2 one
    // each. The row for 3 clicks options that are already chosen and must leave the mode alone.
    auto d = Open();
    C<QTabWidget>(*d, "TabStrip1")->setCurrentIndex(2);
    ClickOption(C<QRadioButton>(*d, qPrintable(QString("Option4_%1").arg(input))));
    ClickOption(C<QRadioButton>(*d, qPrintable(QString("Option2_%1").arg(output))));
    Confirm(*d);
    QCOMPARE(int(job_->Defaults.DefUnitMode), mode);
}

void DefalutDataTest::confirmStoresTheEditsAndWritesTheFile() {
    auto d = Open();
    // First page: class 2 with its second species and a bending strength of
    // its own, an effective ratio.
    ClickOption(C<QRadioButton>(*d, "Option1_1"));
    auto* species = C<QComboBox>(*d, "Combo1");
    species->setCurrentIndex(2);
    // QComboBox sends activated only for a pick by the user, not for setCurrentIndex(), so the
    // test sends it itself to stand for the pick.
    emit species->activated(2);
    TypeAndLeave(C<QLineEdit>(*d, "Text3_0"), "30");
    TypeAndLeave(C<QLineEdit>(*d, "Text2_0"), "60");
    // Second page: two limits.
    C<QTabWidget>(*d, "TabStrip1")->setCurrentIndex(1);
    TypeAndLeave(C<QLineEdit>(*d, "Text1_0"), "2.5");
    TypeAndLeave(C<QLineEdit>(*d, "Text1_6"), "300");
    // Third page: conventional in, SI out, a heading with blanks around it.
    C<QTabWidget>(*d, "TabStrip1")->setCurrentIndex(2);
    ClickOption(C<QRadioButton>(*d, "Option4_0"));
    // Set without keys and without leaving the field, so heading and start page must reach the
    // record even when no edit was finished with Tab.
    C<QLineEdit>(*d, "Text4")->setText("  構造計算書  ");
    C<QLineEdit>(*d, "Text5")->setText("3");

    auto boxes = Confirm(*d);
    QCOMPARE((*boxes)[0].title, QString("確認ﾒｯｾｰｼﾞ"));
    QCOMPARE((*boxes)[0].text, QString("デフォルト値を変更しますか？"));
    QCOMPARE((*boxes)[0].buttons, QStringList({"はい", "いいえ"}));
    QVERIFY(!d->isVisible());

    // Built from the defaults plus the edits above, so comparing whole records also catches a
    // field that changed without being touched.
    DefaultData expected = BuiltInDefaults();
    expected.DefClass = 1;
    expected.DefSpeciesIndex = 2;
    // Class options count from 0: Option1_1 is class 2, and its strength goes to element 1. The
    // other classes keep their values.
    expected.DefFbo[1] = StoredStrength(30);
    expected.DefEffEoLong = 60;
    expected.SimpleDeflLimitLong = 2.5f;
    expected.CantSpanRatioLong = 300;
    // Conventional in and SI out gives 2 × 0 + 1 = 1.
    expected.DefUnitMode = 1;
    expected.DefReportTitle = "構造計算書";
    expected.DefStartPage = 3;
    // Confirming also stamps the program's version into the record, so it belongs in the
    // expectation even where no field was edited.
    expected.DefVersion = VersionNumber;
    QVERIFY(job_->Defaults == expected);
    QCOMPARE(FileBytes(defaultsPath_), QByteArray::fromStdString(DefaultDataBytes(expected)));
}

// Every field typed in, on its page, and confirmed: each goes to its own
// value of the record, and the file holds the record.
void DefalutDataTest::confirmStoresEveryField() {
    // Each row types a text and applies the same change to the expected record. The typed values
    // differ from the defaults and from one another, so a field that is not stored, or is stored
    // in its neighbour's place, shows up.
    const struct {
        int tab;
        const char* field;
        const char* typed;
        std::function<void(DefaultData&)> stored;
    } fields[] = {
        {0, "Text3_0", "29.0", [](DefaultData& e) { e.DefFbo[0] = StoredStrength(29.0); }},
        {0, "Text3_1", "2.6", [](DefaultData& e) { e.DefFso[0] = StoredStrength(2.6); }},
        {0, "Text3_2", "9900.0", [](DefaultData& e) { e.DefEo[0] = StoredModulus(9900.0); }},
        {0, "Text2_0", "55", [](DefaultData& e) { e.DefEffEoLong = 55; }},
        {0, "Text2_1", "95", [](DefaultData& e) { e.DefEffEoShort = 95; }},
        {0, "Text2_2", "85", [](DefaultData& e) { e.DefEffZ = 85; }},
        {0, "Text2_3", "75", [](DefaultData& e) { e.DefEffA = 75; }},
        {1, "Text1_0", "1.5", [](DefaultData& e) { e.SimpleDeflLimitLong = 1.5f; }},
        {1, "Text1_1", "2.2", [](DefaultData& e) { e.SimpleDeflLimitShort = 2.2f; }},
        {1, "Text1_2", "310", [](DefaultData& e) { e.SimpleSpanRatioLong = 310; }},
        {1, "Text1_3", "210", [](DefaultData& e) { e.SimpleSpanRatioShort = 210; }},
        {1, "Text1_4", "1.8", [](DefaultData& e) { e.CantDeflLimitLong = 1.8f; }},
        {1, "Text1_5", "2.8", [](DefaultData& e) { e.CantDeflLimitShort = 2.8f; }},
        {1, "Text1_6", "260", [](DefaultData& e) { e.CantSpanRatioLong = 260; }},
        {1, "Text1_7", "180", [](DefaultData& e) { e.CantSpanRatioShort = 180; }},
        {2, "Text4", "梁の算定書", [](DefaultData& e) { e.DefReportTitle = "梁の算定書"; }},
        {2, "Text5", "4", [](DefaultData& e) { e.DefStartPage = 4; }},
    };
    auto d = Open();
    DefaultData expected = BuiltInDefaults();
    // The class is not changed in this test, so the strengths and the modulus land in element 0 of
    // their arrays.
    expected.DefVersion = VersionNumber;
    for (const auto& f : fields) {
        C<QTabWidget>(*d, "TabStrip1")->setCurrentIndex(f.tab);
        auto* field = C<QLineEdit>(*d, f.field);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        TypeKeys(field, QString::fromUtf8(f.typed));  // also the heading's kanji
        QTest::keyClick(field, Qt::Key_Tab);
        f.stored(expected);
    }
    Confirm(*d);
    QVERIFY(job_->Defaults == expected);
    QCOMPARE(FileBytes(defaultsPath_), QByteArray::fromStdString(DefaultDataBytes(expected)));
}

void DefalutDataTest::withoutPageNumbersTheStartPageIsGreyed() {
    auto d = Open();
    C<QTabWidget>(*d, "TabStrip1")->setCurrentIndex(2);
    auto* start = C<QLineEdit>(*d, "Text5");
    ClickOption(C<QRadioButton>(*d, "Option3_0"));
    QVERIFY(!start->isEnabled());
    QVERIFY(!C<QLabel>(*d, "Label5")->isEnabled());
    // Greyed means more than disabled: the field's background takes the button colour, and it must
    // turn white again when page numbers are switched back on.
    QCOMPARE(start->palette().color(QPalette::Base), start->palette().color(QPalette::Button));
    ClickOption(C<QRadioButton>(*d, "Option3_1"));
    QVERIFY(start->isEnabled());
    QCOMPARE(start->palette().color(QPalette::Base), QColor(Qt::white));
    ClickOption(C<QRadioButton>(*d, "Option3_0"));
    Confirm(*d);
    // The stored number runs against the button's suffix: Option3_0, without page numbers, is
    // stored as 1.
    QCOMPARE(int(job_->Defaults.DefPageNumbering), 1);
    QCOMPARE(int(job_->Defaults.DefStartPage), 1);  // as shown
}

void DefalutDataTest::storedClassAndSpeciesPositionSurviveAnUnchangedConfirm() {
    job_->Defaults.DefClass = 3;
    job_->Defaults.DefSpeciesIndex = 2;
    // A copy taken before the dialog opens, because confirming changes the job's record in place.
    const DefaultData before = job_->Defaults;
    auto d = Open();
    QVERIFY(C<QRadioButton>(*d, "Option1_3")->isChecked());
    QCOMPARE(C<QComboBox>(*d, "Combo1")->currentText(), QString("とどまつ"));
    QCOMPARE(Text(*d, "Text3_0"), QString("22.2"));
    Confirm(*d);
    DefaultData expected = before;
    expected.DefVersion = VersionNumber;
    QVERIFY(job_->Defaults == expected);

    // Switching the class shows its species but picks none: the stored
    // position stays (only a pick in the species box sets it).
    auto again = Open();
    ClickOption(C<QRadioButton>(*again, "Option1_0"));
    Confirm(*again);
    QCOMPARE(int(job_->Defaults.DefClass), 0);
    QCOMPARE(int(job_->Defaults.DefSpeciesIndex), 2);
}

void DefalutDataTest::confirmAnsweredNoKeepsEverything() {
    auto d = Open();
    // An accepted value, so no message comes up here and the one prepared answer is left for the
    // question on confirming.
    TypeAndLeave(C<QLineEdit>(*d, "Text2_1"), "90");
    Confirm(*d, {"いいえ"});
    // Answering no returns to the open dialog instead of closing it, and neither the job nor the
    // disk has changed.
    QVERIFY(d->isVisible());
    QVERIFY(job_->Defaults == BuiltInDefaults());
    QVERIFY(!QFile::exists(defaultsPath_));
}

void DefalutDataTest::failedWriteIsToldAndTheOldFileStays() {
    save_testing::Scratch folder;
    // Root may write to a folder whatever its permission bits say, so as root the test needs a
    // file system of its own that can be made read-only.
    if (save_testing::IsRoot() && !folder.MountTmpfs(1u << 20)) QSKIP("running as root and no tmpfs can be mounted");
    const QString path = QString::fromStdString((folder.path() / "QuimRys.Def").string());
    DefaultData old = BuiltInDefaults();
    // The old file has to be written before the folder becomes read-only below. Its bytes are kept
    // to show later that the failed write did not touch it.
    QVERIFY(WriteDefaults(old, PathFromUtf8(path.toStdString()), VersionNumber).ok());
    const QByteArray oldBytes = FileBytes(path);
    if (!folder.MakeReadOnly()) QSKIP("the folder cannot be made read-only");

    auto d = Open(path);
    TypeAndLeave(C<QLineEdit>(*d, "Text2_2"), "70");
    // Two boxes come in turn, the question and then the report of the failure, and Confirm() waits
    // until both have been answered.
    auto boxes = Confirm(*d, {"はい", "OK"});
    QCOMPARE((*boxes)[1].title, QString("確認ﾒｯｾｰｼﾞ"));
    // Only the beginning is compared, because the reason at the end depends on the system.
    QVERIFY2((*boxes)[1].text.startsWith("次のファイルを保存できませんでした。\n\n" + NativePath(path) + "\n\n理由: "),
             qPrintable((*boxes)[1].text));
    QVERIFY(!d->isVisible());
    QCOMPARE(FileBytes(path), oldBytes);
    QCOMPARE(job_->Defaults.DefEffZ, 70);  // the defaults hold for this run all the same
}

void DefalutDataTest::everyControlHasAnAccessibleName() {
    auto d = Open();
    // Comparing with an empty list, not a count, lets a failure name the control.
    QCOMPARE(ControlsWithoutAccessibleName(*d), QStringList());
}

int main(int argc, char** argv) {
    // The application object must exist before the first widget, and Qt Test gets the arguments
    // after it so that single test functions can be picked on the command line.
    QApplication app(argc, argv);
    DefalutDataTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "defalut_data_test.moc"
