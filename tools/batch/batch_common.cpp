/*
 * Turns raw arguments and file paths into checked values for the subcommands, and hands problems
 * back by two routes. Wrong arguments throw UsageError, which abandons the subcommand at once. A
 * file that cannot be used is reported on stderr through Fail, and the loader then returns false
 * so that its caller can end with ExitFailed. The text helpers keep table columns aligned and each
 * record on one line.
 */
#include "batch.h"

#include <cstdio>
#include <filesystem>

#include "base/codepage.h"
#include "base/file_io.h"
#include "app/job_file.h"
#include "app/load_case_file.h"
#include "base/paths.h"
#include "base/text_lines.h"
#include "base/program_folder.h"
#include "materials/default_data_file.h"

namespace rys::batch {

// The result points into `options`, so it holds only while this ParsedArgs lives unchanged. Null
// means the option was not given; an option given with an empty value is found.
const std::string* ParsedArgs::Find(std::string_view name) const {
    const std::string* found = nullptr;
    for (const auto& [key, value] : options)
        if (key == name) found = &value;  // the last one given wins
    return found;
}

bool ParsedArgs::Has(std::string_view name) const {
    for (const std::string& s : switches)
        if (s == name) return true;
    return false;
}

ParsedArgs ParseArgs(const std::vector<std::string>& args, std::span<const std::string_view> withValue,
                     std::span<const std::string_view> switches) {
    ParsedArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is one character long and so counts as positional, while "-5" is looked up as
        // an option.
        if (a.size() > 1 && a[0] == '-') {
            bool isSwitch = false;
            for (std::string_view name : switches) isSwitch = isSwitch || a == name;
            if (isSwitch) {
                out.switches.push_back(a);
                continue;
            }
            bool known = false;
            for (std::string_view name : withValue) known = known || a == name;
            if (!known) throw UsageError{"unknown option " + a};
            if (i + 1 >= args.size()) throw UsageError{"option " + a + " needs a value"};
            // ++i consumes the value, so it is not itself examined as an option: "-o --format"
            // gives "-o" the value "--format".
            out.options.emplace_back(a, args[++i]);
        } else {
            out.positional.push_back(a);
        }
    }
    return out;
}

bool FormatIsJson(const ParsedArgs& parsed) {
    const std::string* f = parsed.Find("--format");
    if (f && *f != "json" && *f != "text") throw UsageError{"--format is json or text"};
    return f && *f == "json";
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
    // A bare name has no parent: "A.Rys" passes an empty folder, "jobs/A.Rys" passes "jobs".
    const JobFileResult r = ReadJob(job, PathToUtf8(PathFromUtf8(path).parent_path()));
    if (r.status == JobFileStatus::Damaged) {
        Fail(path, "damaged job file: " + r.problem);
        return false;
    }
    if (r.status != JobFileStatus::Ok) {
        Fail(path, r.problem.empty() ? "cannot be read" : r.problem);
        return false;
    }
    // Load cases that cannot be used do not fail the load: the warning goes to stderr and the
    // result is still true, so the exit code does not show it.
    if (r.loadCaseStatus == LoadCaseFileStatus::Mismatch || r.loadCaseStatus == LoadCaseFileStatus::Damaged ||
        r.loadCaseStatus == LoadCaseFileStatus::Unreadable) {
        const std::string side = PathToUtf8(LoadCaseFilePath(path));
        std::fprintf(stderr, "quimrys-batch: %s: load cases not used: %s\n", OneLine(side).c_str(),
                     OneLine(r.loadCaseProblem).c_str());
    }
    return true;
}


bool LoadDefaults(const std::string& defaultsPath, DefaultData& defaults) {
    const DefaultsResult r = LoadRunDefaults(defaults, PathFromUtf8(defaultsPath), ExecutableFolder());
    if (!r.ok()) {
        Fail(defaultsPath, r.problem.empty() ? "cannot read the default data file" : r.problem);
        return false;
    }
    return true;
}

std::string Pad(const std::string& text, size_t columns, bool right) {
    // Text already wide enough is returned whole, not cut, so a long name pushes the rest of its
    // row to the right.
    const size_t width = DisplayWidth(text);
    if (width >= columns) return text;
    const std::string fill(columns - width, ' ');
    return right ? fill + text : text + fill;
}

std::string OnOneLine(std::string text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xE3 would be negative, compare
    // below 0x20 and be blanked.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

} // namespace rys::batch
