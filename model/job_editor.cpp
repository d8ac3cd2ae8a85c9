/*
 * Changes the records of a job and keeps what changed as steps that can be undone and redone. A
 * command opens a step, which copies the records, edits the job in place, then closes the step,
 * which compares the job with the copy and stores the differing members with both their old and
 * new values. Steps nest on a stack of such copies, and just the outermost one reaches the
 * history. The history is a list plus a count of steps done; undo and redo move that count and
 * write back one side of a step. The saved state is a position in the same list, from which the
 * changed mark is worked out after each move. A trial uses the same stack but writes the copy back
 * instead of keeping a step.
 */
#include "model/job_editor.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "base/numbers.h"
#include "base/text_lines.h"
#include "model/class_values.h"
#include "model/store_input.h"
#include "model/units.h"

namespace rys {

namespace {

bool ValidMember(int n) { return n >= 1 && n <= MaxMembers; }

} // namespace

// The fields a step restores, between a job and a state (both name them alike).
template <typename From, typename To>
void CopyRecords(const From& from, To& to) {
    // A field added here needs a place in JobRecordState too, and a before/after pair in Step that
    // EndStep, ChangeOf and Restore handle; otherwise a trial would restore it but undo would not.
    // New fields inside BeamRecord or BeamFactors travel with the whole record.
    to.Info = from.Info;
    to.Beams = from.Beams;
    to.Factors = from.Factors;
    to.ClassFbo = from.ClassFbo;
    to.ClassFso = from.ClassFso;
    to.ClassEo = from.ClassEo;
    to.CurrentMember = from.CurrentMember;
    to.InputUnit = from.InputUnit;
    to.OutputUnit = from.OutputUnit;
    to.SnowArea = from.SnowArea;
    to.LongTermSnowFactor = from.LongTermSnowFactor;
}

JobRecordState RecordStateOf(const Job& job) {
    JobRecordState s;
    CopyRecords(job, s);
    return s;
}

uint64_t JobEditor::NextId() {
    // One counter serves all editors of the run, so ids from different histories never coincide.
    // The first id given is 1.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

JobEditor::JobEditor(Job& job, size_t stepLimit) : job_(job), stepLimit_(stepLimit) {}

// ---------------------------------------------------------------------------
// The marks

void JobEditor::MarkInputEdited() {
    // With both marks already set nothing would change, so further typing in a field does not call
    // the listener again.
    if (job_.Filling || (job_.InputDirty == 1 && job_.JobDirty == 1)) return;
    job_.InputDirty = 1;
    job_.JobDirty = 1;
    Notify();
}

void JobEditor::DropInputEdits() {
    if (job_.InputDirty == 0) return;
    job_.InputDirty = 0;
    Notify();
}

void JobEditor::RestoreInputMark(int inputDirty) {
    job_.InputDirty = inputDirty;
    Notify();
}

void JobEditor::MarkSaved(bool damaged) {
    job_.InputDirty = 0;
    job_.JobDirty = damaged ? 1 : 0;
    // Damaged data has no clean position, so no undo can clear JobDirty; the next undamaged
    // MarkSaved sets one.
    clean_ = damaged ? std::nullopt : std::optional<size_t>(done_);
    Notify();
}

void JobEditor::StartOver(bool damaged) {
    steps_.clear();
    done_ = 0;
    // An emptied history needs a fresh base id, or StateId would report the new job as the state
    // the old history began from.
    baseId_ = NextId();
    inputDetached_ = false;
    skipLoadStore_ = false;
    SetShownMember(0);
    // Comes last: it takes the clean position from done_, which must already be 0, and it calls
    // the listener, which should find the finished state.
    MarkSaved(damaged);
}

void JobEditor::NewJob() {
    const DefaultData& d = job_.Defaults;
    // The member slots keep their old contents apart from the load cases and CheckCombinations
    // reset below; a count of 0 is what makes the job empty.
    job_.Info.MemberCount = 0;
    job_.CurrentMember = 1;
    job_.Info.UnitMode = UnitCode(job_);
    job_.Info.ReportTitle = d.DefReportTitle;
    job_.Info.PageNumbering = d.DefPageNumbering;
    job_.Info.StartPage = d.DefStartPage;
    job_.Factor(1).DurationFactor = 1.1f;
    job_.Factor(1).Fsys = 1.0f;
    // A new job has no load cases, whatever the slots held before.
    job_.SnowArea = SnowAreaOrdinary;
    job_.LongTermSnowFactor = DefaultLongTermSnowFactor;
    for (BeamRecord& b : job_.Beams) {
        b.LoadCase.fill(LoadCaseNone);
        b.CheckCombinations = 0;
    }
    StartOver();
}

void JobEditor::MarkChanged() {
    job_.JobDirty = 1;
    Notify();
}

bool JobEditor::Clean() const { return clean_ && *clean_ == done_ && job_.InputDirty == 0; }

// The leading space lets the label be appended directly to a command name: "梁削除" and a member
// named G3 give "梁削除 G3". A blank name falls back to the member's number.
std::string JobEditor::MemberLabel(int n) const {
    if (!ValidMember(n)) return {};
    const std::string name(TrimSpaces(job_.Beam(n).Name));
    return " " + (name.empty() ? "(Data No." + FormatPattern(float(n), "#0") + ")" : name);
}

// ---------------------------------------------------------------------------
// Steps

JobChange JobEditor::ChangeOf(const Step& step) {
    JobChange c;
    // A mere move of the current member also counts here, so the window shows the right one,
    // although EndStep makes no step of it.
    c.member = !step.members.empty() || step.memberBefore != step.memberAfter;
    c.list = step.infoBefore.MemberCount != step.infoAfter.MemberCount ||
             std::any_of(step.members.begin(), step.members.end(),
                         [](const MemberDelta& d) { return d.beamBefore.Name != d.beamAfter.Name; });
    c.job = !(step.infoBefore == step.infoAfter) || step.classBefore != step.classAfter ||
            step.unitsBefore != step.unitsAfter || step.snowAreaBefore != step.snowAreaAfter ||
            step.snowFactorBefore != step.snowFactorAfter;
    return c;
}

// Runs `edit` and keeps what it changed as one step; inside BeginStep the
// outermost pair keeps it.
JobChange JobEditor::Record(std::string_view name, const std::function<void()>& edit) {
    BeginStep(name);
    edit();
    return EndStep();
}

void JobEditor::BeginStep(std::string_view name) {
    // The outermost name wins. If it is empty, the first named command inside supplies it and
    // later ones leave it alone.
    if (starts_.empty())
        groupName_ = std::string(name);
    else if (groupName_.empty())
        groupName_ = std::string(name);
    starts_.push_back(RecordStateOf(job_));
}

void JobEditor::Revert(const JobRecordState& state) { CopyRecords(state, job_); }

JobChange JobEditor::EndStep() {
    // An EndStep without an open BeginStep does nothing.
    if (starts_.empty()) return {};
    const JobRecordState before = std::move(starts_.back());
    starts_.pop_back();
    const bool outermost = starts_.empty();
    // Steps closed inside the trial get past this test because the trial's own copy is still on
    // the stack; they report their change but are not pushed. The pending mark is not part of the
    // copied records, so it is put back separately.
    if (outermost && trial_) {
        // The trial's records go back; nothing is kept.
        trial_ = false;
        Revert(before);
        job_.InputDirty = trialInputDirty_;
        return {};
    }

    Step step;
    step.name = groupName_;
    step.infoBefore = before.Info;
    step.infoAfter = job_.Info;
    step.classBefore = {before.ClassFbo, before.ClassFso, before.ClassEo};
    step.classAfter = {job_.ClassFbo, job_.ClassFso, job_.ClassEo};
    // Compares all slots, not just those up to MemberCount, because deleting a member also alters
    // the slot that falls out of the list.
    for (int i = 0; i < MaxMembers; ++i)
        if (!(before.Beams[i] == job_.Beams[i]) || !(before.Factors[i] == job_.Factors[i]))
            step.members.push_back({i, before.Beams[i], job_.Beams[i], before.Factors[i], job_.Factors[i]});
    step.memberBefore = before.CurrentMember;
    step.memberAfter = job_.CurrentMember;
    // Packs both units into one number: input 1 and output 0 give 2. Restore passes it to
    // SplitUnitCode.
    step.unitsBefore = 2 * before.InputUnit + before.OutputUnit;
    step.unitsAfter = 2 * job_.InputUnit + job_.OutputUnit;
    step.snowAreaBefore = before.SnowArea;
    step.snowAreaAfter = job_.SnowArea;
    step.snowFactorBefore = before.LongTermSnowFactor;
    step.snowFactorAfter = job_.LongTermSnowFactor;

    const JobChange change = ChangeOf(step);
    // Only a change of the records is a step; moving the current member is
    // what showing does.
    const bool changed = !step.members.empty() || change.job || change.list;
    if (changed && !trial_ && !job_.Filling) job_.JobDirty = 1;
    // An inner step needs no entry of its own, since the outermost copy is older and its
    // comparison already includes the inner changes. Edits that cancel each other out leave no
    // step.
    if (outermost && changed) {
        Push(std::move(step));
        Notify();
    }
    return change;
}

void JobEditor::Push(Step step) {
    // A new step drops what could be redone; a clean state among them is gone.
    if (clean_ && *clean_ > done_) clean_.reset();
    // Cuts off the undone steps, so the new one lands at index done_.
    steps_.resize(done_);
    step.id = NextId();
    steps_.push_back(std::move(step));
    ++done_;
    // Dropping the oldest step shifts all positions down by one. With a limit of 500 and a clean
    // position of 3, the 501st step leaves done_ at 500 and the clean position at 2. A clean
    // position of 0 lay before the dropped step and can no longer be reached.
    if (stepLimit_ > 0 && steps_.size() > stepLimit_) {
        // Undoing all remaining steps now ends in the state the dropped step had produced, so its
        // id becomes the base id.
        baseId_ = steps_.front().id;
        steps_.erase(steps_.begin());
        --done_;
        if (clean_) {
            if (*clean_ == 0)
                clean_.reset();
            else
                --*clean_;
        }
    }
}

void JobEditor::BeginTrial() {
    // Must be tested before BeginStep pushes its copy, after which the stack is no longer empty.
    if (starts_.empty()) {
        trial_ = true;
        trialInputDirty_ = job_.InputDirty;
    }
    BeginStep({});
}

void JobEditor::EndTrial() { EndStep(); }

// ---------------------------------------------------------------------------
// Commands

void JobEditor::SetShownMember(int n) {
    shownMember_ = n;
    materialBeforeClass_.reset();
}

JobChange JobEditor::DiscardInputEdits() {
    DropInputEdits();
    // Takes the saved values and clears them in one go, so a second call cannot restore them
    // again. They are used only if the member they came from is still the current one.
    const std::optional<MaterialBefore> before = std::exchange(materialBeforeClass_, std::nullopt);
    const int n = job_.CurrentMember;
    if (!before || before->member != n || !ValidMember(n)) return {};
    return Record("樹種区分の取消" + MemberLabel(n), [&] {
        BeamRecord& b = job_.Beam(n);
        b.Fbo = before->Fbo;
        b.Fso = before->Fso;
        b.Eo = before->Eo;
    });
}

JobChange JobEditor::StoreInputArea(const InputArea& area, bool loads) {
    const int n = job_.CurrentMember;
    JobChange change;
    // Storing makes the values of a picked class final, so there is nothing left for
    // DiscardInputEdits to bring back.
    materialBeforeClass_.reset();
    if (ValidMember(n)) {
        // The step is named after the member as it is stored.
        const AreaTexts texts = n == shownMember_ ? AreaTexts::FromMember : AreaTexts::Typed;
        BeginStep({});
        rys::StoreInputToMember(job_, area, texts);
        if (loads) rys::StoreLoadListToMember(job_, area.LoadLines, texts);
        // The name can be set only now, because storing may have changed the member's name. Inside
        // a group that already has a name, that name stays.
        if (starts_.size() == 1 || groupName_.empty()) groupName_ = "変更" + MemberLabel(n);
        change = EndStep();
    }
    DropInputEdits();
    return change;
}

JobChange JobEditor::AddMember(const InputArea& area) {
    if (job_.Info.MemberCount >= MaxMembers) return {};
    materialBeforeClass_.reset();
    BeginStep({});
    // Count and current member are set first: the calls below receive the job without a member
    // number and have to find the new slot through it.
    job_.Info.MemberCount += 1;
    job_.CurrentMember = job_.Info.MemberCount;
    job_.Beam(job_.CurrentMember).CheckCombinations = 0;  // not a deleted member's wish
    ApplyClassValues(job_);
    rys::StoreInputToMember(job_, area);
    rys::StoreLoadListToMember(job_, area.LoadLines);
    if (starts_.size() == 1 || groupName_.empty()) groupName_ = "梁追加" + MemberLabel(job_.CurrentMember);
    JobChange change = EndStep();
    change.list = true;
    job_.JobDirty = 1;
    DropInputEdits();
    return change;
}

JobChange JobEditor::DeleteMember() {
    const int count = job_.Info.MemberCount;
    const int n = job_.CurrentMember;
    if (count == 0 || !ValidMember(n)) return {};
    // The label is built before the edit runs, so it names the member being deleted and not the
    // one that takes its place.
    JobChange change = Record("梁削除" + MemberLabel(n), [&] {
        // Closes the gap: deleting member 3 of 5 copies 4 to 3 and 5 to 4, then slot 5 has its
        // load count cleared.
        for (int i = n + 1; i <= count; ++i) {
            job_.Beam(i - 1) = job_.Beam(i);
            job_.Factor(i - 1) = job_.Factor(i);
        }
        job_.Beam(count).LoadCount = 0;
        job_.Info.MemberCount -= 1;
        if (job_.Info.MemberCount < job_.CurrentMember) job_.CurrentMember = job_.Info.MemberCount;
        // The line above has just set the current member to 0 here, which Beam() would turn into
        // index -1.
        if (job_.Info.MemberCount == 0) job_.CurrentMember = 1;
    });
    change.list = true;
    job_.JobDirty = 1;
    DropInputEdits();
    return change;
}

JobChange JobEditor::MoveMember(int by) {
    const int n = job_.CurrentMember;
    const int other = n + by;
    if ((by != -1 && by != 1) || n < 1 || other < 1 || n > job_.Info.MemberCount || other > job_.Info.MemberCount)
        return {};
    JobChange change = Record("梁移動" + MemberLabel(n), [&] {
        std::swap(job_.Beam(n), job_.Beam(other));
        std::swap(job_.Factor(n), job_.Factor(other));
        job_.CurrentMember = other;
    });
    if (shownMember_ == n) shownMember_ = other;  // the area's texts moved with it
    // ChangeOf detects a new order only through differing names, so two neighbours with the same
    // name would go unnoticed.
    change.list = true;
    job_.JobDirty = 1;
    return change;
}

JobChange JobEditor::SetUnits(int inputUnit, int outputUnit) {
    auto edit = [&] {
        job_.InputUnit = inputUnit;
        job_.OutputUnit = outputUnit;
        // UnitCode reads the job, so both units must be set before it is called.
        job_.Info.UnitMode = UnitCode(job_);
    };
    // The program showing its own units marks nothing.
    if (job_.Filling) {
        edit();
        return {};
    }
    JobChange change = Record("単位変更", edit);
    job_.JobDirty = 1;
    return change;
}

JobChange JobEditor::SetReportSettings(const JobInfo& settings) {
    // Copies three fields rather than the whole JobInfo, so the member count and unit code in
    // `settings` cannot overwrite those of the job.
    JobChange change = Record("出力設定", [&] {
        job_.Info.ReportTitle = settings.ReportTitle;
        job_.Info.PageNumbering = settings.PageNumbering;
        job_.Info.StartPage = settings.StartPage;
    });
    // The settings belong to the job: an "O K" marks it.
    job_.JobDirty = 1;
    return change;
}

JobChange JobEditor::SetClassStrengths(float fbo, float fso, float eo) {
    const int n = job_.CurrentMember;
    const int k = job_.CurrentClass;
    if (!ValidMember(n) || k < 0 || k >= SpeciesClassCount) return {};
    JobChange change = Record("許応力度・ﾔﾝｸﾞ係数" + MemberLabel(n), [&] {
        BeamRecord& b = job_.Beam(n);
        b.Fbo = fbo;
        b.Fso = fso;
        b.Eo = eo;
        job_.ClassFbo[k] = fbo;
        job_.ClassFso[k] = fso;
        job_.ClassEo[k] = eo;
    });
    // The strengths are already in the records, yet the area counts as pending too. The next Undo
    // therefore drops the pending edits first, and the one after it takes back the strengths.
    if (!job_.Filling) {
        job_.JobDirty = 1;
        job_.InputDirty = 1;
    }
    return change;
}

JobChange JobEditor::ApplyClassToMember() {
    const int n = job_.CurrentMember;
    if (!ValidMember(n)) return {};
    // Only the first pick saves the values. After picking class A and then B, discarding returns
    // to what stood before A.
    if (!materialBeforeClass_) {
        const BeamRecord& b = job_.Beam(n);
        materialBeforeClass_ = MaterialBefore{n, b.Fbo, b.Fso, b.Eo};
    }
    return Record("樹種区分" + MemberLabel(n), [&] { ApplyClassValues(job_); });
}

JobChange JobEditor::SetNoCalc(bool noCalc) {
    const int n = job_.CurrentMember;
    if (!ValidMember(n)) return {};
    return Record("変更" + MemberLabel(n), [&] { job_.Beam(n).NoCalc = noCalc ? 1 : 0; });
}

JobChange JobEditor::Apply(std::string_view name, const std::function<void(Job&)>& edit) {
    return Record(name, [&] { edit(job_); });
}

// ---------------------------------------------------------------------------
// The history

std::string JobEditor::UndoName() const {
    if (job_.InputDirty == 1) return "入力中の変更";
    return done_ > 0 ? steps_[done_ - 1].name : std::string();
}

std::string JobEditor::RedoName() const { return CanRedo() ? steps_[done_].name : std::string(); }

// Writes one side of the step. Members not listed in it were equal before and after, so they are
// left alone.
void JobEditor::Restore(const Step& step, bool after) {
    job_.Info = after ? step.infoAfter : step.infoBefore;
    const auto& classes = after ? step.classAfter : step.classBefore;
    job_.ClassFbo = classes[0];
    job_.ClassFso = classes[1];
    job_.ClassEo = classes[2];
    for (const MemberDelta& d : step.members) {
        job_.Beams[size_t(d.index)] = after ? d.beamAfter : d.beamBefore;
        job_.Factors[size_t(d.index)] = after ? d.factorsAfter : d.factorsBefore;
    }
    job_.CurrentMember = after ? step.memberAfter : step.memberBefore;
    SplitUnitCode(job_, after ? step.unitsAfter : step.unitsBefore);
    job_.SnowArea = after ? step.snowAreaAfter : step.snowAreaBefore;
    job_.LongTermSnowFactor = after ? step.snowFactorAfter : step.snowFactorBefore;
}

void JobEditor::AfterHistoryMove() {
    job_.InputDirty = 0;
    // Saved after 3 steps, an undo to 2 marks the job as changed and a redo to 3 clears the mark
    // again.
    job_.JobDirty = clean_ && *clean_ == done_ ? 0 : 1;
    // The area shows the member as stored.
    inputDetached_ = false;
    skipLoadStore_ = false;
    materialBeforeClass_.reset();
    Notify();
}

JobChange JobEditor::Undo() {
    // Pending edits use up this call without moving done_; the member is reported as changed so
    // that its stored values are shown again.
    if (job_.InputDirty == 1) {
        // The pending edits go first: the window shows the member as stored.
        AfterHistoryMove();
        JobChange c;
        c.member = true;
        return c;
    }
    if (done_ == 0) return {};
    // The step stays in the list beyond done_, where Redo finds it until Push cuts it off.
    const Step& step = steps_[--done_];
    Restore(step, false);
    AfterHistoryMove();
    JobChange c = ChangeOf(step);
    c.member = true;
    return c;
}

JobChange JobEditor::Redo() {
    if (!CanRedo()) return {};
    // With 2 steps done this takes steps_[2], the third step, and leaves done_ at 3.
    const Step& step = steps_[done_++];
    Restore(step, true);
    AfterHistoryMove();
    JobChange c = ChangeOf(step);
    c.member = true;
    return c;
}

} // namespace rys
