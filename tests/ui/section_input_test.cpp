// Section and material input through the real window: the field layout of
// each section type, the species remembered per class, the class values a
// choice gives the member, the duration factor's short-term rule, the support
// and moment position options, and the units.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "form_driver.h"
#include "model/class_values.h"

using namespace rys;

namespace {

QRadioButton* Option(FormUnderTest& f, const char* name) { return f.operator()<QRadioButton>(name); }

// Types a member's fields over what the input area shows and adds it.
void AddTyped(FormUnderTest& f, const QString& name) {
    Enter(f("Text7_0"), name);
    Enter(f("Text7_1"), "4");
    Enter(f("Combo1_1"), "105");
    Enter(f("Combo1_0"), "240");
    Click(f.operator()<QPushButton>("Command4_0"));
}

// The same into a cleared input area.
void AddBeam(FormUnderTest& f, const QString& name) {
    Click(f.operator()<QPushButton>("Command4_2"));
    AddTyped(f, name);
}

} // namespace

class SectionInputTest : public FormTest {
    Q_OBJECT
private slots:
    void sectionTypeLaysOutItsFields_data();
    void sectionTypeLaysOutItsFields();
    void speciesRememberedPerClass();
    void classChoiceGivesTheClassValues();
    void durationFactorTicksShortTerm_data();
    void durationFactorTicksShortTerm();
    void cantileverClosesTheMomentPosition();
    void unitsBelongToTheJob();

};

void SectionInputTest::sectionTypeLaysOutItsFields_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QStringList>("labels");  // over the width box's place, the depth box's, third; "-" hidden
    QTest::addColumn<bool>("boxes");          // depth box shown
    QTest::addColumn<bool>("widthBox");
    QTest::addColumn<bool>("properties");
    QTest::newRow("長方形") << 0 << QStringList{"幅(mm)", "せい(mm)", "-"} << true << true << false;
    QTest::newRow("丸太") << 1 << QStringList{"-", " 径(mm)", "-"} << true << false << false;
    QTest::newRow("断面性能") << 2 << QStringList{"  Ｉo(cm4)", "  Ｚo(cm3)", "Ａo(cm2)"} << false << false << true;
}

void SectionInputTest::sectionTypeLaysOutItsFields() {
    QFETCH(int, shape);
    QFETCH(QStringList, labels);
    QFETCH(bool, boxes);
    QFETCH(bool, widthBox);
    QFETCH(bool, properties);
    FormUnderTest& f = NewForm();
    auto* type = f.operator()<QComboBox>("Combo3");
    QCOMPARE(type->count(), 3);
    QCOMPARE(type->itemText(shape), QString(QTest::currentDataTag()));
    Pick(type, 2);  // through the other types to this one
    Pick(type, shape);
    for (int i = 0; i < 3; ++i) {
        auto* label = f.operator()<QLabel>(QString("LabelSize_%1").arg(i).toUtf8().constData());
        QCOMPARE(label->isVisible(), labels[i] != "-");
        if (labels[i] != "-") QCOMPARE(label->text(), labels[i]);
    }
    QCOMPARE(f("Combo1_0")->isVisible(), boxes);
    QCOMPARE(f("Combo1_1")->isVisible(), widthBox);
    for (const char* name : {"Text11_0", "Text11_1", "Text11_2"}) QCOMPARE(f(name)->isVisible(), properties);
    if (boxes) QCOMPARE(f("Combo1_0")->accessibleName(), labels[1].trimmed());
    if (properties) {
        // Io at the width box's place, Zo at the depth box's, Ao beside Zo.
        QCOMPARE(f("Text11_0")->geometry().topLeft(), f("Combo1_1")->geometry().topLeft());
        QCOMPARE(f("Text11_1")->geometry().left(), f("Combo1_0")->geometry().left());
        QCOMPARE(f("Text11_2")->geometry().top(), f("Text11_1")->geometry().top());
        QVERIFY(f("Text11_2")->geometry().left() > f("Text11_1")->geometry().right());
    }
    QCOMPARE(f.job->InputDirty, 1);
}

