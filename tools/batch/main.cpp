// quimrys-batch: scripted checks and version control of QUIM-Rys job files.
//
//   quimrys-batch calc JOB.Rys [--format json|text] [--defaults FILE]
//   quimrys-batch dump JOB.Rys
//   quimrys-batch create JOB.json -o JOB.Rys
//
// Exit status 0 on success, 1 when a file is missing, damaged, not a job file
// or holds invalid values (one line on stderr names the file and the
// problem), 2 on wrong usage.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "batch.h"

namespace rys::batch {
extern const Command CalcCommand;
extern const Command DumpCommand;
extern const Command CreateCommand;
#ifdef QUIMRYS_BATCH_HAS_REPORT
extern const Command ReportCommand;
#endif
} // namespace rys::batch

namespace {

using rys::batch::Command;

// The subcommands, in the order of the help text.
const Command* const Commands[] = {
    &rys::batch::CalcCommand,
    &rys::batch::DumpCommand,
    &rys::batch::CreateCommand,
#ifdef QUIMRYS_BATCH_HAS_REPORT
    &rys::batch::ReportCommand,
#endif
};

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "quimrys-batch: %s\n", problem);
    std::fprintf(stderr, "usage:\n");
    for (const Command* c : Commands) std::fprintf(stderr, "%s", c->usage);
    return rys::batch::ExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty()) return Usage(nullptr);
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        Usage(nullptr);
        return rys::batch::ExitOk;
    }
    for (const Command* c : Commands) {
        if (args[0] != c->name) continue;
        args.erase(args.begin());
        try {
            return c->run(args);
        } catch (const rys::batch::UsageError& e) {
            return Usage(e.message.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quimrys-batch: %s\n", e.what());
            return rys::batch::ExitFailed;
        }
    }
    const std::string problem = "unknown command " + args[0];
    return Usage(problem.c_str());
}
