// The JSON of quimrys-batch dump and create, in the process: a job file that
// the reader finds sound comes back from its dump byte for byte, whatever
// values its fields hold.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "app/job_codec.h"
#include "base/version.h"
#include "fuzz/random_job.h"
#include "tests/support/job_layout.h"
#include "tools/batch/job_json.h"

namespace rys {
namespace {

using batch::Json;

// The bytes of a job file written by this program for the job's records.
std::string FileOf(Job job) {
    job.Header = {VersionText, ProductTagText};
    return EncodeJob(job);
}

// What create writes for the dump of the job file `bytes`: the job as the
// reader leaves it, printed as dump prints it, read back as create reads it.
std::string DumpThenCreate(const std::string& bytes, std::string& problem, Json* dumped = nullptr) {
    DecodedJob read = DecodeJob(bytes);
    EXPECT_EQ(read.result.status, JobFileStatus::Ok) << read.result.problem;
    Job job;
    job.Header = read.records.Header;
    job.Info = read.records.Info;
    job.Beams = read.records.Beams;
    job.Factors = read.records.Factors;
    const std::string text = batch::JobToJson(job).dump(2, ' ', false, Json::error_handler_t::replace);
    const Json json = Json::parse(text);
    if (dumped) *dumped = json;
    Job created;
    problem = batch::JobFromJson(json, created);
    return FileOf(created);
}

// A job of three realistic members.
Job ThreeMembers() {
    fuzz::RandomJobs random(2026);
    Job job;
    job.Info = {3, 3, "梁桁断面算定結果", 2, 1};
    for (int n = 1; n <= 3; ++n) {
        job.Beam(n) = random.Beam();
        job.Factor(n) = {1.1f, 1.0f, {}};
    }
    return job;
}

float FloatOfBits(uint32_t bits) { return std::bit_cast<float>(bits); }
constexpr float Inf = std::numeric_limits<float>::infinity();

TEST(JobJson, EveryValueTheFileHoldsSurvivesDumpAndCreate) {
    const struct {
        const char* what;
        std::function<void(Job&)> edit;
    } cases[] = {
        {"load types outside 1..6",
         [](Job& j) {
             j.Beam(1).LoadCount = 3;
             j.Beam(1).LoadType = {7, 0, -1};
         }},
        {"ShortTerm 2 and other flags past 1",
         [](Job& j) {
             j.Beam(1).ShortTerm = 2;
             j.Beam(2).NoCalc = -1;
             j.Beam(2).OwnDeflLimits = 9;
             j.Beam(3).SectionShape = 3;
             j.Beam(3).Support = 5;
             j.Beam(3).CalcPosMode = INT16_MIN;
         }},
        {"job settings outside their lists",
         [](Job& j) {
             j.Info.UnitMode = 7;
             j.Info.PageNumbering = 0;
             j.Info.StartPage = INT16_MIN;
         }},
        {"species classes outside 1..8",
         [](Job& j) {
             j.Beam(1).SpeciesClass = 0;
             j.Beam(2).SpeciesClass = 9;
         }},
        {"texts longer than the fields take",
         [](Job& j) {
             j.Beam(1).Name = "木造梁桁断面算定の二十一文字を超える部材名です";
             j.Info.ReportTitle = std::string(40, 'T') + "ﾀｲﾄﾙ";
         }},
        {"span ratios of any sign", [](Job& j) { j.Beam(1).SpanRatioLong = INT32_MIN; }},
        {"negative zero", [](Job& j) { j.Beam(1).EffZ = -0.0f; j.Beam(2).Io = -0.0; }},
        {"infinities",
         [](Job& j) {
             j.Beam(1).EffZ = Inf;
             j.Beam(2).LoadValue[0] = -Inf;
             j.Beam(3).Zo = -std::numeric_limits<double>::infinity();
         }},
        {"NaNs of every kind",
         [](Job& j) {
             j.Beam(1).Cf = std::numeric_limits<float>::quiet_NaN();
             j.Beam(1).Cb = FloatOfBits(0xFFC00000);  // what 0 × ∞ gives
             j.Beam(2).Span = FloatOfBits(0x7F800001);  // signalling, with a payload
             j.Beam(3).Ao = std::bit_cast<double>(uint64_t{0xFFF0000000000ABC});
             j.Factor(2).Fsys = std::numeric_limits<float>::quiet_NaN();
         }},
        {"load rows past LoadCount, as a deleted row leaves them",
         [](Job& j) {
             BeamRecord& b = j.Beam(2);
             b.LoadCount = 1;
             b.LoadType[1] = 4;
             b.LoadValue[1] = 1.5f;
             b.LoadLen[1] = {0, 2, 0, -0.0f};
             b.LoadType[5] = 1;
         }},
        {"reserved values of the factor blocks",
         [](Job& j) {
             j.Factor(1).Reserved[0] = 1;
             j.Factor(3).Reserved[37] = -0.0f;
         }},
        {"a deleted member: the slot past MemberCount keeps it",
         [](Job& j) {
             j.Beam(2) = j.Beam(3);
             j.Factor(2) = j.Factor(3);
             j.Info.MemberCount = 2;
         }},
        {"a factor block far past the members",
         [](Job& j) { j.Factor(50) = {1.1f, 1.0f, {}}; }},
        {"no members, stale slots",
         [](Job& j) { j.Info.MemberCount = 0; }},
        {"every slot and load row in use",
         [](Job& j) {
             fuzz::RandomJobs random(7);
             j.Info.MemberCount = MaxMembers;
             for (int n = 1; n <= MaxMembers; ++n) {
                 j.Beam(n) = random.Beam();
                 j.Beam(n).LoadCount = MaxLoadRows;
                 j.Factor(n) = {2.0f, 1.25f, {}};
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Job job = ThreeMembers();
        c.edit(job);
        const std::string bytes = FileOf(job);
        std::string problem;
        EXPECT_TRUE(DumpThenCreate(bytes, problem) == bytes) << problem;
        EXPECT_EQ(problem, "");
    }
}

TEST(JobJson, DumpCarriesTheUnusedPartsOnlyWhereTheyHoldSomething) {
    Job job = ThreeMembers();
    std::string problem;
    Json dumped;
    (void)DumpThenCreate(FileOf(job), problem, &dumped);
    for (const char* key : {"UnusedBeams", "UnusedFactors"}) EXPECT_FALSE(dumped.contains(key)) << key;
    ASSERT_EQ(problem, "");
    EXPECT_FALSE(dumped["Beams"][0].contains("UnusedLoads"));
    EXPECT_FALSE(dumped["Factors"][0].contains("Reserved"));

    // Member 2 deleted: member 3 moved down, its old slot still holds it.
    // Member 1 had three load rows and the last was deleted; one reserved
    // value is set.
    const BeamRecord third = job.Beam(3);
    job.Beam(2) = third;
    job.Factor(2) = job.Factor(3);
    job.Info.MemberCount = 2;
    BeamRecord& first = job.Beam(1);
    first.LoadType = {4, 1, 6};
    first.LoadValue = {0.5f, 1.0f, 2.0f};
    first.LoadLen = {};
    first.LoadHeight = {};
    first.LoadCount = 2;
    job.Factor(1).Reserved[1] = 5;
    const std::string bytes = FileOf(job);
    EXPECT_TRUE(DumpThenCreate(bytes, problem, &dumped) == bytes) << problem;
    ASSERT_EQ(dumped["UnusedBeams"].size(), 1u);
    EXPECT_EQ(dumped["UnusedBeams"][0]["Name"], third.Name);
    EXPECT_EQ(dumped["UnusedFactors"].size(), 1u);
    EXPECT_EQ(dumped["Beams"][0]["LoadType"], Json::array({4, 1}));
    EXPECT_EQ(dumped["Beams"][0]["UnusedLoads"]["LoadType"], Json::array({6}));
    EXPECT_EQ(dumped["Beams"][0]["UnusedLoads"]["LoadValue"], Json::array({2.0}));
    EXPECT_EQ(dumped["Factors"][0]["Reserved"], Json::array({0.0, 5.0}));  // up to the last value not zero
}

// A value of any bits, with the special values a file can hold often enough
// to matter: infinities, NaNs of several kinds, negative zero, subnormals.
class AnyValues {
public:
    explicit AnyValues(uint32_t seed) : rng_(seed) {}

    template <typename T>
    void Wild(T& field) {
        if constexpr (std::is_integral_v<T>) {
            field = static_cast<T>(rng_());
        } else {
            using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
            constexpr Bits signBit = Bits{1} << (8 * sizeof(T) - 1);
            switch (rng_() % 6) {
            case 0: field = std::numeric_limits<T>::infinity(); break;
            case 1: field = std::bit_cast<T>(std::bit_cast<Bits>(std::numeric_limits<T>::quiet_NaN()) | Bits(rng_() & 0xFF)); break;
            case 2: field = std::bit_cast<T>(std::bit_cast<Bits>(std::numeric_limits<T>::quiet_NaN()) | signBit); break;
            case 3: field = -T(0); break;
            case 4: field = std::bit_cast<T>(Bits(rng_() & 0xFFFF)); break;  // subnormal
            default: field = std::bit_cast<T>(static_cast<Bits>((uint64_t{rng_()} << 32) | rng_())); break;
            }
            if (rng_() % 2) field = -field;
        }
    }

    // Gives a quarter of the fields of `rows` a wild value.
    void Shake(const layout::Table& rows) {
        for (const layout::Row& row : rows)
            if (rng_() % 4 == 0) std::visit([this](auto* p) { Wild(*p); }, row.value);
    }

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

private:
    std::mt19937 rng_;
};

// A job a file can hold: realistic members with a quarter of their fields
// wild, counts in their ranges, stale slots, stale load rows and reserved
// values; none that a read would repair (this version's header, every Fsys
// of a member at least 0.000001 or NaN).
Job AnySoundJob(fuzz::RandomJobs& random, AnyValues& any) {
    Job job = random.Make();
    any.Shake(layout::InfoBeforeTitle(job.Info));
    any.Shake(layout::InfoAfterTitle(job.Info));
    job.Info.MemberCount = static_cast<int16_t>(any.Int(0, MaxMembers));
    job.Info.ReportTitle = random.Text(60);
    for (int n = 1; n <= MaxMembers; ++n) {
        BeamRecord& b = job.Beam(n);
        const bool stale = n > job.Info.MemberCount;
        if (stale && any.Int(0, 2) == 0) continue;  // never used
        if (stale) b = random.Beam();
        b.Name = random.Text(30);
        any.Shake(layout::BeamAfterName(b));
        any.Shake(layout::BeamAfterSpeciesName(b));
        b.LoadCount = static_cast<int16_t>(any.Int(0, MaxLoadRows));
        any.Shake(layout::FactorBlock(job.Factor(n)));
        float& fsys = job.Factor(n).Fsys;
        if (!stale && fsys < 0.000001f) fsys = 1.0f;
    }
    return job;
}

TEST(JobJson, RandomSoundFilesComeBackByteForByte) {
    fuzz::RandomJobs random(0xD0C5);
    AnyValues any(0xD0C6);
    for (int round = 0; round < 250; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string bytes = FileOf(AnySoundJob(random, any));
        std::string problem;
        const std::string created = DumpThenCreate(bytes, problem);
        ASSERT_EQ(problem, "");
        ASSERT_TRUE(created == bytes) << "the file created from the dump differs";
    }
}

} // namespace
} // namespace rys