// 2類 → べいひ → 1類 → 2類 brings べいひ back.
void SectionInputTest::speciesRememberedPerClass() {
    FormUnderTest& f = NewForm();
    auto* species = f.operator()<QComboBox>("Combo2");
    Click(Option(f, "Option1_1"));
    QCOMPARE(species->currentText(), QString("ひのき"));  // the class's default species
    QStringList names;
    for (int i = 0; i < species->count(); ++i) names << species->itemText(i);
    QCOMPARE(names, (QStringList{"ひば", "ひのき", "べいひ"}));
    Pick(species, 2);
    QCOMPARE(species->currentText(), QString("べいひ"));
    Click(Option(f, "Option1_0"));
    QCOMPARE(species->currentText(), QString("べいまつ"));
    Click(Option(f, "Option1_1"));
    QCOMPARE(species->currentText(), QString("べいひ"));
    Click(Option(f, "Option1_3"));  // a class met for the first time lists its own names
    QCOMPARE(species->itemText(0), QString("もみ"));
    QCOMPARE(species->currentText(), QString("べいすぎ"));
}

void SectionInputTest::classChoiceGivesTheClassValues() {
    FormUnderTest& f = NewForm();
    AddBeam(f, "A");
    AddBeam(f, "B");
    f.job->InputDirty = 0;
    // Member B's own values, as the allowable stress editor gives them.
    f.job->Beam(2).Fbo = 123;
    // A class chosen by the user: the current member takes the class's values
    // at once, and the input counts as changed.
    Click(Option(f, "Option1_2"));
    const ClassMaterial third = ClassMaterialValues(*f.job, 2);
    QCOMPARE(f.job->Beam(2).Fbo, third.Fbo);
    QCOMPARE(f.job->Beam(2).Eo, third.Eo);
    QCOMPARE(f.job->CurrentClass, 2);
    QCOMPARE(f.job->InputDirty, 1);
    QCOMPARE(f.job->Beam(1).Fbo, ClassMaterialValues(*f.job, 0).Fbo);
    // Showing a member of another class keeps the member's own values.
    auto yes = AnswerNextModal("はい");
    ClickLine(f.operator()<QListWidget>("List1"), 0);
    QVERIFY(yes->seen);
    f.job->Beam(2).Fbo = 321;
    ClickLine(f.operator()<QListWidget>("List1"), 1);
    QVERIFY(Option(f, "Option1_2")->isChecked());
    QCOMPARE(f.job->Beam(2).Fbo, 321.0f);
    QCOMPARE(int(f.job->Beam(2).SpeciesClass), 3);
    QCOMPARE(f.job->InputDirty, 0);
}

void SectionInputTest::durationFactorTicksShortTerm_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("shortTerm");
    QTest::addColumn<float>("stored");
    QTest::newRow("1.10 (長期)") << 0 << false << 1.1f;
    QTest::newRow("1.43 (長期雪)") << 1 << false << 1.43f;
    QTest::newRow("1.60 (短期雪)") << 2 << true << 1.6f;
    QTest::newRow("2.00 (短期)") << 3 << true << 2.0f;
}

void SectionInputTest::durationFactorTicksShortTerm() {
    QFETCH(int, entry);
    QFETCH(bool, shortTerm);
    QFETCH(float, stored);
    FormUnderTest& f = NewForm();
    auto* duration = f.operator()<QComboBox>("Combo4");
    auto* check = f.operator()<QCheckBox>("Check1_1");
    f.operator()<QTabWidget>("TabStrip2")->setCurrentIndex(0);
    check->setChecked(!shortTerm);
    Pick(duration, 3 - entry);
    Pick(duration, entry);
    QCOMPARE(duration->currentText(), QString(QTest::currentDataTag()));
    QCOMPARE(check->isChecked(), shortTerm);
    QCOMPARE(f.job->InputDirty, 1);
    AddTyped(f, "D");
    QCOMPARE(f.job->Factor(1).DurationFactor, stored);
    QCOMPARE(int(f.job->Beam(1).ShortTerm), shortTerm ? 1 : 0);
    QCOMPARE(duration->currentText(), QString(QTest::currentDataTag()));  // shown again as listed

    // Typing a factor does not run the rule, but is an edit like any other:
    // it is stored and shown back without a suffix.
    f.job->InputDirty = 0;
    f.job->JobDirty = 0;
    Enter(duration, "1.5");
    QCOMPARE(check->isChecked(), shortTerm);
    QCOMPARE(f.job->InputDirty, 1);
    QCOMPARE(f.job->JobDirty, 1);
    AddTyped(f, "E");
    QCOMPARE(f.job->Factor(2).DurationFactor, 1.5f);
    ClickLine(f.operator()<QListWidget>("List1"), 1);
    QCOMPARE(duration->currentText(), QString("1.5"));
}

