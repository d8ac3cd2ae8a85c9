// Shared parts of the quimrys-batch subcommands: the command table entry,
// argument handling, messages and reading a job file.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/job.h"

namespace rys::batch {

// Exit codes of the program.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;  // a file is missing, damaged, not a job file, or invalid
inline constexpr int ExitUsage = 2;   // wrong arguments

// Thrown by a subcommand's argument parsing; main prints the usage.
struct UsageError {
    std::string message;
};

// One subcommand: its name, the usage lines it adds to the help, and the
// routine that runs it with the arguments after the subcommand's name.
struct Command {
    const char* name;
    const char* usage;
    int (*run)(const std::vector<std::string>& args);
};

// Splits arguments into positional ones, "--name value" / "-o value"
// options and "--name" switches. Options named in `withValue` take the next
// argument, those named in `switches` none; any other argument starting with
// "-" is a usage error.
struct ParsedArgs {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;  // in the order given
    std::vector<std::string> switches;
    const std::string* Find(std::string_view name) const;
    bool Has(std::string_view name) const;
};
ParsedArgs ParseArgs(const std::vector<std::string>& args, std::span<const std::string_view> withValue,
                     std::span<const std::string_view> switches = {});

// True for "--format json", false for "--format text" or none; any other
// format is a usage error.
bool FormatIsJson(const ParsedArgs& parsed);

// Prints "quimrys-batch: FILE: PROBLEM" as one line on stderr and returns ExitFailed.
int Fail(std::string_view file, std::string_view problem);

// Reads the job file at `path` for a subcommand: the file must exist, carry
// the product tag and be read whole by ReadJob (its repairs applied). A
// damaged file (cut short, counts out of range) is refused. Returns false
// after printing the message.
[[nodiscard]] bool LoadJob(const std::string& path, Job& job);

// The default data the judgement takes its default deflection limits from:
// the file at `defaultsPath`, else (empty) the "QuimRys.Def" beside the
// program, else the built-in values. Returns false after printing the message.
[[nodiscard]] bool LoadDefaults(const std::string& defaultsPath, DefaultData& defaults);

// `text` padded with blanks to `columns` display columns (left aligned), or
// right aligned when `right`.
std::string Pad(const std::string& text, size_t columns, bool right = false);

// A name on one table line: control characters become blanks.
std::string OnOneLine(std::string text);

} // namespace rys::batch
