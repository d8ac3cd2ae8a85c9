// Random editing through the real widgets: from a fixed seed, steps that
// select members, type into fields and leave them, pick load types, options
// and list entries, add, change and delete load rows, add, delete, clear and
// move members, press Esc, and answer every question at random; after every
// step the list, the records and the flags are checked:
//   - the member list has MemberCount lines, each naming its member, and the
//     current member's line is the selected one;
//   - after the window showed a member, the load list holds that member's
//     LoadCount rows;
//   - no record other than the current member's changes, except by the
//     commands that store, delete or move members;
//   - JobDirty is set whenever a record or the member count changed;
//   - every stored name is text the job file can hold.
// RYS_SOAK_STEPS sets the number of steps (10000 by default), RYS_SOAK_SEED
// the seed.
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <map>
#include <random>

#include "base/codepage.h"
#include "form_driver.h"

using namespace rys;

namespace {

int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// Answers every message box as soon as it shows, with one of its buttons
// chosen at random, and keeps what the boxes said during a step.
class RandomAnswerer : public QObject {
public:
    explicit RandomAnswerer(std::mt19937& random) : random_(random) { qApp->installEventFilter(this); }
    QStringList texts;  // of the current step
    int answered = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            texts << box->text();
            ++answered;
            QTimer::singleShot(0, box, [this, box] {
                const QList<QAbstractButton*> buttons = box->buttons();
                if (buttons.isEmpty())
                    box->close();
                else
                    buttons[std::uniform_int_distribution<int>(0, int(buttons.size()) - 1)(random_)]->click();
            });
        }
        return false;
    }

private:
    std::mt19937& random_;
};

// The messages of the fields that refuse what they are left with: a click
// that left such a field did nothing else.
bool IsFieldMessage(const QString& text) {
    static const QStringList endings = {"の数値に誤りがあります。", "が最大値を超えています。", "算定位置がスパン長を超えています。",
                                        "算定位置に誤りがあります。", "入力できません。"};
    for (const QString& e : endings)
        if (text.contains(e)) return true;
    return false;
}

struct Snapshot {
    std::vector<BeamRecord> beams;
    std::vector<BeamFactors> factors;
    int memberCount = 0;
    int current = 1;

    explicit Snapshot(const Job& job) : memberCount(job.Info.MemberCount), current(job.CurrentMember) {
        beams.assign(job.Beams.begin(), job.Beams.begin() + memberCount);
        factors.assign(job.Factors.begin(), job.Factors.begin() + memberCount);
    }
    bool Same(const Snapshot& o, int n, int m) const { return beams[n] == o.beams[m] && factors[n] == o.factors[m]; }
};

enum class Step {
    PickMember, TypeMember, TypeField, EscapeField, LoadType, AddLoad, ChangeLoad, CancelLoad, DeleteLoad, PickLoad,
    AddMember, DeleteMember, ClearArea, MoveUp, MoveDown, Option, PickBox, Check, Saved
};

} // namespace

class EditingSoakTest : public FormTest {
    Q_OBJECT
private slots:
    void randomEditingKeepsListRecordsAndFlagsInStep();
};

