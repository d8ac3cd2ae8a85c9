// The batch tool's JSON input (quimrys-batch create) on hostile text.
// Property: a JSON the conversion accepts gives a job whose JSON converts
// back to the same records, and whose job file (WriteJob) reads back sound to
// the same records, texts through code page 932 and the reader's Fsys repair
// applied. A refused JSON always carries a problem text.
#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "app/job_file.h"
#include "fuzz/fuzz_support.h"
#include "tools/batch/job_json.h"

using namespace rys;
using namespace rys::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path out = ScratchFile("out.Rys");
    const batch::Json json =
        batch::Json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, nullptr,
                           /*allow_exceptions=*/false);
    if (json.is_discarded()) return 0;

    Job job;
    if (!batch::JobFromJson(json, job).empty()) return 0;
    if (job.Info.MemberCount < 0 || job.Info.MemberCount > MaxMembers) Violated("json", "MemberCount out of range");

    Job back;
    const std::string problem = batch::JobFromJson(batch::JobToJson(job), back);
    if (!problem.empty()) Violated("json", "the job's own JSON is refused: " + problem);
    std::string where;
    if (!SameJobRecords(job, back, false, &where)) Violated("json", "records differ through JSON: " + where);

    Job expected = job;
    NormaliseTexts(expected.Info);
    for (BeamRecord& b : expected.Beams) NormaliseTexts(b);
    for (int i = 0; i < expected.Info.MemberCount; ++i)
        if (expected.Factors[i].Fsys < 0.000001f) expected.Factors[i].Fsys = 1.0f;

    job.JobPath = PathToUtf8(out);
    const JobFileResult written = WriteJob(job, "/data");
    if (written.status != JobFileStatus::Ok) Violated("json", "writing the job failed: " + written.problem);
    Job read;
    read.JobPath = PathToUtf8(out);
    const JobFileResult r = ReadJob(read, "/data");
    if (r.status != JobFileStatus::Ok) Violated("json", "the written job does not read sound: " + r.problem);
    if (!SameJobRecords(expected, read, false, &where)) Violated("json", "records differ through the job file: " + where);
    return 0;
}
