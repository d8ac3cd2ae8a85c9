// quimrys-batch create JOB.json -o JOB.Rys: writes a job file from the JSON
// that dump prints. Nothing is written unless the whole JSON is a valid job.
#include <string_view>

#include "base/file_io.h"
#include "app/job_file.h"
#include "app/load_case_file.h"
#include "batch.h"
#include "job_json.h"

namespace rys::batch {

namespace {

// 16 · 2^20 = 16777216 bytes, the limit handed to ReadWholeFile for the input.
constexpr size_t MaxJsonBytes = 16u << 20;

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string ParseProblem(const std::string& what) {
    // The tag ends at the first "] "; adding 2 steps over the bracket and the blank. A message
    // that does not begin with "[" is returned whole.
    const size_t close = what.find("] ");
    return close != std::string::npos && !what.empty() && what[0] == '[' ? what.substr(close + 2) : what;
}

int RunCreate(const std::vector<std::string>& args) {
    static constexpr std::string_view withValue[] = {"-o", "--output"};
    const ParsedArgs parsed = ParseArgs(args, withValue);
    if (parsed.positional.size() != 1) throw UsageError{"create takes one JSON file"};
    const std::string* output = parsed.Find("-o");
    // "--output" wins over "-o" whichever comes first; among repeats of one spelling, Find takes
    // the last.
    if (const std::string* longForm = parsed.Find("--output")) output = longForm;
    if (!output || output->empty()) throw UsageError{"create needs -o JOB.Rys"};
    const std::string& input = parsed.positional[0];

    ReadOutcome file = ReadWholeFile(PathFromUtf8(input), MaxJsonBytes);
    if (!file.ok()) return Fail(input, Describe(file.status));
    Json json;
    try {
        json = Json::parse(file.bytes);
    } catch (const Json::parse_error& e) {
        return Fail(input, "malformed JSON: " + ParseProblem(e.what()));
    }
    // The load cases are the side file's, beside the job file written.
    Json cases;
    if (json.is_object() && json.contains("LoadCases")) {
        // Copied out and then erased because JobFromJson refuses fields it does not know, and
        // "LoadCases" is not among those it reads.
        cases = json["LoadCases"];
        json.erase("LoadCases");
    }
    Job job;
    const std::string problem = JobFromJson(json, job);
    if (!problem.empty()) return Fail(input, problem);
    // Null both when the key is absent and when it is written as null; either way the job gets no
    // load cases from the JSON.
    if (!cases.is_null()) {
        // The decoder takes text, hence the dump, and the job it works on must already be filled
        // by JobFromJson. A failure here returns before WriteJob, so no job file is written.
        const LoadCaseFileResult r = DecodeLoadCases(cases.dump(), job);
        if (r.status != LoadCaseFileStatus::Read) return Fail(input, "LoadCases: " + r.problem);
    }

    job.JobPath = *output;
    const JobFileResult r = WriteJob(job, PathToUtf8(PathFromUtf8(*output).parent_path()));
    if (r.status != JobFileStatus::Ok) return Fail(*output, r.problem.empty() ? "cannot be written" : r.problem);
    return ExitOk;
}

} // namespace

extern const Command CreateCommand;
const Command CreateCommand{"create", "  quimrys-batch create JOB.json -o JOB.Rys\n"
                                      "      write a job file from the JSON that dump prints (and its side\n"
                                      "      file of load cases when the JSON holds LoadCases)\n",
                            RunCreate};

} // namespace rys::batch
