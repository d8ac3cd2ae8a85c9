// quimrys-batch: scripted checks and version control of QUIM-Rys job files.
//
//   quimrys-batch calc JOB.Rys [--format json|text] [--defaults FILE]
//   quimrys-batch dump JOB.Rys
//   quimrys-batch create JOB.json -o JOB.Rys
//   quimrys-batch size JOB.Rys [--keep-width] [--format text|json] [--apply -o NEW.Rys]
//   quimrys-batch diagram JOB.Rys [--member N] [--points K]
//
// Exit status 0 on success, 1 when a file is missing, damaged, not a job file
// or holds invalid values (one line on stderr names the file and the
// problem), 2 on wrong usage.
#include <cstdio>
#include <cwchar>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include "batch.h"

namespace rys::batch {
extern const Command CalcCommand;
extern const Command DumpCommand;
extern const Command CreateCommand;
extern const Command SizeCommand;
extern const Command DiagramCommand;
#ifdef QUIMRYS_BATCH_HAS_REPORT
extern const Command ReportCommand;
#else
// A build without the Qt report library names the command and says so.
namespace {
int ReportNotBuilt(const std::vector<std::string>&) {
    std::fprintf(stderr, "quimrys-batch: report is not available in this build (it needs the Qt report library)\n");
    return ExitFailed;
}
} // namespace
const Command ReportCommand = {"report",
                               "  quimrys-batch report JOB.Rys -o OUT.pdf\n"
                               "      not available in this build (it needs the Qt report library)\n",
                               ReportNotBuilt};
#endif
} // namespace rys::batch

namespace {

using rys::batch::Command;

// The subcommands, in the order of the help text.
const Command* const Commands[] = {
    &rys::batch::CalcCommand,
    &rys::batch::DumpCommand,
    &rys::batch::CreateCommand,
    &rys::batch::SizeCommand,
    &rys::batch::DiagramCommand,
    &rys::batch::ReportCommand,
};

// The arguments after the program name, in UTF-8. Windows hands main() its
// arguments in the ANSI code page, which cannot hold every file name; they are
// taken from the wide-character command line instead.
std::vector<std::string> Arguments(int argc, char** argv) {
#ifdef _WIN32
    (void)argc, (void)argv;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wide && i < count; ++i) {
        const int wideLength = static_cast<int>(wcslen(wide[i]));
        std::string utf8(static_cast<size_t>(wideLength) * 3, '\0');
        const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], wideLength, utf8.data(), static_cast<int>(utf8.size()),
                                          nullptr, nullptr);
        utf8.resize(static_cast<size_t>(n > 0 ? n : 0));
        args.push_back(std::move(utf8));
    }
    LocalFree(wide);
    return args;
#else
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
}

// Output is UTF-8 with LF line ends on every system: on Windows, stdout and
// stderr are switched from text mode, which would write CR LF.
void UseBinaryOutput() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "quimrys-batch: %s\n", problem);
    std::fprintf(stderr, "usage:\n");
    for (const Command* c : Commands) std::fprintf(stderr, "%s", c->usage);
    return rys::batch::ExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    UseBinaryOutput();
    std::vector<std::string> args = Arguments(argc, argv);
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
