// The one door through which the job's records change. Every command that
// changes them (storing the input area, adding, deleting and moving members,
// the units, the report settings, the class strengths) goes through a
// JobEditor; each returns what it changed, so that the window refreshes only
// that, and each change of the records is one named step of the history that
// Undo and Redo walk. The marks of the job (JobDirty, InputDirty) are set
// here and by the job file's read and write, nowhere else.
//
// The job is unchanged when its history stands where it stood when the job
// was read, written or begun ("clean"); undoing back to there clears the mark.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/input_area.h"
#include "model/job.h"

namespace rys {

// What a change touched.
struct JobChange {
    bool member = false;  // a member's record: the current member is shown again
    bool list = false;    // the member list: count, names or order
    bool job = false;     // the job's own settings: units, report settings, class strengths

    bool Any() const { return member || list || job; }
    JobChange& operator|=(const JobChange& other) {
        member |= other.member;
        list |= other.list;
        job |= other.job;
        return *this;
    }
    bool operator==(const JobChange&) const = default;
};

// The records one step restores: what the job file holds and its side file
// of load cases, the per-class strengths, with the current member and the
// units.
struct JobRecordState {
    JobInfo Info;
    std::array<BeamRecord, MaxMembers> Beams;
    std::array<BeamFactors, MaxMembers> Factors;
    std::array<float, SpeciesClassCount> ClassFbo{};
    std::array<float, SpeciesClassCount> ClassFso{};
    std::array<float, SpeciesClassCount> ClassEo{};
    int CurrentMember = 1;
    int InputUnit = UnitSI;
    int OutputUnit = UnitSI;
    int SnowArea = SnowAreaOrdinary;  // with the rows' load cases in Beams: the side file's
    float LongTermSnowFactor = DefaultLongTermSnowFactor;

    bool operator==(const JobRecordState&) const = default;
};
JobRecordState RecordStateOf(const Job& job);

class JobEditor {
public:
    // The history keeps at most `stepLimit` steps (0: no limit); the oldest go first.
    static constexpr size_t DefaultStepLimit = 500;
    explicit JobEditor(Job& job, size_t stepLimit = DefaultStepLimit);

    Job& job() { return job_; }
    const Job& job() const { return job_; }

    // --- The marks ----------------------------------------------------------
    // A field of the input area was edited or a load row changed in the load
    // list: the member's edits are pending and the job differs from its file.
    // Nothing while the program fills the area itself (Job::Filling).
    void MarkInputEdited();
    // The pending edits no longer count (answered "いいえ", the area cleared,
    // refused or stored).
    void DropInputEdits();
    // Puts the pending mark back as it was before a command that did nothing.
    void RestoreInputMark(int inputDirty);
    // The job as it now is was read from or written to its file: the clean
    // state. `damaged`: what was read differs from the file (changed until saved).
    void MarkSaved(bool damaged = false);
    // A new job, or one just read: the history starts over, clean.
    void StartOver(bool damaged = false);
    // A new job from the default data: no members, the default report
    // settings and units code, the first member's duration factor 1.1 and
    // Fsys 1.0; the history starts over.
    void NewJob();
    // The job differs from its file although no record changed (a failed
    // save whose store changed the member).
    void MarkChanged();

    // --- The input area and the member list ---------------------------------
    // inputDetached: the input area belongs to no member (cleared, a refused
    // new member, a job just read); the next selection must not store it.
    bool InputDetached() const { return inputDetached_; }
    void SetInputDetached(bool detached) { inputDetached_ = detached; }
    // skipLoadStore: the first store after a job was read leaves the load
    // rows alone.
    bool SkipLoadStore() const { return skipLoadStore_; }
    void SetSkipLoadStore(bool skip) { skipLoadStore_ = skip; }
    // The member whose stored values the input area was filled from
    // (ShowMember); 0 once the area was cleared for a new member. A store
    // into that member keeps each value whose text is still as shown.
    int ShownMember() const { return shownMember_; }
    void SetShownMember(int n);
    // The area was cleared for a new member while the job has a current
    // member: it belongs to no member, and "変 更" stores it into none.
    bool AreaOfNoMember() const { return shownMember_ == 0 && job_.CurrentMember <= job_.Info.MemberCount; }
    // "いいえ" to the selection question: the pending edits are dropped, and
    // the current member gets back the material values that a class picked
    // for it replaced ("樹種区分の取消 G3").
    JobChange DiscardInputEdits();

    // --- Changes of the records, each one step ------------------------------
    // The input area into the current member (with its load list unless
    // `loads` is false): "変更 G3". The pending mark is dropped.
    JobChange StoreInputArea(const InputArea& area, bool loads = true);
    // A new last member from the input area, with the values of the current
    // class: "梁追加 G3". False member when the job is full.
    JobChange AddMember(const InputArea& area);
    // The current member removed; the next one takes its place: "梁削除 G3".
    JobChange DeleteMember();
    // The current member exchanged with its neighbour (−1 up, +1 down) and
    // staying the current one: "梁移動 G3". Nothing past the ends.
    JobChange MoveMember(int by);
    // The input and output units (0 conventional, 1 SI): "単位変更".
    JobChange SetUnits(int inputUnit, int outputUnit);
    // The report settings of the job (title, page numbering, start page): "出力設定".
    JobChange SetReportSettings(const JobInfo& settings);
    // Strengths of the current member and of the current class: "許応力度・ﾔﾝｸﾞ係数".
    JobChange SetClassStrengths(float fbo, float fso, float eo);
    // The current member's values of its class (the class chosen in the area).
    JobChange ApplyClassToMember();
    // The current member left out of the calculation or taken in again.
    JobChange SetNoCalc(bool noCalc);
    // Any change of the records as one named step (several members at once:
    // apply a store, renumber, ...). `edit` changes the job's records.
    JobChange Apply(std::string_view name, const std::function<void(Job&)>& edit);

