// The side file of load cases: written and read with the job file, absent
// for a job without cases, and not used when it belongs to another state of
// the job or is damaged. The job file's bytes never change for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/job_file.h"
#include "app/load_case_file.h"
#include "base/file_io.h"

namespace rys {
namespace {

namespace fs = std::filesystem;

// Runs saving and reading of a small two-member job against real files in a temporary folder made
// for the running test and deleted after it. A test changes the job in memory, saves it with
// WriteJob, may then put other text or a folder where the side file belongs, and reads the result
// into a fresh Job with ReadBack. What counts is the pair of statuses: the job file's own and the
// side file's, which may fail while the job still reads well. Member cases, the wish for
// combinations, the snow area and the snow factor must come back together or stay at their
// defaults.
class LoadCaseFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name plus a random number keeps test processes running at the same time out
        // of one another's folders.
        dir_ = fs::temp_directory_path() /
               ("quimrys_cases_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        job_.JobPath = PathToUtf8(dir_ / PathFromUtf8("屋根梁.Rys"));
        job_.Info.MemberCount = 2;
        for (int n = 1; n <= 2; ++n) {
            BeamRecord& b = job_.Beam(n);
            b.Name = "R" + std::to_string(n);
            b.Span = 3.64f;
            b.LoadCount = 3;
            for (int i = 0; i < 3; ++i) {
                b.LoadType[i] = LoadUniform;
                b.LoadValue[i] = 0.1f * float(i + 1);
                b.LoadLen[i] = {0, 3.64f, 0, 0};
                b.LoadHeight[i] = 0.91f;
            }
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    void GiveCases() {
        // Row 2 is the snow row; later tests look at exactly this entry to tell whether the side
        // file was used.
        job_.Beam(1).LoadCase = {LoadCaseFixed, LoadCaseLive, LoadCaseSnow};
        job_.Beam(2).CheckCombinations = 1;
        job_.SnowArea = SnowAreaHeavy;
        // 0.5 is exact in binary, so the value can be compared with EXPECT_EQ after its way
        // through text.
        job_.LongTermSnowFactor = 0.5f;
    }

    fs::path SideFile() const { return dir_ / PathFromUtf8("屋根梁.cases.json"); }
    std::string Bytes(const fs::path& p) const { return ReadWholeFile(p).bytes; }

    Job ReadBack(JobFileResult* result = nullptr) const {
        // Nothing but the path is taken over from job_, so whatever the tests find in the result
        // came from disk or is a default.
        Job read;
        read.JobPath = job_.JobPath;
        const JobFileResult r = ReadJob(read, PathToUtf8(dir_));
        // Expected to be Ok even where the side file is damaged or belongs to another job; that
        // outcome is reported in loadCaseStatus instead.
        EXPECT_EQ(r.status, JobFileStatus::Ok) << r.problem;
        if (result) *result = r;
        return read;
    }

    fs::path dir_;
    Job job_;
};

TEST_F(LoadCaseFileTest, CasesTravelBesideTheJobFileWhoseBytesStayTheSame) {
    ASSERT_EQ(WriteJob(job_, PathToUtf8(dir_)).status, JobFileStatus::Ok);
    const std::string withoutCases = Bytes(dir_ / PathFromUtf8("屋根梁.Rys"));
    EXPECT_FALSE(fs::exists(SideFile()));

    GiveCases();
    // Set by hand so that the 0 after saving shows that WriteJob cleared it.
    job_.JobDirty = 1;
    const JobFileResult written = WriteJob(job_, PathToUtf8(dir_));
    ASSERT_EQ(written.status, JobFileStatus::Ok) << written.problem;
    EXPECT_EQ(job_.JobDirty, 0);
    EXPECT_EQ(Bytes(dir_ / PathFromUtf8("屋根梁.Rys")), withoutCases);
    ASSERT_TRUE(fs::exists(SideFile()));

    JobFileResult r;
    const Job read = ReadBack(&r);
    EXPECT_EQ(r.loadCaseStatus, LoadCaseFileStatus::Read);
    EXPECT_EQ(read.Beams, job_.Beams);  // the cases included
    EXPECT_EQ(read.SnowArea, SnowAreaHeavy);
    EXPECT_EQ(read.LongTermSnowFactor, 0.5f);

    // Saved again without cases, the side file goes: it could not be taken
    // for the job's later.
    ClearLoadCases(job_);
    ASSERT_EQ(WriteJob(job_, PathToUtf8(dir_)).status, JobFileStatus::Ok);
    EXPECT_FALSE(fs::exists(SideFile()));
    ReadBack(&r);
    EXPECT_EQ(r.loadCaseStatus, LoadCaseFileStatus::Absent);
}

TEST_F(LoadCaseFileTest, ASideFileOfAnotherStateOfTheJobIsNotUsed) {
    GiveCases();
    ASSERT_EQ(WriteJob(job_, PathToUtf8(dir_)).status, JobFileStatus::Ok);
    const std::string side = Bytes(SideFile());
    struct Change {
        const char* what;
        void (*apply)(Job&);
    };
    const Change changes[] = {
        {"a member renamed", [](Job& j) { j.Beam(2).Name = "R9"; }},
        {"a load row added", [](Job& j) { j.Beam(1).LoadCount = 4; }},
        {"a member added", [](Job& j) { j.Info.MemberCount = 3; }},
    };
    for (const Change& c : changes) {
        // A fresh copy per round keeps the changes apart: the round with three members has its old
        // name and row count again.
        Job other = job_;
        c.apply(other);
        ClearLoadCases(other);
        ASSERT_EQ(WriteJob(other, PathToUtf8(dir_)).status, JobFileStatus::Ok);  // removes the side file
        ASSERT_EQ(WriteFileAtomically(SideFile(), side).status, SaveStatus::Ok);  // another program kept it
        JobFileResult r;
        const Job read = ReadBack(&r);
        EXPECT_EQ(r.loadCaseStatus, LoadCaseFileStatus::Mismatch) << c.what;
        EXPECT_FALSE(r.loadCaseProblem.empty()) << c.what;
        // The side file holds snow for this row, so LoadCaseNone shows that nothing of it was
        // applied.
        EXPECT_EQ(read.Beam(1).LoadCase[2], LoadCaseNone) << c.what;
        EXPECT_EQ(read.SnowArea, SnowAreaOrdinary) << c.what;
    }
}

TEST_F(LoadCaseFileTest, ADamagedSideFileIsToldAndNotUsed) {
    // Saved before the cases are given, so no side file exists yet. The text encoded below still
    // fits this job file, because cases do not alter its bytes.
    ASSERT_EQ(WriteJob(job_, PathToUtf8(dir_)).status, JobFileStatus::Ok);
    GiveCases();
    const std::string good = EncodeLoadCases(job_);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        // Guards the test itself: if the encoder's wording changed, a case would otherwise no
        // longer damage what it names.
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    const std::pair<const char*, std::string> cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"not JSON", "\x89PNG"},
        {"another format", replaced("QUIM-Rys load cases", "something else")},
        {"a newer version", replaced("\"version\": 1", "\"version\": 2")},
        {"an unknown case", replaced("\"S\"", "\"W\"")},
        {"an unknown area", replaced("\"heavy\"", "\"arctic\"")},
        {"a factor over 1", replaced("0.5", "1.5")},
    };
    for (const auto& [what, text] : cases) {
        ASSERT_EQ(WriteFileAtomically(SideFile(), text).status, SaveStatus::Ok);
        JobFileResult r;
        const Job read = ReadBack(&r);
        EXPECT_EQ(r.loadCaseStatus, LoadCaseFileStatus::Damaged) << what;
        // A row's case, a member's wish and a value of the whole job are checked, so a file
        // rejected at a late entry must not leave earlier ones applied.
        EXPECT_EQ(read.Beam(1).LoadCase[0], LoadCaseNone) << what;
        EXPECT_EQ(read.Beam(2).CheckCombinations, 0) << what;
        EXPECT_EQ(read.LongTermSnowFactor, DefaultLongTermSnowFactor) << what;
    }
    // The counter-check: the undamaged text, put there in the same way, is read. The rejections
    // above therefore come from the damage and not from how the file was placed.
    ASSERT_EQ(WriteFileAtomically(SideFile(), good).status, SaveStatus::Ok);
    JobFileResult r;
    EXPECT_EQ(ReadBack(&r).Beam(1).LoadCase[2], LoadCaseSnow);
    EXPECT_EQ(r.loadCaseStatus, LoadCaseFileStatus::Read);
}

TEST_F(LoadCaseFileTest, ASideFileThatCannotBeWrittenFailsTheSave) {
    GiveCases();
    // A folder with something in it stands at the side file's path, so a file can neither be
    // written nor renamed over it.
    fs::create_directories(SideFile() / "in the way");
    job_.JobDirty = 1;
    const JobFileResult r = WriteJob(job_, PathToUtf8(dir_));
    EXPECT_EQ(r.status, JobFileStatus::Failed);
    EXPECT_NE(r.problem.find("屋根梁.cases.json"), std::string::npos) << r.problem;
    // The flag must survive a save that failed in part, or the cases would count as saved.
    EXPECT_EQ(job_.JobDirty, 1);  // saved again later
}

} // namespace
} // namespace rys
