// The door of the job's records: the member list's selection rules, each
// command's records and marks, and the history (undo, redo, the clean state).
#include "model/job_editor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "app/job_codec.h"
#include "model/member_selection.h"
#include "model/store_input.h"

namespace rys {
namespace {

// --- The selection rules ----------------------------------------------------

struct SelectionCase {
    const char* what;
    SelectionState state;
    SelectionAction action;
};

TEST(MemberSelection, DecidesFromTheState) {
    using A = SelectionAction;
    auto s = [](int row, int code, bool dirty, bool detached, bool noQuestion, std::optional<bool> answer = {}) {
        return SelectionState{row, code, dirty, detached, noQuestion, answer};
    };
    const SelectionCase cases[] = {
        {"no line", s(-1, 0, true, false, false), A::Ignore},
        {"nothing pending", s(2, 0, false, false, false), A::StoreThenShow},
        {"load field problem only", s(2, 12, false, false, false), A::StoreThenShow},
        {"member field refused", s(2, 91, false, false, false), A::Refuse},
        {"refused before the question", s(2, 95, true, false, false), A::Refuse},
        {"pending: ask", s(2, 0, true, false, false), A::Ask},
        {"pending, answered yes", s(2, 0, true, false, false, true), A::StoreThenShow},
        {"pending, answered no", s(2, 0, true, false, false, false), A::ShowOnly},
        {"pending, no question", s(2, 0, true, false, true), A::StoreThenShow},
        {"detached", s(2, 0, true, true, false), A::ShowOnly},
        {"detached, refused area", s(2, 91, true, true, false), A::ShowOnly},
    };
    for (const SelectionCase& c : cases) EXPECT_EQ(DecideSelection(c.state), c.action) << c.what;
    EXPECT_TRUE(SelectionDropsEdits(s(2, 0, true, false, false, false)));
    EXPECT_FALSE(SelectionDropsEdits(s(2, 0, true, false, false, true)));
}

// --- Commands -----------------------------------------------------------------

InputArea Area(const std::string& name, const std::string& span = "3.6") {
    InputArea a;
    a.Name = name;
    a.Span = span;
    a.Depth = "240";
    a.Width = "120";
    a.EffRatios = {"100", "100", "100", "100"};
    a.AdjFactors = {"1.00", "1.00"};
    a.DeflLimits = {"2.0", "2.0", "300", "300"};
    a.Fsys = "1.000";
    a.Duration = "1.10 (長期)";
    a.Species = "すぎ";
    a.LoadLines = {"4   1.5   0   3.6   0"};
    return a;
}

class Door : public ::testing::Test {
protected:
    void SetUp() override {
        job_ = std::make_unique<Job>();
        editor_ = std::make_unique<JobEditor>(*job_);
        for (const char* name : {"G1", "G2", "G3"}) (void)editor_->AddMember(Area(name));
        editor_->StartOver();
        job_->CurrentMember = 1;
    }
    Job& job() { return *job_; }
    std::unique_ptr<Job> job_;
    std::unique_ptr<JobEditor> editor_;
};

TEST_F(Door, StoreMarksOnlyAChange) {
    job().CurrentMember = 2;
    editor_->MarkInputEdited();
    EXPECT_EQ(job().InputDirty, 1);
    // The area as stored: no step, the pending mark dropped, the job mark kept.
    JobChange c = editor_->StoreInputArea(Area("G2"));
    EXPECT_FALSE(c.Any());
    EXPECT_EQ(editor_->StepCount(), 0u);
    EXPECT_EQ(job().InputDirty, 0);

    editor_->StartOver();
    c = editor_->StoreInputArea(Area("G2b", "4.0"));
    EXPECT_TRUE(c.member);
    EXPECT_TRUE(c.list);  // the name changed
    EXPECT_FALSE(c.job);
    EXPECT_EQ(job().Beam(2).Name, "G2b");
    EXPECT_EQ(job().Beam(2).Span, 4.0f);
    EXPECT_EQ(job().JobDirty, 1);
    EXPECT_EQ(editor_->UndoName(), "変更 G2b");

    // Without the load rows (the first store after a job was read).
    InputArea noLoads = Area("G2b", "4.0");
    noLoads.LoadLines.clear();
    (void)editor_->StoreInputArea(noLoads, false);
    EXPECT_EQ(job().Beam(2).LoadCount, 1);
    (void)editor_->StoreInputArea(noLoads);
    EXPECT_EQ(job().Beam(2).LoadCount, 0);
}

// The area filled from a member keeps the member's exact values where its
// texts are still as shown (Cf shows "#0.00"); moving the member takes that
// along; a cleared area is no member's.
TEST_F(Door, AStoreOfTheShownMemberKeepsWhatItShows) {
    job().CurrentMember = 2;
    job().Beam(2).Cf = 0.987654f;
    const InputArea shown = [&] {
        InputArea a = MemberInputArea(job().Beam(2), job().Factor(2));
        a.LoadLines = Area("G2").LoadLines;
        return a;
    }();
    EXPECT_EQ(shown.AdjFactors[0], "0.99");
    editor_->SetShownMember(2);
    EXPECT_FALSE(editor_->StoreInputArea(shown).Any());
    EXPECT_EQ(job().Beam(2).Cf, 0.987654f);
    EXPECT_EQ(editor_->StepCount(), 0u);

    (void)editor_->MoveMember(1);
    EXPECT_EQ(editor_->ShownMember(), 3);
    EXPECT_FALSE(editor_->StoreInputArea(shown).Any());

    editor_->SetShownMember(0);
    EXPECT_TRUE(editor_->AreaOfNoMember());
    EXPECT_TRUE(editor_->StoreInputArea(shown).member);  // typed texts are read as they stand
    EXPECT_EQ(job().Beam(3).Cf, 0.99f);
}

// "いいえ" to the selection question after a class was picked: the member
// gets back its own material values, as one step that Undo takes back.
TEST_F(Door, DiscardingTheEditsPutsBackTheMaterialOfTheOldClass) {
    BeamRecord& b = job().Beam(1);
    b.Fbo = 123;
    b.Fso = 12;
    b.Eo = 100000;
    const BeamRecord before = b;
    editor_->SetShownMember(1);
    job().CurrentClass = 2;
    (void)editor_->ApplyClassToMember();
    job().CurrentClass = 4;
    (void)editor_->ApplyClassToMember();
    editor_->MarkInputEdited();
    EXPECT_NE(job().Beam(1).Fbo, 123.0f);
    EXPECT_TRUE(editor_->DiscardInputEdits().member);
    EXPECT_EQ(job().Beam(1), before);
    EXPECT_EQ(job().InputDirty, 0);
    EXPECT_EQ(editor_->UndoName(), "樹種区分の取消 G1");

    // Once stored, the class's values are the member's own.
    (void)editor_->ApplyClassToMember();
    (void)editor_->StoreInputArea(MemberInputArea(job().Beam(1), job().Factor(1)));
    const float classFbo = job().Beam(1).Fbo;
    EXPECT_FALSE(editor_->DiscardInputEdits().Any());
    EXPECT_EQ(job().Beam(1).Fbo, classFbo);
}

TEST_F(Door, MemberCommands) {
    // Add: a new last member with the class's values.
    job().CurrentClass = 2;
    job().ClassFbo[2] = 123;
    JobChange c = editor_->AddMember(Area("G4"));
    EXPECT_TRUE(c.list && c.member);
    EXPECT_EQ(job().Info.MemberCount, 4);
    EXPECT_EQ(job().CurrentMember, 4);
    EXPECT_EQ(job().Beam(4).Name, "G4");
    EXPECT_EQ(job().Beam(4).Fbo, 123.0f);
    EXPECT_EQ(editor_->UndoName(), "梁追加 G4");

    // Move up: exchanged with the neighbour, still the current member.
    c = editor_->MoveMember(-1);
    EXPECT_TRUE(c.list);
    EXPECT_EQ(job().Beam(3).Name, "G4");
    EXPECT_EQ(job().Beam(4).Name, "G3");
    EXPECT_EQ(job().CurrentMember, 3);
    EXPECT_EQ(editor_->UndoName(), "梁移動 G4");
    job().CurrentMember = 1;
    EXPECT_FALSE(editor_->MoveMember(-1).Any());
    job().CurrentMember = 4;
    EXPECT_FALSE(editor_->MoveMember(1).Any());

    // Delete: the next member takes the place; the last slot loses its rows.
    job().CurrentMember = 2;
    c = editor_->DeleteMember();
    EXPECT_TRUE(c.list);
    EXPECT_EQ(editor_->UndoName(), "梁削除 G2");
    EXPECT_EQ(job().Info.MemberCount, 3);
    EXPECT_EQ(job().Beam(2).Name, "G4");
    EXPECT_EQ(job().Beam(4).LoadCount, 0);
    EXPECT_EQ(job().CurrentMember, 2);
    job().CurrentMember = 3;
    (void)editor_->DeleteMember();
    EXPECT_EQ(job().CurrentMember, 2);  // the new last one
    (void)editor_->DeleteMember();
    (void)editor_->DeleteMember();
    EXPECT_EQ(job().Info.MemberCount, 0);
    EXPECT_EQ(job().CurrentMember, 1);
    EXPECT_FALSE(editor_->DeleteMember().Any());

    // A full job takes no member.
    Job full;
    JobEditor fullEditor(full);
    for (int i = 0; i < MaxMembers; ++i) (void)fullEditor.AddMember(Area("M"));
    EXPECT_FALSE(fullEditor.AddMember(Area("M")).Any());
    EXPECT_EQ(full.Info.MemberCount, MaxMembers);
}

TEST_F(Door, SettingsOfTheJob) {
    JobChange c = editor_->SetUnits(0, 1);
    EXPECT_TRUE(c.job);
    EXPECT_EQ(job().Info.UnitMode, 1);
    EXPECT_EQ(editor_->UndoName(), "単位変更");

    JobInfo settings = job().Info;
    settings.ReportTitle = "倉庫";
    settings.StartPage = 5;
    settings.MemberCount = 0;  // the settings only: the count is not theirs
    c = editor_->SetReportSettings(settings);
    EXPECT_TRUE(c.job);
    EXPECT_EQ(job().Info.ReportTitle, "倉庫");
    EXPECT_EQ(job().Info.StartPage, 5);
    EXPECT_EQ(job().Info.MemberCount, 3);

    job().CurrentMember = 2;
    job().CurrentClass = 4;
    editor_->DropInputEdits();
    c = editor_->SetClassStrengths(90, 7, 80000);
    EXPECT_TRUE(c.member && c.job);
    EXPECT_EQ(job().Beam(2).Fbo, 90.0f);
    EXPECT_EQ(job().ClassEo[4], 80000.0f);
    EXPECT_EQ(job().InputDirty, 1);  // the member's stresses count as its edits
    EXPECT_EQ(editor_->StepCount(), 3u);

    // While the program fills the area: the working state follows, no mark.
    editor_->StartOver();
    ++job().Filling;
    EXPECT_FALSE(editor_->SetUnits(1, 1).Any());
    editor_->MarkInputEdited();
    --job().Filling;
    EXPECT_EQ(job().JobDirty, 0);
    EXPECT_EQ(job().InputDirty, 0);
    EXPECT_EQ(job().Info.UnitMode, 3);
}

// --- The history ----------------------------------------------------------------

TEST_F(Door, UndoingBackToTheSavedStateClearsTheMark) {
    (void)editor_->StoreInputArea(Area("G1x"));
    (void)editor_->SetUnits(0, 0);
    EXPECT_EQ(job().JobDirty, 1);
    EXPECT_EQ(editor_->UndoName(), "単位変更");
    (void)editor_->Undo();
    EXPECT_EQ(job().JobDirty, 1);
    EXPECT_EQ(editor_->RedoName(), "単位変更");
    (void)editor_->Undo();
    EXPECT_EQ(job().JobDirty, 0);
    EXPECT_EQ(job().Beam(1).Name, "G1");
    EXPECT_FALSE(editor_->CanUndo());
    (void)editor_->Redo();
    EXPECT_EQ(job().Beam(1).Name, "G1x");
    EXPECT_EQ(job().JobDirty, 1);

    // Saving here: undoing away from it marks, coming back clears.
    editor_->MarkSaved();
    (void)editor_->Undo();
    EXPECT_EQ(job().JobDirty, 1);
    (void)editor_->Redo();
    EXPECT_EQ(job().JobDirty, 0);

    // A new step after an undo drops the redo and with it the saved state.
    (void)editor_->Undo();
    (void)editor_->MoveMember(1);
    EXPECT_FALSE(editor_->CanRedo());
    (void)editor_->Undo();
    EXPECT_EQ(job().JobDirty, 1);  // the saved state is not reachable any more

    // A job read damaged is changed until it is saved, whatever is undone.
    editor_->StartOver(true);
    EXPECT_EQ(job().JobDirty, 1);
    (void)editor_->SetUnits(1, 1);
    (void)editor_->Undo();
    EXPECT_EQ(job().JobDirty, 1);
}

TEST_F(Door, PendingEditsAreUndoneFirstAndNeverRedoneOver) {
    (void)editor_->StoreInputArea(Area("G1x"));
    editor_->MarkInputEdited();
    EXPECT_EQ(editor_->UndoName(), "入力中の変更");
    const JobChange c = editor_->Undo();
    EXPECT_TRUE(c.member);
    EXPECT_EQ(job().InputDirty, 0);
    EXPECT_EQ(job().Beam(1).Name, "G1x");  // the records stay
    EXPECT_EQ(editor_->UndoName(), "変更 G1x");
    (void)editor_->Undo();
    editor_->MarkInputEdited();
    EXPECT_FALSE(editor_->CanRedo());
    EXPECT_FALSE(editor_->Redo().Any());
    EXPECT_EQ(job().Beam(1).Name, "G1");
}

TEST_F(Door, SeveralCommandsAsOneStepAndATrialLeavesNoTrace) {
    editor_->BeginStep("一括変更");
    for (int n = 1; n <= 3; ++n) {
        job().CurrentMember = n;
        (void)editor_->SetNoCalc(true);
    }
    (void)editor_->Apply("名前", [](Job& j) { j.Beam(3).Name = "G3x"; });
    const JobChange c = editor_->EndStep();
    EXPECT_TRUE(c.member && c.list);
    EXPECT_EQ(editor_->StepCount(), 1u);
    EXPECT_EQ(editor_->UndoName(), "一括変更");
    (void)editor_->Undo();
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(job().Beam(n).NoCalc, 0);
    EXPECT_EQ(job().Beam(3).Name, "G3");
    EXPECT_EQ(job().CurrentMember, 1);  // the member the step began on

    (void)editor_->Redo();
    const Job before = job();
    editor_->BeginTrial();
    (void)editor_->StoreInputArea(Area("trial", "9"));
    (void)editor_->DeleteMember();
    editor_->EndTrial();
    EXPECT_EQ(EncodeJob(job()), EncodeJob(before));
    EXPECT_EQ(editor_->StepCount(), 1u);
    EXPECT_TRUE(editor_->CanUndo());
}

TEST_F(Door, KeepsAtLeastAHundredSteps) {
    JobEditor editor(job());
    const size_t steps = JobEditor::DefaultStepLimit + 20;
    for (size_t i = 0; i < steps; ++i) (void)editor.SetNoCalc(i % 2 == 0);
    size_t undone = 0;
    while (editor.CanUndo()) {
        (void)editor.Undo();
        ++undone;
    }
    EXPECT_GE(JobEditor::DefaultStepLimit, 100u);
    EXPECT_EQ(undone, JobEditor::DefaultStepLimit);
    // The saved state fell out of the history: the job stays changed.
    EXPECT_EQ(job().JobDirty, 1);

    JobEditor small(job(), 3);
    for (int i = 0; i < 5; ++i) (void)small.SetNoCalc(i % 2 == 0);
    EXPECT_EQ(small.StepCount(), 3u);
}

// From a fixed seed, 10⁴ random edits through the door; undoing them all
// gives the starting job's bytes back and an unchanged job, redoing them all
// the ending job's.
TEST(DoorHistory, TenThousandRandomEditsUndoAndRedoExactly) {
    Job job;
    JobEditor editor(job, 0);
    for (const char* name : {"G1", "G2", "G3", "B1"}) (void)editor.AddMember(Area(name));
    editor.StartOver();
    const std::string start = EncodeJob(job);

    std::mt19937 random(20231223);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const int edits = 10000;
    int steps = 0;
    for (int i = 0; i < edits; ++i) {
        if (job.Info.MemberCount > 0) job.CurrentMember = 1 + pick(job.Info.MemberCount);
        job.CurrentClass = pick(SpeciesClassCount);
        const size_t before = editor.DoneCount();
        switch (pick(9)) {
        case 0: (void)editor.AddMember(Area("A" + std::to_string(i), std::to_string(1 + pick(8)))); break;
        case 1:
            if (job.Info.MemberCount > 2) (void)editor.DeleteMember();
            break;
        case 2: (void)editor.MoveMember(pick(2) ? 1 : -1); break;
        case 3: (void)editor.SetUnits(pick(2), pick(2)); break;
        case 4: {
            JobInfo s = job.Info;
            s.ReportTitle = "T" + std::to_string(pick(50));
            s.StartPage = int16_t(pick(20));
            (void)editor.SetReportSettings(s);
            break;
        }
        case 5: (void)editor.SetClassStrengths(float(pick(200)), float(pick(20)), float(pick(100000))); break;
        case 6: (void)editor.SetNoCalc(pick(2)); break;
        case 7: {
            InputArea a = Area("S" + std::to_string(pick(30)), std::to_string(1 + pick(9)) + ".5");
            a.LoadLines.resize(size_t(pick(4)), "1   " + std::to_string(pick(9)) + "   0   0.5");
            (void)editor.StoreInputArea(a, pick(4) != 0);
            break;
        }
        default: {
            // Several members in one step.
            editor.BeginStep("一括");
            for (int n = 1; n <= job.Info.MemberCount; ++n)
                (void)editor.Apply("", [&](Job& j) { j.Beam(n).Cf = float(pick(100)) / 100; });
            (void)editor.EndStep();
            break;
        }
        }
        steps += editor.DoneCount() > before ? 1 : 0;
    }
    const std::string end = EncodeJob(job);
    ASSERT_NE(start, end);
    EXPECT_GT(steps, edits / 2);
    EXPECT_EQ(editor.DoneCount(), size_t(steps));

    size_t undone = 0, redone = 0;
    while (editor.CanUndo()) undone += editor.Undo().Any() ? 1 : 0;
    EXPECT_EQ(EncodeJob(job), start);
    EXPECT_EQ(job.JobDirty, 0);
    while (editor.CanRedo()) redone += editor.Redo().Any() ? 1 : 0;
    EXPECT_EQ(EncodeJob(job), end);
    EXPECT_EQ(job.JobDirty, 1);
    EXPECT_EQ(undone, size_t(steps));
    EXPECT_EQ(redone, size_t(steps));
    std::fprintf(stderr, "door history: %d edits, %d steps, %zu undone, %zu redone, %d members at the end\n", edits,
                 steps, undone, redone, int(job.Info.MemberCount));
}

} // namespace
} // namespace rys