void SectionInputTest::cantileverClosesTheMomentPosition() {
    FormUnderTest& f = NewForm();
    f.operator()<QTabWidget>("TabStrip2")->setCurrentIndex(1);
    auto* position = f.operator()<QLineEdit>("Text8");
    QVERIFY(!position->isEnabled());
    Enter(f("Text7_1"), "5");
    Click(Option(f, "Option6_1"));
    QVERIFY(position->isEnabled());
    QCOMPARE(position->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(QApplication::focusWidget(), position);
    QVERIFY(f("LabelText8Unit")->isEnabled());
    Enter(position, "2");
    Click(Option(f, "Option5_1"));
    QVERIFY(!f("Option6_0")->isEnabled());
    QVERIFY(!f("Option6_1")->isEnabled());
    QVERIFY(f("LabelCantileverNote")->isVisible());
    QCOMPARE(f.operator()<QLabel>("LabelCantileverNote")->text(), QString("片持梁では指定できません"));
    QVERIFY(!position->isEnabled());
    QCOMPARE(position->palette().color(QPalette::Base), QColor(192, 192, 192));
    QVERIFY(!f("LabelText8Unit")->isEnabled());
    // A cantilever with a given position still stores the mid-span.
    Enter(f("Text7_0"), "C");
    Enter(f("Combo1_1"), "105");
    Enter(f("Combo1_0"), "240");
    Click(f.operator()<QPushButton>("Command4_0"));
    QCOMPARE(f.job->Beam(1).CalcPos, 2.5f);
    QCOMPARE(int(f.job->Beam(1).CalcPosMode), int(CalcPosGiven));
    // The simple beam opens the options and the given position again.
    Click(Option(f, "Option5_0"));
    QVERIFY(f("Option6_0")->isEnabled());
    QVERIFY(!f("LabelCantileverNote")->isVisible());
    QVERIFY(position->isEnabled());
    QCOMPARE(QApplication::focusWidget(), position);
    Enter(position, "2");
    Click(f.operator()<QPushButton>("Command4_0"));  // added as a second member
    QCOMPARE(f.job->Beam(2).CalcPos, 2.0f);
    // Shown again: the position field open with its text.
    QCOMPARE(position->text(), QString("2"));
    QVERIFY(position->isEnabled());
}

void SectionInputTest::unitsBelongToTheJob() {
    FormUnderTest& f = NewForm();
    AddBeam(f, "U");
    f.job->Beam(1).LoadValue[0] = 1.5f;
    f.job->InputDirty = 0;
    f.job->JobDirty = 0;
    Click(Option(f, "Option7_0"));
    QCOMPARE(f.job->InputUnit, 0);
    QCOMPARE(int(f.job->Info.UnitMode), 1);  // conventional in, SI out
    Click(Option(f, "Option4_0"));
    QCOMPARE(f.job->OutputUnit, 0);
    QCOMPARE(int(f.job->Info.UnitMode), 0);
    // The job differs from its file; the member is not touched.
    QCOMPARE(f.job->JobDirty, 1);
    QCOMPARE(f.job->InputDirty, 0);
    QCOMPARE(f.job->Beam(1).LoadValue[0], 1.5f);
}

QUIMRYS_WINDOW_TEST_MAIN(SectionInputTest)

#include "section_input_test.moc"
