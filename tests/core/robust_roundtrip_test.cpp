// Random jobs, every field in its range and names of full-width, half-width
// katakana and ASCII characters up to the field limits, go through the job
// file and come back as the same records and the same bytes, and calculate
// to the same results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/file_io.h"
#include "app/job_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/random_job.h"
#include "materials/default_data_file.h"
#include "model/rys_cal.h"
#include "tests/support/scratch_folder.h"

namespace rys {
namespace {

namespace fs = std::filesystem;

// Bitwise equality of every field of the result record.
bool SameResult(const CalcResultRecord& a, const CalcResultRecord& b, const char** field) {
    using fuzz::SameBits;
// The comma operator stores the field's name first and then returns false, so the caller learns
// the first field that differs. Bits are compared because == would treat 0.0 and -0.0 as equal and
// a NaN as unequal to itself.
#define RYS_RESULT(x) \
    if (!SameBits(a.x, b.x)) return *field = #x, false
    RYS_RESULT(E); RYS_RESULT(Ee); RYS_RESULT(I); RYS_RESULT(Z); RYS_RESULT(Ze); RYS_RESULT(A); RYS_RESULT(Ae);
    RYS_RESULT(fb); RYS_RESULT(fs); RYS_RESULT(M); RYS_RESULT(QL); RYS_RESULT(QR); RYS_RESULT(AlphaQL);
    RYS_RESULT(AlphaQR); RYS_RESULT(Delta); RYS_RESULT(Sigma); RYS_RESULT(Tau); RYS_RESULT(SpanRatio);
#undef RYS_RESULT
    // On success the name is left as it was, so the caller has to initialise it.
    return true;
}

class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        // The memory file system is preferred where there is one, as the test writes thousands of
        // files. With the error code, a failed check means false and does not throw.
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder_ = MakeScratchFolder(base, "quimrys-roundtrip-");
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        std::error_code ec;
        // The error code keeps a failed removal from throwing out of the teardown.
        fs::remove_all(folder_, ec);
    }
    fs::path folder_;
};

TEST_F(RoundTrip, RandomJobsKeepRecordsBytesAndResults) {
    constexpr int JobCount = 3000;
    // The fixed seed makes the same jobs in each run, so the job number in a failure message is
    // enough to find the case again.
    fuzz::RandomJobs random(0x5EED2026);
    const std::string first = PathToUtf8(folder_ / "first.Rys");
    const std::string second = PathToUtf8(folder_ / "second.Rys");
    const DefaultData defaults = BuiltInDefaults();
    int membersCompared = 0;

    for (int j = 0; j < JobCount; ++j) {
        SCOPED_TRACE("job " + std::to_string(j));
        Job job = random.Make();
        job.Defaults = defaults;
        job.JobPath = first;
        ASSERT_EQ(WriteJob(job, "D").status, JobFileStatus::Ok);

        Job read;
        // Both jobs get the same defaults, so these cannot be the cause of a difference.
        read.Defaults = defaults;
        read.JobPath = first;
        const JobFileResult r = ReadJob(read, "D");
        ASSERT_EQ(r.status, JobFileStatus::Ok) << r.problem;
        std::string where;
        ASSERT_TRUE(fuzz::SameJobRecords(job, read, true, &where)) << where;
        EXPECT_EQ(read.InputUnit, job.InputUnit);
        EXPECT_EQ(read.OutputUnit, job.OutputUnit);

        // Writing what was read to a second file closes the circle: anything the reader lost or
        // changed that the record comparison does not see can still show up in the bytes.
        read.JobPath = second;
        ASSERT_EQ(WriteJob(read, "D").status, JobFileStatus::Ok);
        const ReadOutcome a = ReadWholeFile(first), b = ReadWholeFile(second);
        ASSERT_TRUE(a.ok() && b.ok());
        ASSERT_EQ(a.bytes.size(), b.bytes.size());
        // Comparing inside ASSERT_TRUE keeps two whole files out of the failure message.
        ASSERT_TRUE(a.bytes == b.bytes) << "the second write differs from the first";

        // Both jobs need their unit factors set before the calculation, and from their own units,
        // which were compared above.
        SetUnitFactors(job);
        SetUnitFactors(read);
        // Members count from 1 but Judgement from 0, so member 1 is at index 0. CalcResult holds
        // one member's results at a time and must be compared before the next calculation.
        for (int n = 1; n <= job.Info.MemberCount; ++n) {
            CalculateMember(job, n);
            CalculateMember(read, n);
            const char* field = "";
            ASSERT_TRUE(SameResult(job.CalcResult, read.CalcResult, &field)) << "member " << n << ": " << field;
            ASSERT_EQ(job.Judgement[n - 1], read.Judgement[n - 1]) << "member " << n;
            ++membersCompared;
        }
    }
    // Guards against a loop that compares next to nothing: the jobs must have more than one member
    // on average.
    EXPECT_GT(membersCompared, JobCount);
}

// The limits of the text fields are where a cut or a double-byte split would
// show: 20-character names, 30-character titles, all full-width or all
// half-width katakana.
TEST_F(RoundTrip, TextsAtTheirLimitsSurvive) {
    struct Case {
        const char* what;
        std::string piece;
    } cases[] = {{"full-width", "梁"}, {"half-width katakana", "ｶ"}, {"ASCII", "W"}, {"full-width blank", "　"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Job job;
        job.Info.MemberCount = 1;
        std::string name, title;
        for (int i = 0; i < 20; ++i) name += c.piece;
        for (int i = 0; i < 30; ++i) title += c.piece;
        job.Beam(1).Name = name;
        // The species name is twice as long, 40 characters.
        job.Beam(1).SpeciesName = name + name;
        job.Info.ReportTitle = title;
        job.JobPath = PathToUtf8(folder_ / "limits.Rys");
        ASSERT_EQ(WriteJob(job, "D").status, JobFileStatus::Ok);
        Job read;
        read.JobPath = job.JobPath;
        ASSERT_EQ(ReadJob(read, "D").status, JobFileStatus::Ok);
        // Equality also covers the row of full-width blanks, which would come back shorter if
        // blanks were trimmed.
        EXPECT_EQ(read.Beam(1).Name, name);
        EXPECT_EQ(read.Beam(1).SpeciesName, name + name);
        EXPECT_EQ(read.Info.ReportTitle, title);
    }
}

} // namespace
} // namespace rys
