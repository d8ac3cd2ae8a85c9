#include "batch.h"

#include <cstdio>
#include <filesystem>

#include "base/codepage.h"
#include "base/file_io.h"
#include "app/job_file.h"
#include "base/paths.h"

namespace rys::batch {

const std::string* ParsedArgs::Find(std::string_view name) const {
    const std::string* found = nullptr;
    for (const auto& [key, value] : options)
        if (key == name) found = &value;  // the last one given wins
    return found;
}

ParsedArgs ParseArgs(const std::vector<std::string>& args, std::span<const std::string_view> withValue) {
    ParsedArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() > 1 && a[0] == '-') {
            bool known = false;
            for (std::string_view name : withValue) known = known || a == name;
            if (!known) throw UsageError{"unknown option " + a};
            if (i + 1 >= args.size()) throw UsageError{"option " + a + " needs a value"};
            out.options.emplace_back(a, args[++i]);
        } else {
            out.positional.push_back(a);
        }
    }
    return out;
}

namespace {

// One line: control characters of a problem text become blanks.
std::string OneLine(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return s;
}

} // namespace

int Fail(std::string_view file, std::string_view problem) {
    std::fprintf(stderr, "quimrys-batch: %s: %s\n", OneLine(file).c_str(), OneLine(problem).c_str());
    return ExitFailed;
}

bool LoadJob(const std::string& path, Job& job) {
    if (!FileExists(path)) {
        Fail(path, std::filesystem::is_directory(PathFromUtf8(path)) ? "is a folder, not a job file" : "file not found");
        return false;
    }
    if (!IsJobFile(job, path)) {
        Fail(path, "not a QUIM-Rys job file");
        return false;
    }
    job.JobPath = path;
    const JobFileResult r = ReadJob(job, PathToUtf8(PathFromUtf8(path).parent_path()));
    if (r.status == JobFileStatus::Damaged) {
        Fail(path, "damaged job file: " + r.problem);
        return false;
    }
    if (r.status != JobFileStatus::Ok) {
        Fail(path, r.problem.empty() ? "cannot be read" : r.problem);
        return false;
    }
    return true;
}


} // namespace rys::batch