void EditingSoakTest::randomEditingKeepsListRecordsAndFlagsInStep() {
    const int steps = EnvInt("RYS_SOAK_STEPS", 10000);
    const int seed = EnvInt("RYS_SOAK_SEED", 20260610);
    std::mt19937 random(static_cast<unsigned>(seed));
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    FormUnderTest& f = NewForm();
    RandomAnswerer answerer(random);
    Job& job = *f.job;
    auto* members = f.operator()<QListWidget>("List1");
    auto* loads = f.operator()<QListWidget>("List2");

    // What may be typed where: values a member takes, and one time in six a
    // value at or past the limits, a blank or text.
    struct Texts {
        QStringList ok, wrong;
    };
    const Texts names = {{"A", "梁", "G-1", "大梁１", "B2", "ｹﾀ12", "小梁 B-10", "C", " X "},
                         {"", "😀", "¥", "１２３４５６７８９０１２３４５６７８９０"}};
    const Texts spans = {{"1", "2.5", "3.64", "12.5", "4", "6.37", "0.91", "50", "5"}, {"0", "-1", "50.5", "", "abc"}};
    const Texts sizes = {{"105", "240", "1000", "120", "60.5", "150", "90"}, {"0", "-5", "1001", "", "x"}};
    const Texts ratios = {{"50", "100", "80", "1.5", "100.25", "1", "0.955"}, {"0", "-1", ""}};
    const Texts loadValues = {{"1500", "1000000", "123.45", "-300", "2.5e3", "9999999", "0.001"}, {"0", ""}};
    const Texts lengths = {{"0", "0.5", "1", "2.5", "12.5", "3.64", "99.995", "0.0001", "1.82"}, {"-1", ""}};
    const Texts free = {{"1", "1.05", "1.5", "2.00 (短期)", "1.43"}, {"0", "", "-2", "abc"}};
    auto text = [&](const Texts& t) {
        const QStringList& from = pick(6) == 0 ? t.wrong : t.ok;
        return from[pick(int(from.size()))];
    };
    struct Typed {
        QByteArray field;
        const Texts* texts;
    };
    std::vector<Typed> typed = {{"Text7_0", &names}, {"Text7_1", &spans}, {"Combo1_0", &sizes}, {"Combo1_1", &sizes},
                                {"Text11_0", &sizes}, {"Text11_1", &sizes}, {"Text11_2", &sizes}, {"Text8", &lengths},
                                {"Text13", &free}, {"Combo4", &free}};
    for (int i = 0; i < 4; ++i) typed.push_back({QString("Text9_%1").arg(i).toUtf8(), &ratios});
    for (int i = 0; i < 2; ++i) typed.push_back({QString("Text10_%1").arg(i).toUtf8(), &ratios});
    for (int i = 0; i < 4; ++i) typed.push_back({QString("Text12_%1").arg(i).toUtf8(), &ratios});
    for (int t = 1; t <= 6; ++t)
        for (int i = 0; i < int(LoadPanelFieldCount[t - 1]); ++i)
            typed.push_back({QString("Text%1_%2").arg(t).arg(i).toUtf8(), i == 0 ? &loadValues : &lengths});
    const std::vector<const char*> options = {"Option1_0", "Option1_1", "Option1_2", "Option1_3", "Option1_4",
                                              "Option1_5", "Option1_6", "Option1_7", "Option5_0", "Option5_1",
                                              "Option6_0", "Option6_1", "Option7_0", "Option7_1", "Option4_0",
                                              "Option4_1"};
    const std::vector<const char*> boxes = {"Combo3", "Combo2", "Combo4", "Combo1_0", "Combo1_1"};
    const std::vector<const char*> checks = {"Check1_0", "Check1_1", "Check3", "Check2_0"};
    // Steps and their weights.
    const std::vector<std::pair<Step, int>> weights = {
        {Step::PickMember, 10}, {Step::TypeMember, 6}, {Step::TypeField, 30}, {Step::EscapeField, 3}, {Step::LoadType, 6},
        {Step::AddLoad, 8},     {Step::ChangeLoad, 3}, {Step::CancelLoad, 2}, {Step::DeleteLoad, 3},
        {Step::PickLoad, 5},    {Step::AddMember, 5},  {Step::DeleteMember, 6}, {Step::ClearArea, 2},
        {Step::MoveUp, 2},      {Step::MoveDown, 2},   {Step::Option, 6},     {Step::PickBox, 4},
        {Step::Check, 3},       {Step::Saved, 2}};
    std::vector<int> table;
    for (size_t i = 0; i < weights.size(); ++i) table.insert(table.end(), weights[i].second, int(i));

    auto reach = [&](QWidget* w) {
        for (const char* name : {"TabStrip1", "TabStrip2"}) {
            auto* tabs = f.operator()<QTabWidget>(name);
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(w)) tabs->setCurrentIndex(i);
        }
        return w->isVisible() && w->isEnabled();
    };
    auto button = [&](const char* name) {
        auto* b = f.operator()<QPushButton>(name);
        if (b->isEnabled() && b->isVisible()) Click(b);
        return b;
    };

    std::map<Step, int> done;
    int shownChecks = 0, storeChecks = 0, fewest = MaxMembers, most = 0;
    for (int step = 0; step < steps; ++step) {
        const Snapshot before(job);
        answerer.texts.clear();
        const Step kind = weights[size_t(table[size_t(pick(int(table.size())))])].first;
        ++done[kind];
        bool showsMember = false;  // the step ends with a member shown from its record
        switch (kind) {
        case Step::PickMember:
            if (members->count() > 0) {
                ClickLine(members, pick(members->count()));
                showsMember = true;
            }
            break;
        case Step::TypeMember: {
            // A member as a user types it before adding it.
            if (pick(2) == 0) Click(f.operator()<QPushButton>("Command4_2"));
            const std::pair<const char*, const Texts*> member[] = {
                {"Text7_0", &names}, {"Text7_1", &spans}, {"Combo1_1", &sizes}, {"Combo1_0", &sizes}};
            for (const auto& [field, texts] : member)
                if (reach(f(field))) Enter(f(field), text(*texts));
            break;
        }
        case Step::TypeField: {
            const Typed& t = typed[size_t(pick(int(typed.size())))];
            QWidget* w = f(t.field.constData());
            if (!reach(w)) break;
            TypeInto(w, text(*t.texts));
            if (pick(3) == 0)
                Click(f.operator()<QPushButton>("Command5_2"));  // leave by a click
            else
                Tab();
            break;
        }
        case Step::EscapeField:
            if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, Qt::Key_Escape);
            break;
        case Step::LoadType:
            Click(f.operator()<QRadioButton>(QString("Option2_%1").arg(pick(6)).toUtf8().constData()));
            break;
        case Step::AddLoad: button("Command5_0"); break;
        case Step::ChangeLoad: button("Command5_1"); break;
        case Step::CancelLoad: button("Command5_2"); break;
        case Step::DeleteLoad: button("Command5_3"); break;
        case Step::PickLoad:
            if (loads->count() > 0) ClickLine(loads, pick(loads->count()));
            break;
        case Step::AddMember:
            button("Command4_0");
            showsMember = job.Info.MemberCount > before.memberCount;
            break;
        case Step::DeleteMember:
            button("Command4_1");
            showsMember = job.Info.MemberCount < before.memberCount && job.Info.MemberCount > 0;
            break;
        case Step::ClearArea: button("Command4_2"); break;
        case Step::MoveUp: button("Command2_0"); break;
        case Step::MoveDown: button("Command2_1"); break;
        case Step::Option: {
            auto* o = f.operator()<QRadioButton>(options[size_t(pick(int(options.size())))]);
            if (reach(o)) Click(o);
            break;
        }
        case Step::PickBox: {
            auto* box = f.operator()<QComboBox>(boxes[size_t(pick(int(boxes.size())))]);
            if (reach(box) && box->count() > 0) Pick(box, pick(box->count()));
            break;
        }
        case Step::Check: {
            auto* c = f.operator()<QCheckBox>(checks[size_t(pick(int(checks.size())))]);
            if (reach(c)) Click(c);
            break;
        }
        case Step::Saved:
            // As after a save: the job is its file again.
            job.JobDirty = 0;
            break;
        }
        QCoreApplication::processEvents();

        const QString where = QString("step %1 (%2)").arg(step).arg(int(kind));
        // The member list.
        QVERIFY2(members->count() == job.Info.MemberCount, qPrintable(where));
        for (int n = 1; n <= job.Info.MemberCount; ++n)
            QVERIFY2(members->item(n - 1)->text() == Utf8(job.Beam(n).Name), qPrintable(where + " line " + QString::number(n)));
        if (job.Info.MemberCount > 0)
            QVERIFY2(members->currentRow() == job.CurrentMember - 1, qPrintable(where));
        else
            QVERIFY2(job.CurrentMember == 1, qPrintable(where));
        // The load list after a member was shown.
        bool refusedField = false;
        for (const QString& text : answerer.texts) refusedField = refusedField || IsFieldMessage(text);
        if (showsMember && !refusedField && job.Info.MemberCount > 0) {
            ++shownChecks;
            const BeamRecord& b = job.Beam(job.CurrentMember);
            QVERIFY2(loads->count() == b.LoadCount, qPrintable(where));
            for (int k = 0; k < b.LoadCount; ++k)
                QVERIFY2(loads->item(k)->text() == Utf8(LoadLineFromRecord(b, k, b.LoadType[k])), qPrintable(where));
        }
        // The records: only the current member's, unless members were
        // added, deleted or moved.
        const Snapshot after(job);
        bool changed = after.memberCount != before.memberCount;
        for (int n = 0; n < std::min(before.memberCount, after.memberCount); ++n)
            changed = changed || !after.Same(before, n, n);
        if (after.memberCount == before.memberCount + 1 || after.memberCount == before.memberCount) {
            // A move puts the neighbour into the moved member's place and
            // the moved member, which the selection may store, into its own.
            const bool moved = (kind == Step::MoveUp || kind == Step::MoveDown) && after.current != before.current;
            const int stored = (moved ? after.current : before.current) - 1;
            for (int n = 0; n < before.memberCount; ++n) {
                if (n == stored) continue;
                const int from = moved && n == before.current - 1 ? after.current - 1 : n;
                ++storeChecks;
                QVERIFY2(after.Same(before, n, from), qPrintable(where + " member " + QString::number(n + 1)));
            }
        } else if (after.memberCount == before.memberCount - 1) {
            for (int n = 0, m = 0; n < before.memberCount; ++n) {
                if (n == before.current - 1) continue;
                QVERIFY2(after.Same(before, m, n), qPrintable(where + " after a delete"));
                ++m;
            }
        } else {
            QFAIL(qPrintable(where + ": the member count jumped"));
        }
        QVERIFY2(!changed || job.JobDirty == 1, qPrintable(where + ": a record changed, the job is not marked"));
        for (int n = 1; n <= job.Info.MemberCount; ++n)
            QVERIFY2(FirstCharacterCp932CannotStore(job.Beam(n).Name).empty(), qPrintable(where));
        QVERIFY2(job.Info.MemberCount <= MaxMembers && loads->count() <= MaxLoadRows, qPrintable(where));
        fewest = std::min<int>(fewest, job.Info.MemberCount);
        most = std::max<int>(most, job.Info.MemberCount);
    }

    QStringList figures;
    for (const auto& [kind, count] : done) figures << QString("%1:%2").arg(int(kind)).arg(count);
    // The figures of the run (on stderr: the platform's warnings may fill
    // the test log's quota).
    std::fprintf(stderr,
                 "soak: %d steps (seed %d): %d..%d members, %d at the end, %d questions and messages answered, %d load "
                 "lists compared with their member, %d records compared; steps by kind %s\n",
                 steps, seed, fewest, most, int(job.Info.MemberCount), answerer.answered, shownChecks, storeChecks,
                 qPrintable(figures.join(' ')));
}

QUIMRYS_WINDOW_TEST_MAIN(EditingSoakTest)

#include "editing_soak_test.moc"
