// The randomized runs through the real main window: the editing steps (select
// members, type into fields and leave them, pick load types, options and list
// entries, add, change and delete load rows, add, delete, clear and move
// members, press Esc), the questions answered at random, and the checks after
// a step:
//   - the member list has MemberCount lines, each naming its member, and the
//     current member's line is the selected one;
//   - after the window showed a member, the load list holds that member's
//     LoadCount rows;
//   - no record other than the current member's changes, except by the
//     commands that store, delete or move members;
//   - JobDirty is set whenever a record or the member count changed;
//   - every stored name is text the job file can hold;
//   - an undo or a redo gives back the records the job had when the history
//     last stood there, and the job is unchanged exactly at the saved state.
// A check returns what is wrong (empty when all is well), so that the test
// function reports it with the step.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "base/codepage.h"
#include "form_driver.h"
#include "model/input_area.h"
#include "model/load_line.h"

inline int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// Answers every message box as soon as it shows, with one of its buttons
// chosen at random (or the one a rule names for its text), and keeps what the
// boxes said during a step.
class RandomAnswerer : public QObject {
public:
    explicit RandomAnswerer(std::mt19937& random) : random_(random) { qApp->installEventFilter(this); }
    ~RandomAnswerer() override { qApp->removeEventFilter(this); }
    QStringList texts;  // of the current step
    int answered = 0;
    // A box whose text contains the key is answered with the caption.
    std::vector<std::pair<QString, QString>> rules;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            texts << box->text();
            ++answered;
            QString fixed;
            for (const auto& [key, caption] : rules)
                if (box->text().contains(key)) fixed = caption;
            QTimer::singleShot(0, box, [this, box, fixed] {
                const QList<QAbstractButton*> buttons = box->buttons();
                for (QAbstractButton* b : buttons) {
                    if (!fixed.isEmpty() && b->text() == fixed) {
                        b->click();
                        return;
                    }
                }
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
inline bool IsFieldMessage(const QString& text) {
    static const QStringList endings = {"の数値に誤りがあります。", "が最大値を超えています。", "算定位置がスパン長を超えています。",
                                        "算定位置に誤りがあります。", "入力できません。"};
    for (const QString& e : endings)
        if (text.contains(e)) return true;
    return false;
}

// The members' records, the count and the current member at one moment.
struct Snapshot {
    std::vector<rys::BeamRecord> beams;
    std::vector<rys::BeamFactors> factors;
    int memberCount = 0;
    int current = 1;

    explicit Snapshot(const rys::Job& job) : memberCount(job.Info.MemberCount), current(job.CurrentMember) {
        beams.assign(job.Beams.begin(), job.Beams.begin() + memberCount);
        factors.assign(job.Factors.begin(), job.Factors.begin() + memberCount);
    }
    bool Same(const Snapshot& o, int n, int m) const { return beams[n] == o.beams[m] && factors[n] == o.factors[m]; }
    bool operator==(const Snapshot& o) const {
        return memberCount == o.memberCount && beams == o.beams && factors == o.factors;
    }
};

// A text read from a damaged job file may hold U+FFFD where a character
// was cut; the file was read after a question that said so.
inline bool FromDamagedFile(const std::string& text) { return text.find("\xEF\xBF\xBD") != std::string::npos; }

enum class EditStep {
    PickMember, TypeMember, TypeField, EscapeField, LoadType, AddLoad, ChangeLoad, CancelLoad, DeleteLoad, PickLoad,
    AddMember, DeleteMember, ClearArea, MoveUp, MoveDown, Option, PickBox, Check, Saved, Undo, Redo
};

inline bool IsHistoryStep(EditStep kind) { return kind == EditStep::Undo || kind == EditStep::Redo; }

// What may be typed where: values a field takes, and one time in six a value
// at or past the limits, a blank or text.
struct SoakTexts {
    QStringList ok, wrong;
};

// The editing steps on one main window, drawn from `random` by their
// weights, and the checks after each.
class EditingSteps {
public:
    EditingSteps(FormUnderTest& f, std::mt19937& random)
        : f_(f), random_(random) {
        for (int i = 0; i < 4; ++i) typed_.push_back({QString("Text9_%1").arg(i).toUtf8(), &ratios_});
        for (int i = 0; i < 2; ++i) typed_.push_back({QString("Text10_%1").arg(i).toUtf8(), &ratios_});
        for (int i = 0; i < 4; ++i) typed_.push_back({QString("Text12_%1").arg(i).toUtf8(), &ratios_});
        for (int t = 1; t <= 6; ++t)
            for (int i = 0; i < int(rys::LoadPanelFieldCount[t - 1]); ++i)
                typed_.push_back({QString("Text%1_%2").arg(t).arg(i).toUtf8(), i == 0 ? &loadValues_ : &lengths_});
        for (size_t i = 0; i < weights_.size(); ++i) table_.insert(table_.end(), weights_[i].second, int(i));
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    QString Text(const SoakTexts& t) {
        const QStringList& from = Pick(6) == 0 ? t.wrong : t.ok;
        return from[Pick(int(from.size()))];
    }

    EditStep Next() { return weights_[size_t(table_[size_t(Pick(int(table_.size())))])].first; }

    // Runs one step; true when it ends with a member shown from its record.
    bool Run(EditStep kind) {
        const rys::Job& job = *f_.job;
        const int count = job.Info.MemberCount;
        ++done[kind];
        switch (kind) {
        case EditStep::PickMember:
            if (Members()->count() == 0) return false;
            ClickLine(Members(), Pick(Members()->count()));
            return true;
        case EditStep::TypeMember: {
            // A member as a user types it before adding it.
            if (Pick(2) == 0) Click(f_.operator()<QPushButton>("Command4_2"));
            const std::pair<const char*, const SoakTexts*> member[] = {
                {"Text7_0", &names_}, {"Text7_1", &spans_}, {"Combo1_1", &sizes_}, {"Combo1_0", &sizes_}};
            for (const auto& [field, texts] : member)
                if (Reach(f_(field))) Enter(f_(field), Text(*texts));
            return false;
        }
        case EditStep::TypeField: {
            const Typed& t = typed_[size_t(Pick(int(typed_.size())))];
            QWidget* w = f_(t.field.constData());
            if (!Reach(w)) return false;
            TypeInto(w, Text(*t.texts));
            if (Pick(3) == 0)
                Click(f_.operator()<QPushButton>("Command5_2"));  // leave by a click
            else
                Tab();
            return false;
        }
        case EditStep::EscapeField:
            if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, Qt::Key_Escape);
            return false;
        case EditStep::LoadType:
            Click(f_.operator()<QRadioButton>(QString("Option2_%1").arg(Pick(6)).toUtf8().constData()));
            return false;
        case EditStep::AddLoad: Button("Command5_0"); return false;
        case EditStep::ChangeLoad: Button("Command5_1"); return false;
        case EditStep::CancelLoad: Button("Command5_2"); return false;
        case EditStep::DeleteLoad: Button("Command5_3"); return false;
        case EditStep::PickLoad:
            if (Loads()->count() > 0) ClickLine(Loads(), Pick(Loads()->count()));
            return false;
        case EditStep::AddMember:
            Button("Command4_0");
            return job.Info.MemberCount > count;
        case EditStep::DeleteMember:
            Button("Command4_1");
            return job.Info.MemberCount < count && job.Info.MemberCount > 0;
        case EditStep::ClearArea: Button("Command4_2"); return false;
        case EditStep::MoveUp: Button("Command2_0"); return false;
        case EditStep::MoveDown: Button("Command2_1"); return false;
        case EditStep::Option: {
            auto* o = f_.operator()<QRadioButton>(options_[size_t(Pick(int(options_.size())))]);
            if (Reach(o)) Click(o);
            return false;
        }
        case EditStep::PickBox: {
            auto* box = f_.operator()<QComboBox>(boxes_[size_t(Pick(int(boxes_.size())))]);
            if (Reach(box) && box->count() > 0) ::Pick(box, Pick(box->count()));
            return false;
        }
        case EditStep::Check: {
            auto* c = f_.operator()<QCheckBox>(checks_[size_t(Pick(int(checks_.size())))]);
            if (Reach(c)) Click(c);
            return false;
        }
        case EditStep::Saved:
            // As after a save: the job is its file again.
            f_.form->Editor().MarkSaved();
            saved_ = std::make_unique<Snapshot>(job);
            savedIn_ = &f_.form->Editor();
            return false;
        case EditStep::Undo:
        case EditStep::Redo: {
            // By the toolbar's button or the menu's command.
            const bool undo = kind == EditStep::Undo;
            auto* action = f_.form->findChild<QAction*>(undo ? "MenuEdit_Undo" : "MenuEdit_Redo");
            if (!action->isEnabled()) return false;
            ++(undo ? undone : redone);
            moved_ = true;
            if (Pick(2) == 0)
                Click(f_.operator()<QAbstractButton>(undo ? "Toolbar1_Undo" : "Toolbar1_Redo"));
            else
                action->trigger();
            return job.Info.MemberCount > 0;
        }
        }
        return false;
    }

    // The member list against the records.
    QString CheckMemberList() const {
        const rys::Job& job = *f_.job;
        if (Members()->count() != job.Info.MemberCount)
            return QString("the member list has %1 lines for %2 members").arg(Members()->count()).arg(job.Info.MemberCount);
        for (int n = 1; n <= job.Info.MemberCount; ++n)
            if (Members()->item(n - 1)->text() != Utf8(job.Beam(n).Name))
                return QString("line %1 of the member list is \"%2\", its member \"%3\"")
                    .arg(n)
                    .arg(Members()->item(n - 1)->text(), Utf8(job.Beam(n).Name));
        if (job.Info.MemberCount > 0 && Members()->currentRow() != job.CurrentMember - 1)
            return QString("line %1 is selected, member %2 is current").arg(Members()->currentRow() + 1).arg(job.CurrentMember);
        if (job.Info.MemberCount == 0 && job.CurrentMember != 1) return "no member, yet the current member is not 1";
        return {};
    }

    // The load list against the current member, after a step that showed it
    // (unless a field refused what it was left with, which keeps the click
    // from showing the member).
    QString CheckLoadList(bool showsMember, const QStringList& messages) {
        const rys::Job& job = *f_.job;
        bool refusedField = false;
        for (const QString& text : messages) refusedField = refusedField || IsFieldMessage(text);
        if (!showsMember || refusedField || job.Info.MemberCount == 0) return {};
        ++shownChecks;
        const rys::BeamRecord& b = job.Beam(job.CurrentMember);
        if (Loads()->count() != b.LoadCount)
            return QString("the load list has %1 lines, the member %2 rows").arg(Loads()->count()).arg(b.LoadCount);
        for (int k = 0; k < b.LoadCount; ++k)
            if (Loads()->item(k)->text() != Utf8(rys::LoadLineFromRecord(b, k, b.LoadType[k])))
                return QString("load line %1 is not its row").arg(k + 1);
        return {};
    }

    // The records against those before the step: only the current member's
    // may change, unless a member was added, deleted or moved. `move` tells
    // that the step was a move of the current member.
    QString CheckRecordsKept(const Snapshot& before, bool move) {
        const rys::Job& job = *f_.job;
        const Snapshot after(job);
        if (after.memberCount == before.memberCount + 1 || after.memberCount == before.memberCount) {
            // A move puts the neighbour into the moved member's place and
            // the moved member, which the selection may store, into its own.
            const bool moved = move && after.current != before.current;
            const int stored = (moved ? after.current : before.current) - 1;
            for (int n = 0; n < before.memberCount; ++n) {
                if (n == stored) continue;
                const int from = moved && n == before.current - 1 ? after.current - 1 : n;
                ++storeChecks;
                if (!after.Same(before, n, from)) return QString("member %1 changed").arg(n + 1);
            }
        } else if (after.memberCount == before.memberCount - 1) {
            for (int n = 0, m = 0; n < before.memberCount; ++n) {
                if (n == before.current - 1) continue;
                if (!after.Same(before, m, n)) return QString("member %1 changed after a delete").arg(n + 1);
                ++m;
            }
        } else {
            return QString("the member count jumped from %1 to %2").arg(before.memberCount).arg(after.memberCount);
        }
        return {};
    }

    // The records against the history: after an undo or a redo, those the
    // job had when the history last stood at the same state, and the job
    // marked unless it stands at the saved state (whose records it then
    // has). Every step notes the records of the state it leaves.
    QString CheckHistory(EditStep kind) {
        const rys::Job& job = *f_.job;
        rys::JobEditor& editor = f_.form->Editor();
        if (&editor != seenEditor_) {
            // The program was started again: a history of its own.
            states_.clear();
            seenEditor_ = &editor;
        }
        const Snapshot now(job);
        const bool moved = IsHistoryStep(kind) && moved_;
        moved_ = false;
        if (moved) {
            const auto at = states_.find(editor.StateId());
            if (at != states_.end()) {
                ++historyChecks;
                if (!(at->second == now)) {
                    QString which = QString("%1 members, %2 before").arg(now.memberCount).arg(at->second.memberCount);
                    for (int n = 0; n < std::min(now.memberCount, at->second.memberCount); ++n)
                        if (!now.Same(at->second, n, n)) which += QString("; member %1 differs").arg(n + 1);
                    return "the records differ from those of the state undone or redone to (" + which + ")";
                }
            }
            if (editor.Clean() != (job.JobDirty == 0))
                return QString("the job's mark disagrees with its history (JobDirty %1, InputDirty %2, %3 of %4 steps done)")
                    .arg(job.JobDirty)
                    .arg(job.InputDirty)
                    .arg(editor.DoneCount())
                    .arg(editor.StepCount());
            if (job.JobDirty == 0 && saved_ && savedIn_ == &editor && !(now == *saved_))
                return "the job is unmarked, yet its records are not the saved ones";
        }
        states_.insert_or_assign(editor.StateId(), now);
        return {};
    }

    // JobDirty after a step that changed the records.
    QString CheckMarked(const Snapshot& before) const {
        const rys::Job& job = *f_.job;
        if (!(Snapshot(job) == before) && job.JobDirty != 1) return "a record changed, the job is not marked";
        return {};
    }

    // The names and the limits.
    QString CheckNamesAndLimits() {
        const rys::Job& job = *f_.job;
        for (int n = 1; n <= job.Info.MemberCount; ++n)
            if (!rys::FirstCharacterCp932CannotStore(job.Beam(n).Name).empty() && !FromDamagedFile(job.Beam(n).Name))
                return QString("member %1's name cannot be stored").arg(n);
        if (job.Info.MemberCount > rys::MaxMembers || Loads()->count() > rys::MaxLoadRows) return "past the limits";
        fewest = std::min<int>(fewest, job.Info.MemberCount);
        most = std::max<int>(most, job.Info.MemberCount);
        return {};
    }

    // Every check after an editing step.
    QString CheckAll(const Snapshot& before, EditStep kind, bool showsMember, const QStringList& messages) {
        // An undo or a redo may change any member, and unmark the job.
        const bool history = IsHistoryStep(kind);
        for (const QString& problem :
             {CheckMemberList(), CheckLoadList(showsMember, messages),
              history ? QString() : CheckRecordsKept(before, kind == EditStep::MoveUp || kind == EditStep::MoveDown),
              history ? QString() : CheckMarked(before), CheckNamesAndLimits(), CheckHistory(kind)})
            if (!problem.isEmpty()) return problem;
        return {};
    }

    // Steps by kind, for the figures of a run.
    QString Figures() const {
        QStringList figures;
        for (const auto& [kind, count] : done) figures << QString("%1:%2").arg(int(kind)).arg(count);
        return figures.join(' ');
    }

    std::map<EditStep, int> done;
    int shownChecks = 0, storeChecks = 0, fewest = rys::MaxMembers, most = 0;
    int undone = 0, redone = 0, historyChecks = 0;

    // A control on a tab page is reached by showing its page; true when it
    // can then be used.
    bool Reach(QWidget* w) {
        ShowTabOf(f_, w);
        return w->isVisible() && w->isEnabled();
    }

private:
    QPushButton* Button(const char* name) {
        auto* b = f_.operator()<QPushButton>(name);
        if (b->isEnabled() && b->isVisible()) Click(b);
        return b;
    }

    struct Typed {
        QByteArray field;
        const SoakTexts* texts;
    };

    FormUnderTest& f_;
    std::mt19937& random_;
    // The records at each state of the history, and those saved last.
    std::map<uint64_t, Snapshot> states_;
    bool moved_ = false;  // the step undid or redid
    const rys::JobEditor* seenEditor_ = nullptr;
    std::unique_ptr<Snapshot> saved_;
    const rys::JobEditor* savedIn_ = nullptr;
    // The lists of the window as it is now (the program may have been
    // started again).
    QListWidget* Members() const { return f_.operator()<QListWidget>("List1"); }
    QListWidget* Loads() const { return f_.operator()<QListWidget>("List2"); }

    const SoakTexts names_ = {{"A", "梁", "G-1", "大梁１", "B2", "ｹﾀ12", "小梁 B-10", "C", " X "},
                              {"", "😀", "¥", "１２３４５６７８９０１２３４５６７８９０"}};
    const SoakTexts spans_ = {{"1", "2.5", "3.64", "12.5", "4", "6.37", "0.91", "50", "5"}, {"0", "-1", "50.5", "", "abc"}};
    const SoakTexts sizes_ = {{"105", "240", "1000", "120", "60.5", "150", "90"}, {"0", "-5", "1001", "", "x"}};
    const SoakTexts ratios_ = {{"50", "100", "80", "1.5", "100.25", "1", "0.955"}, {"0", "-1", ""}};
    const SoakTexts loadValues_ = {{"1500", "1000000", "123.45", "-300", "2.5e3", "9999999", "0.001"}, {"0", ""}};
    const SoakTexts lengths_ = {{"0", "0.5", "1", "2.5", "12.5", "3.64", "99.995", "0.0001", "1.82"}, {"-1", ""}};
    const SoakTexts free_ = {{"1", "1.05", "1.5", "2.00 (短期)", "1.43"}, {"0", "", "-2", "abc"}};
    std::vector<Typed> typed_ = {{"Text7_0", &names_},  {"Text7_1", &spans_},  {"Combo1_0", &sizes_},
                                 {"Combo1_1", &sizes_}, {"Text11_0", &sizes_}, {"Text11_1", &sizes_},
                                 {"Text11_2", &sizes_}, {"Text8", &lengths_},  {"Text13", &free_},
                                 {"Combo4", &free_}};
    const std::vector<const char*> options_ = {"Option1_0", "Option1_1", "Option1_2", "Option1_3", "Option1_4",
                                               "Option1_5", "Option1_6", "Option1_7", "Option5_0", "Option5_1",
                                               "Option6_0", "Option6_1", "Option7_0", "Option7_1", "Option4_0",
                                               "Option4_1"};
    const std::vector<const char*> boxes_ = {"Combo3", "Combo2", "Combo4", "Combo1_0", "Combo1_1"};
    const std::vector<const char*> checks_ = {"Check1_0", "Check1_1", "Check3", "Check2_0"};
    const std::vector<std::pair<EditStep, int>> weights_ = {
        {EditStep::PickMember, 10}, {EditStep::TypeMember, 6},   {EditStep::TypeField, 30}, {EditStep::EscapeField, 3},
        {EditStep::LoadType, 6},    {EditStep::AddLoad, 8},      {EditStep::ChangeLoad, 3}, {EditStep::CancelLoad, 2},
        {EditStep::DeleteLoad, 3},  {EditStep::PickLoad, 5},     {EditStep::AddMember, 5},  {EditStep::DeleteMember, 6},
        {EditStep::ClearArea, 2},   {EditStep::MoveUp, 2},       {EditStep::MoveDown, 2},   {EditStep::Option, 6},
        {EditStep::PickBox, 4},     {EditStep::Check, 3},        {EditStep::Saved, 2},      {EditStep::Undo, 4},
        {EditStep::Redo, 2}};
    std::vector<int> table_;
};
