// The job file reader on hostile bytes. Property: a file that reads (sound
// or damaged) writes back through WriteJob and reads again, sound, to the
// same records, and its bytes are what EncodeJob makes of the job read back.
// A file that does not read leaves the job as it was.
#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "app/job_file.h"
#include "base/version.h"
#include "fuzz/fuzz_support.h"

using namespace rys;
using namespace rys::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path in = ScratchFile("in.Rys");
    static const std::filesystem::path out = ScratchFile("out.Rys");
    PutFile(in, std::string_view(reinterpret_cast<const char*>(data), size));

    Job job;
    job.JobPath = PathToUtf8(in);
    job.Beam(1).Name = "untouched";
    job.JobDirty = 1;
    const JobFileResult first = ReadJob(job, "/data");
    if (!first.Replaced()) {
        if (first.status != JobFileStatus::Failed) Violated("rys", "a read that did not replace the job is not Failed");
        Job fresh;
        fresh.Beam(1).Name = "untouched";
        if (!SameJobRecords(job, fresh, true) || job.JobDirty != 1 || !job.DataDir.empty())
            Violated("rys", "a failed read changed the job");
        return 0;
    }
    if (first.status == JobFileStatus::Damaged && first.problem.empty())
        Violated("rys", "a damaged file without a problem text");
    if (job.Info.MemberCount < 0 || job.Info.MemberCount > MaxMembers) Violated("rys", "MemberCount out of range");
    for (const BeamRecord& b : job.Beams)
        if (b.LoadCount < 0 || b.LoadCount > MaxLoadRows) Violated("rys", "LoadCount out of range");

    Job expected = job;
    NormaliseTexts(expected.Info);
    for (BeamRecord& b : expected.Beams) NormaliseTexts(b);

    job.JobPath = PathToUtf8(out);
    const JobFileResult written = WriteJob(job, "/data");
    if (written.status != JobFileStatus::Ok) Violated("rys", "writing back failed: " + written.problem);

    Job again;
    again.JobPath = PathToUtf8(out);
    const JobFileResult second = ReadJob(again, "/data");
    if (second.status != JobFileStatus::Ok) Violated("rys", "the written file does not read sound: " + second.problem);
    std::string where;
    if (!SameJobRecords(expected, again, false, &where)) Violated("rys", "records differ after the round trip: " + where);
    if (again.Header.ProductTag != ProductTagText || again.Header.FileVersion != VersionText)
        Violated("rys", "the written header is not the program's");
    const ReadOutcome bytes = ReadWholeFile(out, MaxJobFileBytes);
    if (!bytes.ok() || bytes.bytes != EncodeJob(again)) Violated("rys", "the written bytes are not stable");
    return 0;
}