    // A command that changes the records only for a while (the check of one
    // member): EndTrial puts the records and the pending mark back as
    // BeginTrial found them and leaves the history as it was.
    void BeginTrial();
    void EndTrial();

    // Several commands as one step of the history: the steps made between
    // BeginStep and EndStep become one, named `name` (empty: after the first
    // named command inside). Nests; the outermost pair counts.
    void BeginStep(std::string_view name);
    JobChange EndStep();

    // --- The history ----------------------------------------------------------
    bool CanUndo() const { return done_ > 0 || job_.InputDirty == 1; }
    bool CanRedo() const { return done_ < steps_.size() && job_.InputDirty == 0; }
    // The name of the step Undo or Redo would take ("梁削除 G3"); pending
    // edits of the input area are undone first, as "入力中の変更".
    std::string UndoName() const;
    std::string RedoName() const;
    // Pending edits are dropped first (the window shows the member as stored);
    // otherwise the last step is taken back. Redo waits while edits are
    // pending, so that it never overwrites them.
    JobChange Undo();
    JobChange Redo();
    size_t StepCount() const { return steps_.size(); }
    size_t DoneCount() const { return done_; }
    bool Clean() const;
    // A number that names the state of the records the history stands at:
    // the same after an undo and a redo back to it, another for every new
    // step and every new history (of any editor of the run).
    uint64_t StateId() const { return done_ > 0 ? steps_[done_ - 1].id : baseId_; }

    // Called after every change of the records, the marks or the history
    // (the window refreshes its undo and redo commands, the recovery file
    // is written).
    void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    struct MemberDelta {
        int index;  // 0-based slot
        BeamRecord beamBefore, beamAfter;
        BeamFactors factorsBefore, factorsAfter;
    };
    struct Step {
        std::string name;
        JobInfo infoBefore, infoAfter;
        std::array<std::array<float, SpeciesClassCount>, 3> classBefore, classAfter;
        std::vector<MemberDelta> members;
        int memberBefore = 1, memberAfter = 1;
        int unitsBefore = 0, unitsAfter = 0;  // 2 × input + output
        uint64_t id = 0;
        int snowAreaBefore = 0, snowAreaAfter = 0;
        float snowFactorBefore = 0, snowFactorAfter = 0;
    };

    JobChange Record(std::string_view name, const std::function<void()>& edit);
    void Push(Step step);
    void Restore(const Step& step, bool after);
    void Revert(const JobRecordState& state);
    static JobChange ChangeOf(const Step& step);
    void AfterHistoryMove();
    std::string MemberLabel(int n) const;

    Job& job_;
    size_t stepLimit_;
    std::vector<Step> steps_;
    size_t done_ = 0;
    // The number of steps done in the clean state; none when it was dropped
    // from the history or the job was read damaged.
    std::optional<size_t> clean_ = size_t{0};
    bool inputDetached_ = false;
    bool skipLoadStore_ = false;
    // StateId of the state before the oldest step kept.
    uint64_t baseId_ = NextId();
    static uint64_t NextId();
    std::function<void()> listener_;
    void Notify() const {
        if (listener_) listener_();
    }
    int shownMember_ = 0;
    // The material values of the shown member before a class was picked for
    // it, until the area is stored or another member shown.
    struct MaterialBefore {
        int member = 0;
        float Fbo = 0, Fso = 0, Eo = 0;
    };
    std::optional<MaterialBefore> materialBeforeClass_;

    // The open BeginSteps, outermost first: the states they began from, and
    // the name of the step the outermost makes.
    std::vector<JobRecordState> starts_;
    std::string groupName_;
    bool trial_ = false;
    int trialInputDirty_ = 0;
};

// BeginStep and EndStep for as long as it lives: the commands run meanwhile
// are one step of the history.
class JobStep {
public:
    JobStep(JobEditor& editor, std::string_view name) : editor_(editor) { editor_.BeginStep(name); }
    ~JobStep() { (void)editor_.EndStep(); }
    JobStep(const JobStep&) = delete;
    JobStep& operator=(const JobStep&) = delete;

private:
    JobEditor& editor_;
};

// BeginTrial and EndTrial for as long as it lives.
class JobTrial {
public:
    explicit JobTrial(JobEditor& editor) : editor_(editor) { editor_.BeginTrial(); }
    ~JobTrial() { editor_.EndTrial(); }
    JobTrial(const JobTrial&) = delete;
    JobTrial& operator=(const JobTrial&) = delete;

private:
    JobEditor& editor_;
};

} // namespace rys
