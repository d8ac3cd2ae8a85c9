// Every field with a maximum length, in every window: the limit stops what
// is typed, and a value wider than its field that the program sets (read from
// a job file or the default data file) is shown whole and stored as it was.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/qt/typed_text.h"
#include "dialog_test_helpers.h"
#include "form_driver.h"
#include "materials/default_data_file.h"
#include "ui/dialogs/defalut_data.h"
#include "ui/dialogs/print_setup.h"

using namespace rys;

namespace {

struct Limit {
    const char* field;
    int max;
};

// Typing digits at the end of a field stops at its limit; a wider text the
// program sets is shown whole, cannot be widened by typing, and narrows by
// deleting.
void TypingStopsAtTheLimit(QWidget& window, QLineEdit* field, int max) {
    const QByteArray name = field->objectName().toUtf8();
    const QString original = field->text();
    for (auto* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(field)) tabs->setCurrentIndex(i);
    field->setEnabled(true);
    field->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    field->setText(QString(max - 1, QLatin1Char('1')));
    field->end(false);
    QTest::keyClick(field, Qt::Key_2);
    QVERIFY2(field->text().size() == max, name);  // up to the limit
    QTest::keyClick(field, Qt::Key_3);
    QVERIFY2(field->text().size() == max, name);  // and no further
    field->setText(QString(max + 2, QLatin1Char('4')));
    QVERIFY2(field->text().size() == max + 2, name);
    field->end(false);
    QTest::keyClick(field, Qt::Key_5);
    QVERIFY2(field->text() == QString(max + 2, QLatin1Char('4')), name);
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY2(field->text().size() == max + 1, name);
    field->setText(original);  // a valid value again before the focus leaves
}

} // namespace

class TypingLimitsTest : public FormTest {
    Q_OBJECT
private slots:
    void mainWindowFields();
    void printSettingsShowAndStoreWiderValues();
    void defaultDataShowAndStoreWiderValues();
};

void TypingLimitsTest::mainWindowFields() {
    FormUnderTest& f = NewForm();
    const Limit limits[] = {
        {"Text7_0", 20}, {"Text7_1", 6},  {"Text11_0", 9}, {"Text11_1", 9}, {"Text11_2", 9}, {"Text9_0", 3},
        {"Text9_1", 5},  {"Text9_2", 5},  {"Text9_3", 5},  {"Text10_0", 4}, {"Text10_1", 4}, {"Text12_0", 3},
        {"Text12_1", 3}, {"Text12_2", 3}, {"Text12_3", 3}, {"Text8", 6},    {"Text13", 5},   {"Text1_0", 7},
        {"Text1_1", 6},  {"Text2_0", 6},  {"Text2_1", 6},  {"Text3_0", 7},  {"Text4_0", 7},  {"Text5_0", 7},
        {"Text5_5", 6},  {"Text6_0", 7},  {"Text6_3", 6},
    };
    for (const Limit& l : limits) {
        auto* field = f.operator()<QLineEdit>(l.field);
        QVERIFY2(TypingLimit(field) == l.max, l.field);
    }
    // Typing, on fields whose digits pass their checks.
    for (const char* name : {"Text7_0", "Text9_1", "Text10_0", "Text13"}) {
        auto* field = f.operator()<QLineEdit>(name);
        ShowTabOf(f, field);
        TypingStopsAtTheLimit(*f.form, field, TypingLimit(field));
    }
}

// A start page of 100 or −10 in the job file: the dialog shows it whole and
// "OK" stores it as it was (a cut field stored 10 and −1).
void TypingLimitsTest::printSettingsShowAndStoreWiderValues() {
    for (int16_t start : {int16_t(100), int16_t(-10)}) {
        JobInfo info;
        info.ReportTitle = std::string(35, 'T');
        info.PageNumbering = 2;
        info.StartPage = start;
        ProgramOptions options;
        PrintSetup dialog(info, options);
        ShowActive(&dialog);
        auto* page = Child<QLineEdit>(dialog, "Text2");
        QCOMPARE(TypingLimit(page), 2);
        QCOMPARE(TypingLimit(Child<QLineEdit>(dialog, "Text1")), 30);
        QCOMPARE(page->text(), QString::number(start));
        auto asked = AnswerModalsInTurn({"はい"});
        Child<QPushButton>(dialog, "Command1_0")->click();
        QCOMPARE(asked->size(), 1);
        QCOMPARE(info.StartPage, start);
        QCOMPARE(info.ReportTitle, std::string(35, 'T'));
    }
    JobInfo info;
    ProgramOptions options;
    PrintSetup dialog(info, options);
    ShowActive(&dialog);
    TypingStopsAtTheLimit(dialog, Child<QLineEdit>(dialog, "Text2"), 2);
}

// Default data wider than the dialog's fields: a deflection limit of 12.5,
// a span ratio of 1000, a start page of 120 are shown whole and stored as
// they were, and the file written holds them.
void TypingLimitsTest::defaultDataShowAndStoreWiderValues() {
    QTemporaryDir dir;
    auto job = std::make_unique<Job>();
    job->Defaults = BuiltInDefaults();
    job->SpeciesNames = BuiltInSpeciesTable();
    DefaultData& d = job->Defaults;
    d.SimpleDeflLimitLong = 12.5f;
    d.SimpleSpanRatioShort = 1000;
    d.CantSpanRatioLong = 2500;
    d.DefEffEoShort = 1000;
    d.DefStartPage = 120;
    const DefaultData before = d;
    DefalutData dialog(*job, dir.filePath("QuimRys.Def"), dir.filePath("QuimRys.TBL"));
    ShowActive(&dialog);
    const Limit limits[] = {{"Text1_0", 3}, {"Text1_3", 3}, {"Text1_6", 3}, {"Text2_1", 3}, {"Text3_0", 7},
                            {"Text3_1", 7}, {"Text3_2", 9}, {"Text4", 30},  {"Text5", 2}};
    for (const Limit& l : limits) QVERIFY2(TypingLimit(Child<QLineEdit>(dialog, l.field)) == l.max, l.field);
    QCOMPARE(Child<QLineEdit>(dialog, "Text1_0")->text(), QString("12.5"));
    QCOMPARE(Child<QLineEdit>(dialog, "Text1_3")->text(), QString("1000"));
    QCOMPARE(Child<QLineEdit>(dialog, "Text1_6")->text(), QString("2500"));
    QCOMPARE(Child<QLineEdit>(dialog, "Text2_1")->text(), QString("1000"));
    QCOMPARE(Child<QLineEdit>(dialog, "Text5")->text(), QString("120"));
    auto asked = AnswerModalsInTurn({"はい"});
    Child<QPushButton>(dialog, "Command1_0")->click();
    QCOMPARE(asked->size(), 1);
    DefaultData expected = before;
    expected.DefVersion = job->Defaults.DefVersion;
    QVERIFY(job->Defaults == expected);
    DefaultData written;
    QVERIFY(ReadDefaults(written, PathFromUtf8(dir.filePath("QuimRys.Def").toStdString())).ok());
    QCOMPARE(written.SimpleDeflLimitLong, 12.5f);
    QCOMPARE(written.DefStartPage, int16_t(120));

    DefalutData again(*job, dir.filePath("QuimRys.Def"), dir.filePath("QuimRys.TBL"));
    ShowActive(&again);
    TypingStopsAtTheLimit(again, Child<QLineEdit>(again, "Text5"), 2);
    TypingStopsAtTheLimit(again, Child<QLineEdit>(again, "Text1_0"), 3);
}

QUIMRYS_WINDOW_TEST_MAIN(TypingLimitsTest)

#include "typing_limits_test.moc"
