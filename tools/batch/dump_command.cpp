// quimrys-batch dump JOB.Rys: the job as the reader leaves it, as JSON.
#include <cstdio>
#include <string_view>

#include "app/load_case_file.h"
#include "batch.h"
#include "job_json.h"
#include "model/load_combinations.h"

namespace rys::batch {

namespace {

int RunDump(const std::vector<std::string>& args) {
    // No option names are passed, so an argument such as "--format" is a usage error here.
    const ParsedArgs parsed = ParseArgs(args, {});
    if (parsed.positional.size() != 1) throw UsageError{"dump takes one job file"};
    const std::string& path = parsed.positional[0];
    Job job;
    if (!LoadJob(path, job)) return ExitFailed;
    Json json = JobToJson(job);
    // EncodeLoadCases gives text; parsing it nests the load cases as JSON values instead of one
    // quoted string. RunCreate takes this key off again before it reads the job.
    if (HasLoadCases(job)) json["LoadCases"] = Json::parse(EncodeLoadCases(job));
    // Bytes that are not valid UTF-8 are replaced, where the default handler would throw and print
    // nothing of the job.
    const std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? ExitOk : Fail("stdout", "cannot write the output");
}

} // namespace

extern const Command DumpCommand;
const Command DumpCommand{"dump", "  quimrys-batch dump JOB.Rys\n"
                                  "      print the job as JSON (FileHeader, JobInfo, Beams, Factors; LoadCases,\n"
                                  "      the side file's load cases, when the job has any)\n",
                          RunDump};

} // namespace rys::batch
