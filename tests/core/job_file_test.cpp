/*
 * Checks how job records become bytes on disk and come back. Most tests build a Job in memory,
 * turn it into bytes with EncodeJob or WriteJob, and compare those bytes, or the records ReadJob
 * makes from them, with what went in. The layout tests pin the order of the bytes: header,
 * JobInfo, 50 member slots, 50 factor blocks. The later ones change the version, a count or the
 * length of the file and look at the status, the repairs and the state kept beside the records,
 * such as the dirty marks, units, DataDir and class overrides. Files live in a folder that the
 * fixture makes before each test and removes after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/job_file.h"
#include "base/codepage.h"
#include "base/file_io.h"
#include "tests/support/job_layout.h"

namespace rys {
namespace {

namespace fs = std::filesystem;

// 2 length bytes of Name + 110 + 2 length bytes of SpeciesName + 522 = 636. The texts themselves
// come on top, so a slot has no fixed size and the next one can be found only by reading both
// lengths.
constexpr size_t SlotBytes = 636;      // member slot with two empty strings
// One block is 160 bytes: DurationFactor, Fsys and 38 reserved values of 4 bytes each.
constexpr size_t FactorBytes = 8000;   // 50 × 40 Singles

// A realistic member: 105 × 240 べいまつ over 3.64 m with a uniform load.
BeamRecord SampleBeam(const std::string& name) {
    BeamRecord b;
    b.Name = name;
    b.Width = 105;
    b.Depth = 240;
    b.Span = 3.64f;
    b.Fbo = 95.85f;
    b.Fso = 8.158f;
    b.Eo = 99934.2f;
    b.SpanRatioLong = 300;
    b.SpanRatioShort = 200;
    b.EffEoLong = 50;
    b.EffEoShort = 100;
    b.EffZ = 80;
    b.EffA = 80;
    b.Cf = 1;
    b.Cb = 1;
    b.ShapeFactor = 1.5f;
    // Half of the 3.64 span, where the point load in row 2 also sits.
    b.CalcPos = 1.82f;
    b.SpeciesClass = 1;
    b.SpeciesName = "べいまつ";
    // Must match the rows filled below; rows past the count stay at their defaults but still take
    // their place in the file.
    b.LoadCount = 2;
    b.LoadType[0] = LoadUniform;
    b.LoadValue[0] = 0.25f;
    b.LoadLen[0] = {0, 3.64f, 0, 0};
    b.LoadHeight[0] = 0.91f;
    b.LoadType[1] = LoadPoint;
    b.LoadValue[1] = 1.2f;
    b.LoadLen[1] = {1.82f, 0, 0, 0};
    return b;
}

class JobFileTest : public ::testing::Test {
protected:
    // The folder name joins suite, test and a random number, so test processes running at the same
    // time do not remove each other's files.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / (std::string("quimrys_job_file_") + info->test_suite_name() + "_" +
                                            info->name() + "_" + std::to_string(std::random_device{}()));
        fs::remove_all(dir_);
        // Parameterized tests have a "/" in their suite and test names, which makes the folder a
        // nested one; create_directories makes the parents as well.
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Takes and returns UTF-8, the form JobPath holds, and goes through fs::path in between so
    // that Japanese names work whatever the platform's native path encoding is.
    std::string Path(const std::string& name) const { return PathToUtf8(dir_ / PathFromUtf8(name)); }

    static std::string FileBytes(const std::string& path) { return ReadWholeFile(PathFromUtf8(path)).bytes; }
    static void PutBytes(const std::string& path, std::string_view bytes) {
        // Binary mode keeps line-end bytes as they are, and trunc drops the tail of a longer file
        // written before under the same name. The stream closes on return, so the bytes are on
        // disk before the next read.
        std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // A job with `count` sample members and factor blocks (1.1, 1.0).
    static Job MakeJob(int count) {
        // Members fill slots 1 to `count`, which must lie in 0..MaxMembers. Header stays empty and
        // JobPath stays NewJobPath, so a caller has to set a path before ReadJob or WriteJob does
        // any work.
        Job job;
        job.Info.MemberCount = static_cast<int16_t>(count);
        job.Info.UnitMode = 3;
        job.Info.ReportTitle = "梁桁断面算定結果";
        job.Info.PageNumbering = 2;
        job.Info.StartPage = 1;
        for (int i = 1; i <= count; ++i) {
            job.Beam(i) = SampleBeam("G" + std::to_string(i));
            job.Factor(i).DurationFactor = 1.1f;
            job.Factor(i).Fsys = 1.0f;
        }
        return job;
    }

    // Bytes of `job` as a file of the given version.
    static std::string FileOf(Job job, const std::string& version) {
        // `job` is a copy, so the caller's header does not change. EncodeJob writes the header as
        // it stands, which lets a test make files of old versions; WriteJob would put "206" there.
        job.Header.ProductTag = ProductTagText;
        job.Header.FileVersion = version;
        return EncodeJob(job);
    }

    // Reads `bytes` as a job file into `job`.
    JobFileResult ReadBytes(Job& job, std::string_view bytes, const std::string& name = "in.Rys") {
        // The job's other state is left as the caller set it, so a test can preset units or
        // overrides and see whether the read changes them. After a successful read DataDir is
        // "/data".
        PutBytes(Path(name), bytes);
        job.JobPath = Path(name);
        return ReadJob(job, "/data");
    }

    fs::path dir_;
};

// --- byte layout -----------------------------------------------------------

TEST_F(JobFileTest, HeaderAndBlockSizesOfAnEmptyJob) {
    Job job;
    job.Info.ReportTitle = "";
    job.JobPath = Path("empty.Rys");
    ASSERT_EQ(WriteJob(job, PathToUtf8(dir_)).status, JobFileStatus::Ok);
    const std::string bytes = FileBytes(job.JobPath);
    // 2 + 3 + 2 + 8 = 15 bytes; each text follows its 16-bit length, low byte first. The length
    // argument is needed because the zero bytes would end the string early, and the literal is
    // split because a hex escape would otherwise swallow the digits of "206".
    const std::string header("\x03\x00" "206" "\x08\x00" "QUIM-Rys", 15);
    ASSERT_GE(bytes.size(), 15u);
    EXPECT_EQ(bytes.substr(0, 15), header);
    // JobInfo: 10 bytes with an empty title; then 50 empty slots and 8000 bytes.
    EXPECT_EQ(bytes.size(), 15 + 10 + 50 * SlotBytes + FactorBytes);
    // A successful write puts the version and the tag into the job in memory too, not just into
    // the file.
    EXPECT_EQ(job.Header.FileVersion, "206");
    EXPECT_EQ(job.Header.ProductTag, "QUIM-Rys");
}

TEST_F(JobFileTest, MemberSlotSizesCountCodePage932Bytes) {
    Job job;
    job.Info.ReportTitle = "";
    // Taken with the same empty header as the size below, so the header cancels out of the
    // difference.
    const size_t empty = EncodeJob(job).size();

    job.Beam(1).Name = "A";
    job.Beam(1).SpeciesName = "すぎ";
    // すぎ takes 4 bytes in code page 932 but 6 in UTF-8, so a writer that counted the in-memory
    // text would give 643.
    EXPECT_EQ(EncodeJob(job).size() - empty, 641u - SlotBytes);  // the slot takes 636 + 1 + 4 = 641

    job.Beam(1).SpeciesName = "";
    job.Beam(1).Name = "梁桁断面算定結果ＡＢ";  // 10 full-width characters
    const std::string bytes = FileOf(job, "206");
    // Header of 15 bytes, then JobInfo with an empty title: four 16-bit fields and the title's
    // length, 10 bytes.
    const size_t nameAt = 15 + 10;
    // 10 characters of 2 bytes each; the UTF-8 text would have given 30.
    EXPECT_EQ(static_cast<unsigned char>(bytes[nameAt]), 20);
    EXPECT_EQ(static_cast<unsigned char>(bytes[nameAt + 1]), 0);

    // Whatever MemberCount is, 50 slots are written.
    job.Info.MemberCount = 1;
    EXPECT_EQ(FileOf(job, "206").size(), bytes.size());
}

// Copies the bytes out because fields have no alignment here: JobInfo already starts at offset 15.
// The value is taken in the machine's own byte order, so the comparisons show little-endian
// storage on a little-endian machine. The caller must keep offset + sizeof(T) within `bytes`;
// nothing checks it.
template <typename T>
T At(const std::string& bytes, size_t offset) {
    T v{};
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

TEST_F(JobFileTest, FieldsSitAtTheirOffsetsLittleEndian) {
    Job job = MakeJob(1);
    job.Info.ReportTitle = "T";
    BeamRecord& b = job.Beam(1);
    b.Name = "AB";
    b.SpeciesName = "X";
    b.NoCalc = 1;
    b.ShortTerm = 1;
    b.SectionShape = 2;
    b.OwnDeflLimits = 1;
    b.Io = 12345.678;
    b.Support = 1;
    b.CalcPosMode = 1;
    b.LoadCount = 3;
    // The last of the 20 rows, well past LoadCount 3: the arrays are written whole, whatever the
    // count says.
    b.LoadType[19] = 6;
    b.LoadLen[1][3] = 7.5f;
    b.LoadHeight[19] = 2.25f;
    job.Factor(50).Fsys = 1.25f;
    // The last of the 38 reserved values in the last block, so it must be the final 4 bytes of the
    // file.
    job.Factor(50).Reserved[37] = -3.5f;
    const std::string bytes = FileOf(job, "206");

    const size_t info = 15;
    EXPECT_EQ(At<int16_t>(bytes, info), 1);             // MemberCount
    EXPECT_EQ(At<int16_t>(bytes, info + 2), 3);         // UnitMode
    EXPECT_EQ(At<uint16_t>(bytes, info + 4), 1);        // title length
    EXPECT_EQ(bytes[info + 6], 'T');
    EXPECT_EQ(At<int16_t>(bytes, info + 7), 2);         // PageNumbering
    EXPECT_EQ(At<int16_t>(bytes, info + 9), 1);         // StartPage

    // JobInfo takes 10 bytes plus the one byte of the title "T".
    const size_t slot = info + 11;
    EXPECT_EQ(At<uint16_t>(bytes, slot), 2);
    const size_t a = slot + 2 + 2;  // first byte after the text of Name
    EXPECT_EQ(At<float>(bytes, a + 0), 105.0f);
    EXPECT_EQ(At<float>(bytes, a + 4), 240.0f);
    EXPECT_EQ(At<float>(bytes, a + 8), 3.64f);
    EXPECT_EQ(At<float>(bytes, a + 20), 99934.2f);
    EXPECT_EQ(At<int32_t>(bytes, a + 32), 300);
    EXPECT_EQ(At<int32_t>(bytes, a + 36), 200);
    EXPECT_EQ(At<float>(bytes, a + 40), 50.0f);
    EXPECT_EQ(At<float>(bytes, a + 60), 1.0f);
    EXPECT_EQ(At<int16_t>(bytes, a + 64), 1);
    EXPECT_EQ(At<int16_t>(bytes, a + 66), 1);
    EXPECT_EQ(At<int16_t>(bytes, a + 68), 2);
    EXPECT_EQ(At<int16_t>(bytes, a + 70), 1);
    // A double right after the four 16-bit fields, with no padding: 64 + 4 × 2 = 72.
    EXPECT_EQ(At<double>(bytes, a + 72), 12345.678);
    EXPECT_EQ(At<float>(bytes, a + 96), 1.5f);
    EXPECT_EQ(At<int16_t>(bytes, a + 100), 1);
    EXPECT_EQ(At<int16_t>(bytes, a + 102), 1);
    EXPECT_EQ(At<float>(bytes, a + 104), 1.82f);
    EXPECT_EQ(At<int16_t>(bytes, a + 108), 1);
    EXPECT_EQ(At<uint16_t>(bytes, a + 110), 1);
    // From here the load arrays follow each other: count at 0, types at 2, values at 2 + 20 × 2 =
    // 42, lengths at 42 + 20 × 4 = 122, heights at 122 + 20 × 16 = 442, end at 442 + 20 × 4 = 522.
    const size_t c = a + 110 + 2 + 1;  // first byte after the text of SpeciesName
    EXPECT_EQ(At<int16_t>(bytes, c + 0), 3);
    EXPECT_EQ(At<int16_t>(bytes, c + 2), LoadUniform);
    EXPECT_EQ(At<int16_t>(bytes, c + 2 + 19 * 2), 6);
    EXPECT_EQ(At<float>(bytes, c + 42), 0.25f);
    EXPECT_EQ(At<float>(bytes, c + 122 + 4), 3.64f);                // row 1, length 2
    EXPECT_EQ(At<float>(bytes, c + 122 + 16 * 1 + 4 * 3), 7.5f);    // row 2, length 4
    EXPECT_EQ(At<float>(bytes, c + 442), 0.91f);
    EXPECT_EQ(At<float>(bytes, c + 442 + 19 * 4), 2.25f);
    // The 3 extra bytes are the texts "AB" and "X".
    EXPECT_EQ(c + 522, slot + SlotBytes + 2 + 1);                    // end of the slot

    const size_t factors = bytes.size() - FactorBytes;
    // Slots 2 to 50 have empty strings here, so each takes exactly SlotBytes.
    EXPECT_EQ(factors, c + 522 + 49 * SlotBytes);
    EXPECT_EQ(At<float>(bytes, factors), 1.1f);
    EXPECT_EQ(At<float>(bytes, factors + 4), 1.0f);
    EXPECT_EQ(At<float>(bytes, bytes.size() - 160 + 4), 1.25f);     // factor block 50, Fsys
    EXPECT_EQ(At<float>(bytes, bytes.size() - 4), -3.5f);           // its last reserved value
}

using namespace layout;

TEST_F(JobFileTest, EveryFieldSitsAtItsOffsetOfTheLayout) {
    // Every field of every slot and factor block holds a value no other
    // field holds; slots past MemberCount are written as they are.
    Job job;
    job.Header = {"206", "QUIM-Rys"};
    job.Info.ReportTitle = "梁桁 T";
    layout::DistinctValues values;
    values.Fill(InfoBeforeTitle(job.Info));
    values.Fill(InfoAfterTitle(job.Info));
    // Set after the fills so that the count stays in 0..50; a count outside would be clamped by
    // the reader, and the read at the end would be Damaged instead of Ok.
    job.Info.MemberCount = 37;
    for (int n = 1; n <= MaxMembers; ++n) {
        BeamRecord& b = job.Beam(n);
        // Slot 1 gets "NN1", slot 2 "NNN2", slot 3 "N3". With equal lengths, a reader or writer
        // stepping by a fixed slot size could pass unnoticed.
        b.Name = std::string(static_cast<size_t>(n % 3 + 1), 'N') + std::to_string(n);  // lengths differ
        // Mixes one-byte and two-byte characters: in slot 1 the half-width kana take 3 bytes, the
        // digit 1 and 材 2, 6 in all, against 13 in UTF-8.
        b.SpeciesName = "ｽｷﾞ" + std::to_string(n) + "材";
        values.Fill(BeamAfterName(b));
        values.Fill(BeamAfterSpeciesName(b));
        // Runs through 0..20 and starts again at 0 in slot 21, so both ends of the valid range
        // occur and no slot is clamped.
        b.LoadCount = static_cast<int16_t>(n % (MaxLoadRows + 1));
        values.Fill(FactorBlock(job.Factor(n)));
    }
    const std::string bytes = EncodeJob(job);

    layout::ExpectStringAt(bytes, 0, "206", "FileVersion");
    layout::ExpectStringAt(bytes, 5, "QUIM-Rys", "ProductTag");
    // Running offset, moved past each part by its real length. The first part checked at it starts
    // after the 15 header bytes.
    size_t at = 15;
    layout::ExpectAt(bytes, at, InfoBeforeTitle(job.Info), "JobInfo");
    const std::string title = Utf8ToCp932(job.Info.ReportTitle);
    layout::ExpectStringAt(bytes, at + TitleAt, title, "ReportTitle");
    at += TitleAt + 2 + title.size();
    layout::ExpectAt(bytes, at, InfoAfterTitle(job.Info), "JobInfo");
    at += InfoAfterTitleBytes;
    for (int n = 1; n <= MaxMembers; ++n) {
        BeamRecord& b = job.Beam(n);
        const std::string where = "slot " + std::to_string(n);
        const std::string name = Utf8ToCp932(b.Name), species = Utf8ToCp932(b.SpeciesName);
        layout::ExpectStringAt(bytes, at, name, where + " Name");
        at += 2 + name.size();
        layout::ExpectAt(bytes, at, BeamAfterName(b), where);
        layout::ExpectStringAt(bytes, at + SpeciesNameAt, species, where + " SpeciesName");
        at += SpeciesNameAt + 2 + species.size();
        layout::ExpectAt(bytes, at, BeamAfterSpeciesName(b), where);
        at += BeamAfterSpeciesNameBytes;
    }
    // The factor blocks come together after all the slots, not each beside its member.
    for (int n = 1; n <= MaxMembers; ++n) {
        layout::ExpectAt(bytes, at, FactorBlock(job.Factor(n)), "factor block " + std::to_string(n));
        at += FactorBlockBytes;
    }
    EXPECT_EQ(bytes.size(), at);

    // The reader takes every field from the same place.
    Job back;
    // The version is "206", so the repair of DurationFactor stays out and the blocks can be
    // compared whole.
    ASSERT_EQ(ReadBytes(back, bytes).status, JobFileStatus::Ok);
    EXPECT_EQ(back.Header, job.Header);
    EXPECT_EQ(back.Info, job.Info);
    for (int n = 1; n <= MaxMembers; ++n) {
        EXPECT_EQ(back.Beam(n), job.Beam(n)) << "slot " << n;
        EXPECT_EQ(back.Factor(n), job.Factor(n)) << "slot " << n;
    }
}

TEST_F(JobFileTest, WriteThenReadGivesTheSameRecords) {
    Job job = MakeJob(3);
    job.Beam(2).Name = "ＦＧ－１〜３";  // the wave dash is written as 81 60 and read as ～
    job.Beam(2).SpeciesName = "ｽｷﾞ";
    job.Beam(3).SectionShape = 2;
    // Has no exact short form, so it comes back equal only if all 8 bytes of the double are kept.
    job.Beam(3).Io = 1.0 / 3.0;
    job.Beam(7) = SampleBeam("stale");   // slots past MemberCount are written as they are
    job.Factor(2).Reserved[5] = 4.0f;
    job.JobPath = Path("round.Rys");
    ASSERT_EQ(WriteJob(job, "/d").status, JobFileStatus::Ok);
    const std::string written = FileBytes(job.JobPath);
    EXPECT_EQ(written, EncodeJob(job));  // the bytes are those of the records

    Job back;
    back.JobPath = job.JobPath;
    JobFileResult r = ReadJob(back, "/d");
    ASSERT_EQ(r.status, JobFileStatus::Ok) << r.problem;
    EXPECT_EQ(back.Header, job.Header);
    EXPECT_EQ(back.Info, job.Info);
    // The expected name takes the form the reader gives back, since 81 60 is read as ～. The other
    // fields must be equal without such help.
    job.Beam(2).Name = "ＦＧ－１～３";
    for (int i = 1; i <= MaxMembers; ++i) {
        EXPECT_EQ(back.Beam(i), job.Beam(i)) << "slot " << i;
        EXPECT_EQ(back.Factor(i), job.Factor(i)) << "slot " << i;
    }
    // A second save of what was read writes the same bytes again.
    back.JobPath = Path("again.Rys");
    // Both forms of the dash become 81 60 on writing, so the changed name does not change the
    // file.
    ASSERT_EQ(WriteJob(back, "/d").status, JobFileStatus::Ok);
    EXPECT_EQ(FileBytes(back.JobPath), written);
}

// --- repairs and after-effects ---------------------------------------------

struct VersionCase {
    const char* version;
    // Whether the reader sets DurationFactor from ShortTerm for this version.
    bool repaired;
};

class OldFileRepairTest : public JobFileTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(OldFileRepairTest, DurationFactorsFromShortTermUpToVersionTwo) {
    Job job = MakeJob(3);
    job.Beam(1).ShortTerm = 0;
    job.Beam(2).ShortTerm = 1;
    job.Beam(3).ShortTerm = 5;  // neither: left as it is
    job.Beam(4) = SampleBeam("past the count");
    job.Beam(4).ShortTerm = 1;
    // Neither 1.0 nor 2.0, so a repaired value cannot be mistaken for one left alone.
    for (int i = 1; i <= 4; ++i) job.Factor(i).DurationFactor = 1.6f;
    Job back;
    ASSERT_TRUE(ReadBytes(back, FileOf(job, GetParam().version)).Replaced());
    const bool rep = GetParam().repaired;
    // ShortTerm 0 gives 1.0 and ShortTerm 1 gives 2.0, over whatever the file held.
    EXPECT_EQ(back.Factor(1).DurationFactor, rep ? 1.0f : 1.6f);
    EXPECT_EQ(back.Factor(2).DurationFactor, rep ? 2.0f : 1.6f);
    EXPECT_EQ(back.Factor(3).DurationFactor, 1.6f);
    EXPECT_EQ(back.Factor(4).DurationFactor, 1.6f);  // only members 1..MemberCount
    // The repair does not raise the version in memory; it stays as read until a save sets it.
    EXPECT_EQ(back.Header.FileVersion, GetParam().version);
}

// The version counts as a number rounded to a whole one, and files up to 2 are repaired: 1.9 and
// 2.5 give 2, while 2.6 gives 3 and is left alone. A text with no number in it, such as "" or
// "Ver", counts as old.
INSTANTIATE_TEST_SUITE_P(Versions, OldFileRepairTest, ::testing::Values(
    VersionCase{"", true}, VersionCase{"2", true}, VersionCase{"1", true}, VersionCase{"0", true},
    VersionCase{"2.5", true},   // rounds to 2 (halves to even)
    VersionCase{"1.9", true}, VersionCase{"-7", true}, VersionCase{"Ver", true},
    VersionCase{"3", false}, VersionCase{"2.6", false}, VersionCase{"206", false}, VersionCase{"300", false}));

TEST_F(JobFileTest, FsysBelowOneMillionthBecomesOne) {
    Job job = MakeJob(4);
    job.Factor(1).Fsys = 0;
    job.Factor(2).Fsys = -0.5f;
    job.Factor(3).Fsys = 0.0000005f;
    // As a double this Single is slightly less than 0.000001, so the reader must compare in single
    // precision; a comparison in double would replace it with 1.
    job.Factor(4).Fsys = 0.000001f;  // equal to the limit: kept
    job.Factor(5).Fsys = 0;          // past MemberCount: kept
    Job back;
    // This repair is not damage: the status stays Ok.
    ASSERT_EQ(ReadBytes(back, FileOf(job, "206")).status, JobFileStatus::Ok);
    EXPECT_EQ(back.Factor(1).Fsys, 1.0f);
    EXPECT_EQ(back.Factor(2).Fsys, 1.0f);
    EXPECT_EQ(back.Factor(3).Fsys, 1.0f);
    EXPECT_EQ(back.Factor(4).Fsys, 0.000001f);
    EXPECT_EQ(back.Factor(5).Fsys, 0.0f);
}

TEST_F(JobFileTest, UnitModeSetsTheUnitsOrLeavesThem) {
    // For modes 0 to 3 the mode is 2 × input unit + output unit, so 1 means input 0 and output 1.
    // Other modes leave the units set before the read, here 1 and 0.
    const struct {
        int16_t mode;
        int in, out;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}, {7, 1, 0}, {-1, 1, 0}, {4, 1, 0}};
    for (const auto& c : cases) {
        Job job = MakeJob(1);
        job.Info.UnitMode = c.mode;
        Job back;
        back.InputUnit = 1;
        back.OutputUnit = 0;
        ASSERT_TRUE(ReadBytes(back, FileOf(job, "206")).Replaced());
        EXPECT_EQ(back.InputUnit, c.in) << "UnitMode " << c.mode;
        EXPECT_EQ(back.OutputUnit, c.out) << "UnitMode " << c.mode;
        // A mode outside 0..3 is kept in the records as it was read, not corrected.
        EXPECT_EQ(back.Info.UnitMode, c.mode);
    }
}

TEST_F(JobFileTest, AfterEffectsOfReadAndWrite) {
    // Reading and writing must leave the same state behind, so both go through the same checks.
    for (bool writing : {false, true}) {
        Job job = MakeJob(2);
        job.Beam(1).SpeciesClass = 4;
        job.Beam(1).Fbo = 75.5f;
        job.Beam(1).Fso = 6.1f;
        job.Beam(1).Eo = 69950;
        job.ClassFbo[0] = 11;  // other classes keep their overrides
        job.JobDirty = 1;
        job.InputDirty = 1;
        job.JobPath = Path("after.Rys");
        if (writing) {
            ASSERT_EQ(WriteJob(job, "/chosen/folder").status, JobFileStatus::Ok);
        } else {
            PutBytes(job.JobPath, FileOf(job, "206"));
            job.Beam(1).Fbo = 1;  // the file's values must win
            ASSERT_EQ(ReadJob(job, "/chosen/folder").status, JobFileStatus::Ok);
        }
        EXPECT_EQ(job.JobDirty, 0);
        EXPECT_EQ(job.InputDirty, 0);
        // DataDir is the folder passed in, not the one the file lies in.
        EXPECT_EQ(job.DataDir, "/chosen/folder");
        // Class 4 goes to index 3: the overrides are counted from 0, the classes from 1.
        EXPECT_EQ(job.ClassFbo[3], 75.5f) << (writing ? "write" : "read");
        EXPECT_EQ(job.ClassFso[3], 6.1f);
        EXPECT_EQ(job.ClassEo[3], 69950.0f);
        EXPECT_EQ(job.ClassFbo[0], 11.0f);
    }
}

TEST_F(JobFileTest, OverridesComeFromSlotOneEvenWithoutMembers) {
    // With no members, slot 1 is past the count, yet its class and strengths still feed the
    // overrides.
    Job job = MakeJob(0);
    job.Beam(1) = SampleBeam("stale");
    job.Beam(1).SpeciesClass = 8;
    job.Beam(1).Fbo = 90;
    Job back;
    ASSERT_EQ(ReadBytes(back, FileOf(job, "206")).status, JobFileStatus::Ok);
    EXPECT_EQ(back.ClassFbo[7], 90.0f);
    EXPECT_EQ(back.Beam(1).Name, "stale");

    // A class outside 1..8 leaves every override as it was.
    for (int16_t cls : {0, 9, -1, 32767}) {
        // Class 0 would lead to index -1, so the reader has to check the class before it uses it.
        job.Beam(1).SpeciesClass = cls;
        Job other;
        // A value no sample member has, so any override written by the read shows.
        other.ClassFbo.fill(5);
        ASSERT_TRUE(ReadBytes(other, FileOf(job, "206")).Replaced());
        for (float v : other.ClassFbo) EXPECT_EQ(v, 5.0f) << "class " << cls;
    }
}

TEST_F(JobFileTest, NewJobPathTouchesNothing) {
    Job job = MakeJob(2);
    job.JobDirty = 1;
    job.InputDirty = 1;
    job.DataDir = "/before";
    job.InputUnit = 0;
    const std::string before = EncodeJob(job);
    ASSERT_EQ(job.JobPath, NewJobPath);
    const fs::path cwd = fs::current_path();
    // A file created under the new job's name, if that is a relative path, would land in this
    // empty folder and be seen by the check below.
    fs::current_path(dir_);
    EXPECT_EQ(ReadJob(job, "/x").status, JobFileStatus::NewJob);
    EXPECT_EQ(WriteJob(job, "/x").status, JobFileStatus::NewJob);
    // Put back before the checks and the cleanup: the other tests in the process share the current
    // folder, and some platforms do not remove a folder that is in use as one.
    fs::current_path(cwd);
    EXPECT_TRUE(fs::is_empty(dir_));  // no file of that name was created
    EXPECT_EQ(EncodeJob(job), before);  // not even the tag or version was set
    EXPECT_EQ(job.Header.ProductTag, "");
    EXPECT_EQ(job.JobDirty, 1);
    EXPECT_EQ(job.InputDirty, 1);
    EXPECT_EQ(job.DataDir, "/before");
    EXPECT_EQ(job.InputUnit, 0);
}

// --- failures leave the job as it was ---------------------------------------

void ExpectUntouched(const Job& job, const std::string& before) {
    // The caller must have set both marks to 1, DataDir to "/before" and InputUnit to 0. These are
    // not in the encoded bytes, so they are checked one by one. A read that got as far as its
    // after-effects would clear the marks, and UnitMode 3 of the sample job would set InputUnit to
    // 1.
    EXPECT_EQ(EncodeJob(job), before);
    EXPECT_EQ(job.JobDirty, 1);
    EXPECT_EQ(job.InputDirty, 1);
    EXPECT_EQ(job.DataDir, "/before");
    EXPECT_EQ(job.InputUnit, 0);
    EXPECT_EQ(job.ClassFbo[0], 0.0f);
}

TEST_F(JobFileTest, AFailedReadLeavesTheJobAsItWas) {
    // One byte over the limit with a valid header in front, so the size alone is the reason for
    // refusal.
    std::string tooLarge(MaxJobFileBytes + 1, '\0');
    std::memcpy(tooLarge.data(), "\x03\x00" "206" "\x08\x00" "QUIM-Rys", 15);
    // In the second case, offset 7 is where the tag's text starts: 2 + 3 bytes of version and 2 of
    // tag length. The tag must match in case and in length.
    const struct {
        const char* what;
        std::string bytes;  // empty name: no file at all
        bool create;
    } cases[] = {
        {"missing file", "", false},
        {"other program's file", FileOf(MakeJob(1), "206").replace(7, 8, "QUIM-RYS"), true},
        {"tag with more text", std::string("\x03\x00" "206" "\x09\x00" "QUIM-Rys2", 16) + std::string(9000, '\0'), true},
        {"empty file", "", true},
        {"cut inside the header", std::string("\x03\x00" "206" "\x08\x00" "QUIM", 11), true},
        {"larger than any job file", tooLarge, true},
    };
    for (const auto& c : cases) {
        Job job = MakeJob(2);
        job.JobDirty = 1;
        job.InputDirty = 1;
        job.DataDir = "/before";
        job.InputUnit = 0;
        const std::string before = EncodeJob(job);
        job.JobPath = Path("bad.Rys");
        // The cases share one name, so the file of the case before must go; otherwise a case
        // without a file would read it.
        fs::remove(Path("bad.Rys"));
        if (c.create) PutBytes(job.JobPath, c.bytes);
        JobFileResult r = ReadJob(job, "/after");
        EXPECT_EQ(r.status, JobFileStatus::Failed) << c.what;
        EXPECT_FALSE(r.problem.empty()) << c.what;
        EXPECT_FALSE(r.Replaced());
        ExpectUntouched(job, before);
    }
    // A folder is not a job file either.
    Job job = MakeJob(1);
    job.JobPath = PathToUtf8(dir_);
    EXPECT_EQ(ReadJob(job, "/x").status, JobFileStatus::Failed);
}

TEST_F(JobFileTest, AFailedWriteKeepsThePreviousFileAndJobDirty) {
    // The job file's name is taken by a folder: the complete temporary file
    // cannot replace it. The folder's parent holds no leftover file.
    Job job = MakeJob(2);
    job.JobDirty = 1;
    job.InputDirty = 1;
    job.DataDir = "/before";
    job.InputUnit = 0;
    // The inner folder keeps "taken.Rys" from being empty, so a plain remove cannot clear it out
    // of the way either.
    fs::create_directories(dir_ / "taken.Rys" / "inside");
    job.JobPath = Path("taken.Rys");
    JobFileResult r = WriteJob(job, "/after");
    EXPECT_EQ(r.status, JobFileStatus::Failed);
    EXPECT_FALSE(r.problem.empty());
    EXPECT_EQ(job.JobDirty, 1);
    EXPECT_EQ(job.InputDirty, 1);
    EXPECT_EQ(job.DataDir, "/before");
    EXPECT_EQ(job.ClassFbo[0], 0.0f);
    // The header is set in the job only once the file is in place, so a failed save leaves no sign
    // of itself in the records.
    EXPECT_EQ(job.Header, FileHeader{});  // not even the tag and version were set
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
    // The one entry is the folder itself; the temporary file must be gone.
    EXPECT_EQ(entries, 1u);

    // A folder that does not exist.
    job.JobPath = Path("no/such/folder/job.Rys");
    EXPECT_EQ(WriteJob(job, "/after").status, JobFileStatus::Failed);
    EXPECT_EQ(job.JobDirty, 1);

    // A successful save replaces the previous file whole, a longer one included.
    job.JobPath = Path("prev.Rys");
    // Longer than the job's roughly 40,000 bytes, so overwriting in place without cutting would
    // leave a tail of "z".
    PutBytes(job.JobPath, std::string(100000, 'z'));
    ASSERT_EQ(WriteJob(job, "/after").status, JobFileStatus::Ok);
    EXPECT_EQ(FileBytes(job.JobPath), EncodeJob(job));
}

// --- hostile files -----------------------------------------------------------

void ExpectSane(const Job& job) {
    // Code that loops to MemberCount or LoadCount indexes fixed arrays, so both must be in range
    // after any read, even of a damaged file. All slots are checked, those past MemberCount
    // included.
    EXPECT_GE(job.Info.MemberCount, 0);
    EXPECT_LE(job.Info.MemberCount, MaxMembers);
    for (const BeamRecord& b : job.Beams) {
        EXPECT_GE(b.LoadCount, 0);
        EXPECT_LE(b.LoadCount, MaxLoadRows);
    }
}

TEST_F(JobFileTest, TruncatedFilesAreReadAsFarAsTheyGoAndReported) {
    Job full = MakeJob(50);
    for (int i = 1; i <= 50; ++i) {
        full.Beam(i).Name = "大梁－" + std::to_string(i);
        full.Beam(i).LoadCount = 20;
    }
    const std::string bytes = FileOf(full, "206");
    std::vector<size_t> lengths;
    // Each length up to 199 covers the header, JobInfo and the start of slot 1 byte by byte. After
    // that, steps of 89 cut each slot of more than 636 bytes at several places.
    for (size_t n = 0; n < 200; ++n) lengths.push_back(n);
    for (size_t n = 200; n < bytes.size(); n += 89) lengths.push_back(n);
    lengths.push_back(bytes.size() - 1);
    for (size_t n : lengths) {
        Job job = MakeJob(3);
        JobFileResult r = ReadBytes(job, bytes.substr(0, n));
        // Below 15 bytes the tag is incomplete and the old job stays, with its 3 members. From 15
        // on the file is accepted as a job file, and what is there replaces the job.
        if (n < 15) {
            EXPECT_EQ(r.status, JobFileStatus::Failed) << n;
            EXPECT_EQ(job.Info.MemberCount, 3);
        } else {
            EXPECT_EQ(r.status, JobFileStatus::Damaged) << n;
            EXPECT_NE(r.problem.find("途中で終わっています"), std::string::npos) << r.problem;
            // The reader leaves even a damaged job unmarked; marking it as changed is a separate
            // step, StartOver(true) of JobEditor.
            EXPECT_EQ(job.JobDirty, 0);
        }
        ExpectSane(job);
    }

    // Cut right after JobInfo: every slot is cleared and the factor blocks are zeros.
    Job job = MakeJob(3);
    // A value from the old job that must not survive in the blocks the file lacks.
    job.Factor(1).DurationFactor = 1.6f;
    const size_t infoEnd = 15 + 10 + 16;  // the title is 16 bytes
    ASSERT_EQ(ReadBytes(job, bytes.substr(0, infoEnd)).status, JobFileStatus::Damaged);
    // The count comes from the file even though none of its members could be read.
    EXPECT_EQ(job.Info.MemberCount, 50);
    EXPECT_EQ(job.Beam(1), BeamRecord{});
    EXPECT_EQ(job.Factor(1).DurationFactor, 0.0f);
    EXPECT_EQ(job.Factor(1).Fsys, 1.0f);  // the Fsys repair still runs

    // The full file is sound; bytes past the factor blocks are harmless.
    EXPECT_EQ(ReadBytes(job, bytes).status, JobFileStatus::Ok);
    // The reader stops after the last factor block and does not ask for the end of the file there.
    EXPECT_EQ(ReadBytes(job, bytes + std::string(333, '\x7f')).status, JobFileStatus::Ok);
    EXPECT_EQ(job.Beam(50).Name, "大梁－50");
}

TEST_F(JobFileTest, CountsOutsideTheirRangesAreClampedAndReported) {
    const struct {
        int16_t members;
        int16_t loads;
        int16_t wantMembers;
        int16_t wantLoads;
    } cases[] = {{30000, 3, 50, 3}, {-5, 3, 0, 3}, {51, 3, 50, 3}, {2, 999, 2, 20}, {2, -1, 2, 0}, {-32768, 32767, 0, 20}};
    for (const auto& c : cases) {
        Job job = MakeJob(2);
        job.Info.MemberCount = c.members;
        for (int i = 1; i <= 50; ++i) job.Beam(i).LoadCount = c.loads;
        Job back;
        // That repair loops over the members; with the raw count of 30000 it would run far past
        // the 50 factor blocks.
        JobFileResult r = ReadBytes(back, FileOf(job, "2"));  // the old-file repair uses the clamped count
        EXPECT_EQ(r.status, JobFileStatus::Damaged) << c.members << " " << c.loads;
        EXPECT_FALSE(r.problem.empty());
        EXPECT_LT(r.problem.size(), 400u);  // short, even with 50 bad slots
        EXPECT_EQ(back.Info.MemberCount, c.wantMembers);
        // Slot 50 lies past MemberCount in some of the cases and is clamped all the same.
        EXPECT_EQ(back.Beam(50).LoadCount, c.wantLoads);
        ExpectSane(back);
    }
}

TEST_F(JobFileTest, RandomBytesNeverCrashAndAreReported) {
    // A fixed seed, so a round that fails can be run again with the same bytes.
    std::mt19937 rng(20261218);
    const std::string header("\x03\x00" "206" "\x08\x00" "QUIM-Rys", 15);
    const std::string sound = FileOf(MakeJob(5), "206");
    for (int round = 0; round < 300; ++round) {
        const size_t size = rng() % 60000;
        std::string bytes(size, '\0');
        for (char& ch : bytes) ch = static_cast<char>(rng());
        if (round % 3 == 1) bytes = header + bytes;  // past the tag check: random lengths and counts
        if (round % 3 == 2) {                         // a sound file with a few bytes flipped
            bytes = sound;
            // Starts at offset 15 to keep the header whole; otherwise the tag check would turn the
            // file away before the changed bytes are reached.
            for (int k = 0; k < 8; ++k) bytes[15 + rng() % (bytes.size() - 15)] = static_cast<char>(rng());
        }
        Job job = MakeJob(1);
        JobFileResult r = ReadBytes(job, bytes);
        // Ok is possible too: changed bytes may fall into plain values, where no range is checked.
        if (r.status != JobFileStatus::Ok) {
            EXPECT_FALSE(r.problem.empty());
        }
        if (round % 3 == 0) {
            EXPECT_EQ(r.status, JobFileStatus::Failed);
        }
        ExpectSane(job);
    }
}

TEST_F(JobFileTest, StringLengthRunningPastTheEnd) {
    std::string bytes("\x03\x00" "206" "\x08\x00" "QUIM-Rys", 15);
    bytes += std::string("\x01\x00\x03\x00", 4);                // MemberCount 1, UnitMode 3
    // 11 bytes follow the announced 65535. The reader takes those it has as the title, reports the
    // damage and gives cleared records for the rest.
    bytes += std::string("\xff\xff", 2) + "short title";        // 65535 bytes announced
    Job job = MakeJob(4);
    JobFileResult r = ReadBytes(job, bytes);
    EXPECT_EQ(r.status, JobFileStatus::Damaged);
    EXPECT_EQ(job.Info.ReportTitle, "short title");
    EXPECT_EQ(job.Info.MemberCount, 1);
    EXPECT_EQ(job.Beam(1), BeamRecord{});
}

// --- IsJobFile ---------------------------------------------------------------

TEST_F(JobFileTest, IsJobFileChecksTheWholeTagOnly) {
    Job job;
    const std::string sound = FileOf(MakeJob(1), "206");
    // The header alone decides: 15 bytes are enough, nothing after them is looked at, and the
    // version may be any, as with the 13-byte header of version 2.
    const struct {
        const char* what;
        std::string bytes;
        bool expected;
    } cases[] = {
        {"written by this version", sound, true},
        {"header only", sound.substr(0, 15), true},
        {"old version", std::string("\x01\x00" "2" "\x08\x00" "QUIM-Rys", 13), true},
        {"other case", std::string("\x03\x00" "206" "\x08\x00" "QUIM-RYS", 15), false},
        {"longer tag", std::string("\x03\x00" "206" "\x09\x00" "QUIM-Rys ", 16), false},
        {"cut tag", std::string("\x03\x00" "206" "\x08\x00" "QUIM-Ry", 14), false},
        {"empty", "", false},
        {"text file", "QUIM-Rys\r\n", false},
    };
    for (const auto& c : cases) {
        PutBytes(Path("t.Rys"), c.bytes);
        EXPECT_EQ(IsJobFile(job, Path("t.Rys")), c.expected) << c.what;
    }
    PutBytes(Path("t.Rys"), sound);
    ASSERT_TRUE(IsJobFile(job, Path("t.Rys")));
    EXPECT_EQ(job.Header.FileVersion, "206");  // the header read stays in memory

    EXPECT_FALSE(IsJobFile(job, Path("missing.Rys")));
    // A failed check clears the header, so nothing of the file read just before stays behind.
    EXPECT_EQ(job.Header, FileHeader{});
    EXPECT_FALSE(fs::exists(dir_ / "missing.Rys"));  // no file is created
    EXPECT_FALSE(IsJobFile(job, PathToUtf8(dir_)));
    EXPECT_FALSE(IsJobFile(job, ""));
}

// The place kept for a damaged file's original: beside it, numbered when
// taken, and a name the file system takes whenever it takes the job's (cut
// between characters for a name near the limit of 255 bytes).
TEST_F(JobFileTest, DamagedOriginalIsKeptBesideTheJobUnderANameThatFits) {
    EXPECT_EQ(DamagedOriginalPath(Path("cut.Rys")), Path("cut_原本.Rys"));
    // DamagedOriginalPath only finds a free name; the test creates the file itself to make that
    // name taken.
    PutBytes(Path("cut_原本.Rys"), "kept before");
    EXPECT_EQ(DamagedOriginalPath(Path("cut.Rys")), Path("cut_原本(2).Rys"));
    EXPECT_EQ(DamagedOriginalPath(Path("no extension")), Path("no extension_原本"));

    // 81 characters of 3 bytes make 243, three "x" 246 and the extension 250. Adding "_原本" would
    // make 257, over the limit, so the name has to be cut.
    std::string longName;
    while (longName.size() + 3 + 5 <= 250) longName += "梁";
    while (longName.size() + 4 < 250) longName += "x";
    longName += ".Rys";
    ASSERT_EQ(longName.size(), 250u);
    PutBytes(Path(longName), "damaged");
    // Shows that the file system takes the 250-byte name, so a failure further down comes from the
    // derived one.
    ASSERT_EQ(FileBytes(Path(longName)), "damaged");
    const std::string original = DamagedOriginalPath(Path(longName));
    const std::string name = PathToUtf8(PathFromUtf8(original).filename());
    // "_原本.Rys" takes 11 bytes, which leaves 239 for the kept part. That would fall inside the
    // 80th character, so the cut has to go back to 79 characters, 237 bytes.
    EXPECT_LE(name.size(), longName.size());
    EXPECT_TRUE(name.ends_with("_原本.Rys")) << name;
    EXPECT_TRUE(longName.starts_with(name.substr(0, name.size() - std::strlen("_原本.Rys"))));
    // Making the copy proves that the file system accepts the derived name, which its length alone
    // would not show.
    ASSERT_TRUE(KeepCopy(PathFromUtf8(Path(longName)), PathFromUtf8(original)).ok());
    EXPECT_EQ(FileBytes(original), "damaged");
}

}  // namespace
}  // namespace rys
