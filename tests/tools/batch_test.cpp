// Runs the quimrys-batch program itself and checks its output, files and exit status.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <cstdlib>
#include <limits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/file_io.h"
#include "app/job_file.h"
#include "materials/default_data_file.h"
#include "model/rys_cal.h"

namespace rys {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Runs the batch program as a separate process and checks what comes back. BatchTest::Batch quotes
// a list of arguments into one shell line, RunShell runs it, and the exit status and the two
// captured streams return in a RunResult. The tests compare these, and the files written, with the
// example files, with JSON, or with values the program's own library calculates in the test
// process. A test works in a new folder, while captured output goes to a second folder beside it,
// so a listing of the first shows just what the test and the tool put there. SaveCalls serves the
// strace tests by reducing a system call log to the few steps of a save.
struct RunResult {
    // The same value RunShell gives for a command that did not exit normally, so a result that was
    // not filled in cannot pass for an exit status of 0, 1 or 2.
    int status = -1;
    std::string out;
    std::string err;
};

// One argument for the shell's command line (sh, or cmd.exe on Windows,
// where the arguments here hold no double quote).
std::string Quote(const std::string& s) {
#ifdef _WIN32
    return "\"" + s + "\"";
#else
    std::string q = "'";
    // Within single quotes sh has no escape, so a quote in the text closes the quoted part, adds
    // an escaped quote and opens a new part: a'b becomes 'a'\''b'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
#endif
}

// Runs a UTF-8 command line through the shell: the exit status, or -1 when
// the command did not exit normally.
int RunShell(const std::string& line) {
#ifdef _WIN32
    // cmd.exe /c drops the first and the last double quote of the line.
    // Under Wine on a loaded machine the shell itself now and then fails to
    // start (-1) or cannot start the program (9009, which the tool never
    // gives): nothing ran, so the line runs again, up to three times in all.
    const std::wstring wide = PathFromUtf8("\"" + line + "\"").wstring();
    int status = -1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The wide form takes the line as UTF-16, so Japanese file names do not depend on the code
        // page the test process runs under.
        status = _wsystem(wide.c_str());
        if (status != -1 && status != 9009) break;
        // Gives a loaded machine a moment before the next try. A failure that lasts through the
        // third try is returned as it is, so the caller's status check reports it.
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return status;
#else
    // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as
    // 256, and WEXITSTATUS takes the 1 out. The -1 of a shell that could not be started does not
    // count as a normal exit either, so it comes out as -1.
    const int raw = std::system(line.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
}

// Keeps the bytes and drops whatever else the result tells about the read. Where the presence of a
// file is itself the question, the tests ask fs::exists.
std::string Slurp(const fs::path& p) { return ReadWholeFile(p).bytes; }

// Binary mode keeps Windows from turning \n into \r\n, which would shift the bytes of a job file.
// Truncation matters because tests write one name again and again (bad.Rys, in.json) with contents
// of different lengths. The stream closes on return, before the tool opens the file.
void PutFile(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Base names in the examples folder. A name added here needs a .json and the .Rys that create
// makes of it; a .cases.json is compared where there is one. The round trip, calculation and
// section tests loop over the same list, so they take in the new example too.
const std::vector<std::string> ExampleNames = {"simple_uniform", "simple_load_types", "cantilever_load_types",
                                               "sections_and_options", "snow_roof"};

// GoogleTest makes a new object for each test, so the folders and the run counter are not shared
// between tests. Paths are handed about as UTF-8 strings, the form in which they go into the
// command line and are looked for in messages.
class BatchTest : public ::testing::Test {
protected:
    // The folder name joins the test's name, which tells whose it is, with a random number, which
    // keeps two runs of the test program at the same time out of each other's files.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               (std::string("quimrys_batch_") + info->name() + "_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        io_ = dir_;
        // Appends to the name without a separator, so the result is a sibling and not a subfolder:
        // /tmp/x gives /tmp/x_output. Inside dir_ the captured output would show up in the tests
        // that list the folder to find leftover files.
        io_ += "_output";
        fs::create_directories(io_);
    }
    void TearDown() override {
        // Under Wine a file the desktop process holds cannot go: it stays.
        std::error_code ignored;
        // With an error code argument remove_all reports a problem through it and not by an
        // exception, so a folder that cannot go does not turn a passed test into a failed one.
        fs::remove_all(dir_, ignored);
        fs::remove_all(io_, ignored);
    }

    // The tool's output goes to files of each run's own beside the test's
    // folder: under Wine the desktop process that a run of the tool starts
    // keeps the files it was started with open, and the shell could not open
    // them again for the next run.
    RunResult Batch(const std::vector<std::string>& args) {
        // The program's path is a macro set by the build. Batch({"dump", "a b.Rys"}) becomes
        // 'program' 'dump' 'a b.Rys' >'…/stdout1.txt' 2>'…/stderr1.txt' under sh, so an argument
        // with a space still arrives whole.
        std::string cmd = Quote(QUIMRYS_BATCH);
        for (const std::string& a : args) cmd += " " + Quote(a);
        const std::string run = std::to_string(++runs_);
        const fs::path out = io_ / ("stdout" + run + ".txt"), err = io_ / ("stderr" + run + ".txt");
        cmd += " >" + Quote(PathToUtf8(out)) + " 2>" + Quote(PathToUtf8(err));
        RunResult r;
        r.status = RunShell(cmd);
        // The files are read after the shell has returned, when the tool has finished writing. The
        // two streams stay apart because failures must leave stdout empty.
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }

    // A path in the test's own folder, as UTF-8. The conversion through PathFromUtf8 lets Japanese
    // names work on Windows, where a plain narrow string would be read in the system's code page.
    std::string P(const std::string& name) const { return PathToUtf8(dir_ / PathFromUtf8(name)); }
    // The examples serve as input and as expected results, and the tests share them. Whatever a
    // test writes belongs under P().
    static std::string Example(const std::string& name) { return std::string(QUIMRYS_EXAMPLES) + "/" + name; }

    // A failure: exit 1, nothing on stdout, one line on stderr that names the
    // file and says what is wrong.
    static void ExpectFailure(const RunResult& r, const std::string& file, const std::string& problem) {
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        // Must come before the line check: for an empty text find gives npos and size() - 1 wraps
        // round to the same value, so the comparison below would pass.
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // exactly one line
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
        // An empty `problem` is found in any text, so a caller that passes "" checks the status,
        // the single line and the file name alone.
        EXPECT_NE(r.err.find(problem), std::string::npos) << r.err;
    }

    // The JSON of a sound example with one change applied.
    Json ExampleJson(const std::string& name = "simple_uniform") {
        // Parses the file again on every call, so the caller can change the result without
        // touching another test's or another case's copy. A parse error throws, which GoogleTest
        // reports as a failure of the test.
        return Json::parse(Slurp(Example(name + ".json")));
    }

    // The working folder. Several tests list it and compare the listing exactly, so a helper file
    // put here must be removed again or counted in.
    fs::path dir_;
    fs::path io_;
    // Numbers the output files of one test's runs: stdout1.txt, stdout2.txt and so on. It is
    // raised before use and must not be set back within a test, or a run would get the names of an
    // earlier one.
    int runs_ = 0;
};

// --- the save seen from the system's side (strace) ---------------------------

#ifndef _WIN32
// The tool run under strace with `options`; false when strace cannot run here.
bool StraceWorks() { return RunShell("strace -o /dev/null true >/dev/null 2>&1") == 0; }

// The system calls of a save in the order made: "write T", "fsync T",
// "rename T J", "fsync D" (T the temporary file, J the job, D the folder).
std::vector<std::string> SaveCalls(const std::string& log, const std::string& folder) {
    std::vector<std::string> calls;
    // Holds just the descriptors of the temporary file and the folder. A write or flush on a
    // descriptor that is not in the map, such as one to stdout or to a side file, leaves no entry
    // in the result.
    std::map<std::string, std::string> open;  // descriptor -> what it is
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        // Searches from the end because the data shown in a write can itself hold " = ". Lines
        // without a result, such as the note that a process exited, are passed over.
        const size_t eq = line.rfind(" = ");
        if (eq == std::string::npos) continue;
        // Takes the word after the equals sign: "-1" from "= -1 ENOENT (No such file…)" and "3"
        // from "= 3". In the second case no blank follows, the count becomes very large, and
        // substr stops at the end of the line.
        const std::string result = line.substr(eq + 3, line.find(' ', eq + 3) - eq - 3);
        // The first text in double quotes at or after `from`, without its quotes. For openat and
        // the rename calls that is a path.
        const auto quoted = [&](size_t from) {
            const size_t a = line.find('"', from), b = line.find('"', a + 1);
            return line.substr(a + 1, b - a - 1);
        };
        // The descriptor as text, cut at the first comma or closing bracket: "5" from both
        // write(5, "…", 20) and close(5).
        const auto fdArg = [&](const char* call) {
            const size_t a = line.find(call) + std::strlen(call);
            return line.substr(a, line.find_first_of(",)", a) - a);
        };
        // An open that failed has -1 for its result and gave no descriptor to follow.
        if (line.find("openat(") != std::string::npos && result != "-1") {
            const std::string name = quoted(0);
            // The folder is recognised by its exact path and O_DIRECTORY, the temporary file by a
            // name in it that starts with a dot and by O_EXCL, which makes the open fail if the
            // name already exists. A temporary file made in another way would get no entry, and
            // the expected list would not match.
            if (name == folder && line.find("O_DIRECTORY") != std::string::npos) open[result] = "D";
            else if (name.starts_with(folder + "/.") && line.find("O_EXCL") != std::string::npos) open[result] = "T";
        } else if (line.find("write(") != std::string::npos && open.count(fdArg("write("))) {
            // A run of writes counts as one step, since how many calls the data is split into
            // depends on buffer sizes. A write after the flush still gets an entry of its own,
            // because the last step is then no longer "write T".
            if (calls.empty() || calls.back() != "write T") calls.push_back("write " + open[fdArg("write(")]);
        } else if (line.find("fsync(") != std::string::npos && open.count(fdArg("fsync("))) {
            // The text fsync( does not occur in fdatasync(, so a save that flushed by that call
            // would lack this step and fail the comparison.
            calls.push_back("fsync " + open[fdArg("fsync(")] + (result == "0" ? "" : " failed"));
        } else if (line.find("rename") != std::string::npos && result == "0") {
            // The second search starts just past the closing quote of the first name, so it finds
            // the target: in rename("/d/.a", "/d/job.Rys") it gives /d/job.Rys. This also works
            // for renameat, whose descriptor arguments carry no quotes.
            const std::string from = quoted(0), to = quoted(line.find(from) + from.size() + 1);
            // A name that is neither the temporary file nor job.Rys stays as its full path, so a
            // failed comparison shows what was renamed to where.
            calls.push_back(std::string("rename ") + (from.starts_with(folder + "/.") ? "T" : from) + " " +
                            (to == folder + "/job.Rys" ? "J" : to));
        } else if (line.find("close(") != std::string::npos) {
            // The system gives a freed descriptor number to the next file opened. Left in the map,
            // the number would make writes to that file count as writes to the temporary one.
            open.erase(fdArg("close("));
        }
    }
    return calls;
}
#endif

// The environment of a program run under strace: LeakSanitizer (in a
// sanitizer build) cannot work under a tracer and would abort the program.
constexpr const char* UnderTracer = "ASAN_OPTIONS=detect_leaks=0 ";

// The save writes the temporary file, flushes it, renames it over the job and
// then flushes the folder, so that the new name survives a power loss.
TEST_F(BatchTest, SaveFlushesTheFileThenRenamesThenFlushesTheFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "strace is Linux's";
#else
    if (!StraceWorks()) GTEST_SKIP() << "strace cannot run here";
    // Puts a job in place first, so that the traced run replaces an existing file and does not
    // merely create one.
    ASSERT_EQ(Batch({"create", Example("simple_uniform.json"), "-o", P("job.Rys")}).status, 0);
    const std::string log = P("strace.log");
    // LeakSanitizer cannot run under a tracer: a sanitizer build traces without it.
    const std::string line = std::string(UnderTracer) + "strace -f -o " + Quote(log) +
                             " -e trace=openat,write,fsync,fdatasync,rename,renameat,renameat2,close " +
                             Quote(QUIMRYS_BATCH) + " create " + Quote(Example("simple_load_types.json")) + " -o " +
                             Quote(P("job.Rys")) + " >/dev/null 2>&1";
    ASSERT_EQ(RunShell(line), 0);
    // The whole list is compared, so a rename ahead of the flush, a further write after it or a
    // missing flush of the folder fails here. A rename that reached the disk before the data could
    // leave an empty or partial job after a power loss.
    EXPECT_EQ(SaveCalls(Slurp(log), PathToUtf8(dir_)),
              (std::vector<std::string>{"write T", "fsync T", "rename T J", "fsync D"}));
    // The two runs used different examples, so this also shows that the second job replaced the
    // first.
    EXPECT_EQ(Slurp(P("job.Rys")), Slurp(Example("simple_load_types.Rys")));
#endif
}

// A flush that fails is told: the first (of the temporary file) leaves the
// previous job as it was and no temporary file; the second (of the folder)
// says the save is not known to be on the disk.
TEST_F(BatchTest, AFailedFlushIsToldAndTheOldFileStays) {
#ifdef _WIN32
    GTEST_SKIP() << "strace is Linux's";
#else
    if (!StraceWorks()) GTEST_SKIP() << "strace cannot run here";
    ASSERT_EQ(Batch({"create", Example("simple_uniform.json"), "-o", P("job.Rys")}).status, 0);
    const std::string previous = Slurp(P("job.Rys"));
    // strace makes the fsync call with the number `which` return EIO and lets the others through,
    // so the tool meets a disk error without a faulty disk. Stdout is discarded and r.out stays
    // empty: the stdout check of ExpectFailure says nothing about these runs.
    const auto failingFsync = [&](int which) {
        const std::string line = std::string(UnderTracer) + "strace -f -o /dev/null -e inject=fsync:error=EIO:when=" +
                                 std::to_string(which) +
                                 " " + Quote(QUIMRYS_BATCH) + " create " + Quote(Example("simple_load_types.json")) +
                                 " -o " + Quote(P("job.Rys")) + " >/dev/null 2>" + Quote(P("err.txt"));
        RunResult r;
        // strace ends with the exit status of the program it traced, so this is the tool's own
        // status.
        r.status = RunShell(line);
        r.err = Slurp(P("err.txt"));
        // The message file lies in the folder that is listed below, where just the job may remain.
        fs::remove(P("err.txt"));
        return r;
    };
    RunResult r = failingFsync(1);
    ExpectFailure(r, "job.Rys", "ファイルを書き込めませんでした（入出力エラーが起きました）");
    // With the first flush failed the rename must not happen: the job still has the bytes it had
    // before.
    EXPECT_EQ(Slurp(P("job.Rys")), previous);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(PathToUtf8(e.path().filename()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"job.Rys"}));

    // The count starts again with the new process. The temporary file's flush is the first and
    // succeeds; the folder's is the second and fails. By then the rename is done, so the old
    // contents are not expected here, just the message.
    r = failingFsync(2);
    ExpectFailure(r, "job.Rys", "ファイルを書き込めませんでした（入出力エラーが起きました）");
#endif
}

// --- examples and the dump/create round trip --------------------------------

TEST_F(BatchTest, ExamplesAreTheFilesTheirJsonCreates) {
    // Ties the example files to the writer: after a deliberate change to what create writes, the
    // .Rys and .cases.json files have to be made again from their JSON, or the byte comparisons
    // fail.
    for (const std::string& name : ExampleNames) {
        RunResult r = Batch({"create", Example(name + ".json"), "-o", P(name + ".Rys")});
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Slurp(P(name + ".Rys")), Slurp(Example(name + ".Rys"))) << name << " is out of date";
        // Present in both places or in neither: a side file that create writes for a job without
        // one in the examples is a failure too.
        EXPECT_EQ(fs::exists(P(name + ".cases.json")), fs::exists(Example(name + ".cases.json"))) << name;
        if (fs::exists(Example(name + ".cases.json"))) {
            EXPECT_EQ(Slurp(P(name + ".cases.json")), Slurp(Example(name + ".cases.json"))) << name << " is out of date";
        }
    }
}

TEST_F(BatchTest, DumpThenCreateReproducesTheFileByteForByte) {
    for (const std::string& name : ExampleNames) {
        RunResult dump = Batch({"dump", Example(name + ".Rys")});
        ASSERT_EQ(dump.status, 0) << name << ": " << dump.err;
        // What dump prints goes to create unchanged, so its output must be complete input, header
        // included, with no editing between.
        PutFile(P("dumped.json"), dump.out);
        RunResult create = Batch({"create", P("dumped.json"), "-o", P("again.Rys")});
        ASSERT_EQ(create.status, 0) << name << ": " << create.err;
        EXPECT_EQ(Slurp(P("again.Rys")), Slurp(Example(name + ".Rys"))) << name;

        // The dump holds what the JSON holds, plus the header written.
        Json dumped = Json::parse(dump.out);
        Json source = ExampleJson(name);
        EXPECT_EQ(dumped["FileHeader"]["FileVersion"], "206");
        EXPECT_EQ(dumped["FileHeader"]["ProductTag"], "QUIM-Rys");
        // Ordered JSON compares objects as sequences, so the order of the fields counts as well as
        // their values. Numbers compare by value: 1 equals 1.0.
        EXPECT_EQ(dumped["JobInfo"], source["JobInfo"]) << name;
        EXPECT_EQ(dumped["Beams"], source["Beams"]) << name;
        EXPECT_EQ(dumped["Factors"], source["Factors"]) << name;
    }
}

TEST_F(BatchTest, JobsOpenAndSaveUnderJapaneseFileAndFolderNames) {
    const fs::path folder = dir_ / PathFromUtf8("木造梁");
    fs::create_directory(folder);
    const std::string job = PathToUtf8(folder / PathFromUtf8("梁伏図.Rys"));
    RunResult create = Batch({"create", Example("simple_uniform.json"), "-o", job});
    ASSERT_EQ(create.status, 0) << create.err;
    EXPECT_EQ(Slurp(PathFromUtf8(job)), Slurp(Example("simple_uniform.Rys")));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(PathToUtf8(e.path().filename()));
    // The listing holds the job alone, so no temporary file stayed behind under the Japanese
    // folder name either.
    EXPECT_EQ(names, std::vector<std::string>{"梁伏図.Rys"});

    RunResult dump = Batch({"dump", job});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(Json::parse(dump.out)["Beams"], ExampleJson()["Beams"]);
    RunResult calc = Batch({"calc", job, "--format", "json"});
    ASSERT_EQ(calc.status, 0) << calc.err;
    // The same job under another path must give the same text, so the JSON may not depend on where
    // the file lies.
    EXPECT_EQ(calc.out, Batch({"calc", Example("simple_uniform.Rys"), "--format", "json"}).out);
    // A failure names the file as it was given.
    ExpectFailure(Batch({"dump", PathToUtf8(folder / PathFromUtf8("無い.Rys"))}), "無い.Rys", "file not found");
}

TEST_F(BatchTest, DumpThenCreateReproducesEverySoundFile) {
    // Values the input would refuse but the file holds and the reader
    // takes; member 2 deleted, so slot 4 still holds the old member 4; a
    // deleted load row and a reserved value left behind.
    Job job;
    job.JobPath = Example("simple_load_types.Rys");
    ASSERT_EQ(ReadJob(job, "").status, JobFileStatus::Ok);
    // The steps below need a member to delete and others after it to move up; the count is checked
    // before slots are used.
    ASSERT_GE(job.Info.MemberCount, 4);
    const int count = job.Info.MemberCount;
    const BeamRecord last = job.Beam(count);
    // Deletes member 2 by moving the later ones up, the factors along with the beams since both go
    // by the same number. With four members, 3 goes to 2 and 4 to 3; slot 4 is not cleared, and
    // the lowered count puts it outside the live members.
    for (int n = 2; n < count; ++n) {
        job.Beam(n) = job.Beam(n + 1);
        job.Factor(n) = job.Factor(n + 1);
    }
    job.Info.MemberCount = static_cast<int16_t>(count - 1);
    job.Info.UnitMode = 7;
    BeamRecord& b = job.Beam(1);
    b.ShortTerm = 2;
    b.SpeciesClass = 0;
    b.LoadType[0] = 7;
    // JSON numbers have no infinity and no NaN. Dump writes these two as the texts "Infinity" and
    // "NaN", and create must turn them back into the same bits.
    b.EffZ = std::numeric_limits<float>::infinity();
    b.Cb = std::numeric_limits<float>::quiet_NaN();
    b.Name = "二十文字を超える名前の部材、木造梁桁断面算定";
    // Rows count from 0, so the index LoadCount is the first row after the live ones. Its values
    // lie in the file though the count leaves them out, and a dump that skipped them could not
    // give the same bytes back.
    b.LoadType[b.LoadCount] = 4;  // a deleted row
    b.LoadValue[b.LoadCount] = 1.5f;
    job.Factor(1).Reserved[3] = 2.5f;
    // Must be set before WriteJob: until here the path is still that of the example that was read.
    job.JobPath = P("sound.Rys");
    ASSERT_EQ(WriteJob(job, "").status, JobFileStatus::Ok);

    RunResult dump = Batch({"dump", P("sound.Rys")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const Json dumped = Json::parse(dump.out);
    ASSERT_EQ(dumped["UnusedBeams"].size(), 1u);
    EXPECT_EQ(dumped["UnusedBeams"][0]["Name"], last.Name);
    EXPECT_EQ(dumped["Beams"][0]["EffZ"], "Infinity");
    EXPECT_EQ(dumped["Beams"][0]["Cb"], "NaN");
    PutFile(P("sound.json"), dump.out);
    RunResult create = Batch({"create", P("sound.json"), "-o", P("again.Rys")});
    ASSERT_EQ(create.status, 0) << create.err;
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not two binary
    // files.
    EXPECT_TRUE(Slurp(P("again.Rys")) == Slurp(P("sound.Rys"))) << "the created file differs";
}

TEST_F(BatchTest, DumpShowsTheJobAsTheReaderRepairsIt) {
    // An old file (version "2") with Fsys 0: the reader sets the duration
    // factors from ShortTerm and Fsys to 1.
    Job job;
    job.JobPath = Example("sections_and_options.Rys");
    ASSERT_EQ(ReadJob(job, "").status, JobFileStatus::Ok);
    job.Header.FileVersion = "2";
    job.Factor(1).Fsys = 0;
    job.Beam(1).LoadCount = 1;
    // Encodes the record in memory and writes the bytes directly, so the file carries the old
    // version text and the zero factor for the tool's reader to meet.
    PutFile(P("old.Rys"), EncodeJob(job));
    RunResult r = Batch({"dump", P("old.Rys")});
    ASSERT_EQ(r.status, 0) << r.err;
    Json j = Json::parse(r.out);
    // The repair changes the values and leaves the version as the file states it.
    EXPECT_EQ(j["FileHeader"]["FileVersion"], "2");
    EXPECT_EQ(j["Factors"][0]["Fsys"], 1.0);
    EXPECT_EQ(j["Factors"][0]["DurationFactor"], 1.0);
    EXPECT_EQ(j["Factors"][2]["DurationFactor"], 2.0);  // the short-term member
    ASSERT_EQ(j["Beams"].size(), 4u);
    // One live row gives one list of four lengths; unused rows do not appear among the live ones.
    EXPECT_EQ(j["Beams"][0]["LoadLen"].size(), 1u);
    EXPECT_EQ(j["Beams"][0]["LoadLen"][0].size(), 4u);
}

// --- calc ---------------------------------------------------------------------

TEST_F(BatchTest, CalcJsonReadsBackAsTheCalculatedValues) {
    for (const std::string& name : ExampleNames) {
        RunResult r = Batch({"calc", Example(name + ".Rys"), "--format", "json"});
        ASSERT_EQ(r.status, 0) << r.err;
        Json out = Json::parse(r.out);

        Job job;
        // The tool runs without --defaults here, so the expected values must start from the
        // built-in limits too.
        job.Defaults = BuiltInDefaults();
        job.JobPath = Example(name + ".Rys");
        ASSERT_EQ(ReadJob(job, "").status, JobFileStatus::Ok);
        // Done after the job is read and before the first calculation, as the setup for the
        // CalculateMember calls below.
        SetUnitFactors(job);
        EXPECT_EQ(out["job"]["MemberCount"], job.Info.MemberCount);
        EXPECT_EQ(out["job"]["UnitMode"], job.Info.UnitMode);
        EXPECT_EQ(out["job"]["ReportTitle"], job.Info.ReportTitle);
        ASSERT_EQ(out["members"].size(), static_cast<size_t>(job.Info.MemberCount));
        for (int n = 1; n <= job.Info.MemberCount; ++n) {
            // The job has one result record, which the next call overwrites. `c` refers to that
            // record, so the comparisons for a member must be finished before the loop goes on.
            CalculateMember(job, n);
            const CalcResultRecord& c = job.CalcResult;
            const Json& m = out["members"][n - 1];
            EXPECT_EQ(m["No"], n);
            EXPECT_EQ(m["Name"], job.Beam(n).Name);
            EXPECT_EQ(m["NoCalc"], job.Beam(n).NoCalc);
            const Json& cr = m["CalcResult"];
            const std::vector<std::string> keys = {"E", "Ee", "I", "Z", "Ze", "A", "Ae", "fb", "fs",
                                                   "M", "QL", "QR", "AlphaQL", "AlphaQR", "Delta",
                                                   "Sigma", "Tau", "SpanRatio"};
            // Stops the test on a different number of keys, since the loop below takes keys[k] for
            // every entry found.
            ASSERT_EQ(cr.size(), keys.size());
            size_t k = 0;
            for (auto it = cr.begin(); it != cr.end(); ++it, ++k) EXPECT_EQ(it.key(), keys[k]);  // in this order
            // Doubles read back exactly; Singles read back exactly as Singles.
            EXPECT_EQ(cr["E"].get<double>(), c.E);
            EXPECT_EQ(cr["Ee"].get<double>(), c.Ee);
            EXPECT_EQ(cr["I"].get<double>(), c.I);
            EXPECT_EQ(cr["Ze"].get<double>(), c.Ze);
            EXPECT_EQ(cr["Ae"].get<double>(), c.Ae);
            // The Single was widened to a double for the JSON, which loses nothing, so narrowing
            // it again must give the very same value. This is why no tolerance is used.
            EXPECT_EQ(static_cast<float>(cr["fb"].get<double>()), c.fb);
            EXPECT_EQ(static_cast<float>(cr["M"].get<double>()), c.M) << name << " " << n;
            EXPECT_EQ(static_cast<float>(cr["QR"].get<double>()), c.QR);
            EXPECT_EQ(static_cast<float>(cr["AlphaQL"].get<double>()), c.AlphaQL);
            EXPECT_EQ(static_cast<float>(cr["Delta"].get<double>()), c.Delta);
            EXPECT_EQ(static_cast<float>(cr["Tau"].get<double>()), c.Tau);
            EXPECT_EQ(static_cast<float>(cr["SpanRatio"].get<double>()), c.SpanRatio);
            // The flags are indexed from 0 while beams and members are numbered from 1.
            const auto& flags = job.Judgement[n - 1];
            EXPECT_EQ(m["Judgement"], Json(std::vector<int>(flags.begin(), flags.end())));
        }
    }
}

TEST_F(BatchTest, CalcWritesNonFiniteValuesAsNull) {
    // A member with no section: the stresses divide by zero.
    Json j = ExampleJson();
    j["Beams"][0]["Width"] = 0.0;
    PutFile(P("zero.json"), j.dump());
    ASSERT_EQ(Batch({"create", P("zero.json"), "-o", P("zero.Rys")}).status, 0);
    RunResult r = Batch({"calc", P("zero.Rys"), "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json cr = Json::parse(r.out)["members"][0]["CalcResult"];
    EXPECT_TRUE(cr["Sigma"].is_null()) << cr.dump();
    // One null of the two is enough, as the ratio may come out finite where the deflection does
    // not.
    EXPECT_TRUE(cr["Delta"].is_null() || cr["SpanRatio"].is_null()) << cr.dump();
    // The moment of a simple beam follows from load and span, not from the section, so it must
    // stay a number when the width is zero.
    EXPECT_TRUE(cr["M"].is_number());
}

TEST_F(BatchTest, CalcTextShowsEveryMemberInTheOutputUnit) {
    // Run without --format, so this also pins text as the default.
    RunResult si = Batch({"calc", Example("simple_uniform.Rys")});
    ASSERT_EQ(si.status, 0) << si.err;
    EXPECT_NE(si.out.find("2階床梁 G1"), std::string::npos);
    EXPECT_NE(si.out.find("2階床梁 G2"), std::string::npos);
    EXPECT_NE(si.out.find("kN･m"), std::string::npos);
    EXPECT_NE(si.out.find("7.536"), std::string::npos);  // qL²/8 = 2.5 × 1.82 × 3.64² / 8 kN·m
    EXPECT_NE(si.out.find("8.281"), std::string::npos);  // qL/2 kN

    RunResult conv = Batch({"calc", Example("simple_load_types.Rys"), "--format", "text"});
    ASSERT_EQ(conv.status, 0) << conv.err;
    EXPECT_NE(conv.out.find("t･m"), std::string::npos);
    EXPECT_NE(conv.out.find("0.728"), std::string::npos);  // P·L/4 = 0.8 × 3.64 / 4 t·m
    EXPECT_NE(conv.out.find("NG"), std::string::npos);

    // The NoCalc member is calculated and marked.
    RunResult skip = Batch({"calc", Example("sections_and_options.Rys")});
    ASSERT_EQ(skip.status, 0);
    EXPECT_NE(skip.out.find("4*"), std::string::npos);
    EXPECT_NE(skip.out.find("計算しない X1"), std::string::npos);
}

// A job of one simple beam 3.64 m long with a point load of 4 kN at L/4,
// its moment position at mid-span: 3PL/16 = 2.73 kN·m under the load, PL/8
// at the position.
Json OffCentrePointLoad(Json j) {
    // create refuses a job whose count differs from the lengths of Beams and Factors, so the three
    // are cut down together. LoadCount is left alone, so the example's first member must have one
    // load row, to match the one-entry lists below.
    j["JobInfo"]["MemberCount"] = 1;
    j["Beams"] = Json::array({j["Beams"][0]});
    j["Factors"] = Json::array({j["Factors"][0]});
    Json& b = j["Beams"][0];
    b["LoadType"] = {1};
    b["LoadValue"] = {4.0};
    b["LoadLen"] = {{0.91, 0.0, 0.0, 0.0}};
    b["LoadHeight"] = {0.0};
    return j;
}

TEST_F(BatchTest, CalcJsonAddsTheLargestValuesAlongTheSpan) {
    PutFile(P("p.json"), OffCentrePointLoad(ExampleJson()).dump());
    ASSERT_EQ(Batch({"create", P("p.json"), "-o", P("p.Rys")}).status, 0);
    RunResult r = Batch({"calc", P("p.Rys"), "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json m = Json::parse(r.out)["members"][0];
    // The JSON gives forces in t and moments in t·m, so the 4 kN are divided by 9.80665. The left
    // support carries 3P/4 and the right one P/4, which gives 3P/4 × L/4 = 3PL/16 under the load
    // and P/4 × L/2 = PL/8 at mid-span.
    const double P = 4.0 / 9.80665, L = 3.64;  // t, m
    EXPECT_NEAR(m["CalcResult"]["M"].get<double>(), P * L / 8, 1e-6);
    const Json& x = m["SpanMaxima"];
    EXPECT_NEAR(x["M"].get<double>(), 3 * P * L / 16, 1e-6);
    EXPECT_NEAR(x["MAt"].get<double>(), 0.91, 1e-6);
    EXPECT_NEAR(x["Q"].get<double>(), 0.75 * P, 1e-6);
    // The shear is the same from the left support up to the load, so many positions share the
    // maximum; the first one is expected.
    EXPECT_EQ(x["QAt"].get<double>(), 0.0);
    // With the load left of the middle, the largest deflection lies between the load and mid-span.
    // Its exact place is not pinned, just these bounds.
    EXPECT_GT(x["DeltaAt"].get<double>(), 0.91);
    EXPECT_LT(x["DeltaAt"].get<double>(), L / 2);
    EXPECT_GT(x["Delta"].get<double>(), m["CalcResult"]["Delta"].get<double>());
    // The member's own keys come first and as before.
    auto it = m.begin();
    for (const char* key : {"No", "Name", "NoCalc", "CalcResult", "Judgement", "SpanMaxima"})
        EXPECT_EQ((it++).key(), key);
}

// The CSV rows of `text` after its header, each as its numbers.
std::vector<std::vector<double>> CsvRows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    // Starts after the header line, whose column names are not numbers.
    size_t at = text.find('\n') + 1;
    while (at < text.size()) {
        // The last row must end in a newline as well: the step to the next row, end + 1, moves
        // forward only when one was found.
        const size_t end = text.find('\n', at);
        std::vector<double> row;
        std::string line = text.substr(at, end - at);
        // Runs while `from` is at most the length, so the last field is taken too. For "1,25" the
        // fields start at 0 and 2; the end of the line stands in for the missing comma, and `from`
        // becomes 5, past the length of 4. An empty field makes std::stod throw.
        for (size_t from = 0; from <= line.size();) {
            const size_t comma = std::min(line.find(',', from), line.size());
            row.push_back(std::stod(line.substr(from, comma - from)));
            from = comma + 1;
        }
        rows.push_back(row);
        at = end + 1;
    }
    return rows;
}

TEST_F(BatchTest, DiagramPrintsTheLinesWithTheLoadBreakPoints) {
    PutFile(P("p.json"), OffCentrePointLoad(ExampleJson()).dump());
    ASSERT_EQ(Batch({"create", P("p.json"), "-o", P("p.Rys")}).status, 0);
    RunResult r = Batch({"diagram", P("p.Rys"), "--points", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "No,x_m,M_kN_m,Q_kN,delta_cm");
    // 0, L/2 and L, and the load at L/4 twice: Q just left and just right of it.
    const std::vector<std::vector<double>> rows = CsvRows(r.out);
    ASSERT_EQ(rows.size(), 5u) << r.out;
    // The columns are x, M, Q and a mark for the deflection: 0 where it must be zero, -1 where it
    // must be above zero. Q is 0.75 × 4 = 3 left of the load and 3 - 4 = -1 right of it. M is 3 ×
    // 0.91 = 2.73 under the load and 2.73 - 0.91 = 1.82 at mid-span.
    const double expected[5][4] = {{0, 0, 3, 0}, {0.91, 2.73, 3, -1}, {0.91, 2.73, -1, -1}, {1.82, 1.82, -1, -1},
                                   {3.64, 0, -1, 0}};
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 5u);
        EXPECT_EQ(rows[i][0], 1);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(rows[i][k + 1], expected[i][k], 1e-5) << r.out;
        if (expected[i][3] == 0) EXPECT_EQ(rows[i][4], 0.0);
        else EXPECT_GT(rows[i][4], 0.0);
    }
    // The two rows at the load have the same position, so the deflection must be exactly equal
    // though the shear jumps.
    EXPECT_EQ(rows[1][4], rows[2][4]);

    RunResult one = Batch({"diagram", Example("simple_uniform.Rys"), "--member", "2", "--points", "11"});
    ASSERT_EQ(one.status, 0) << one.err;
    // A row starts with its member's number, so a line starting with "1," would mean that --member
    // let member 1 through.
    EXPECT_EQ(one.out.find("\n1,"), std::string::npos);
    EXPECT_NE(one.out.find("\n2,0,0,"), std::string::npos);
    ExpectFailure(Batch({"diagram", Example("simple_uniform.Rys"), "--member", "3"}), "simple_uniform.Rys",
                  "no member 3");
}

// --- errors and usage -----------------------------------------------------------

TEST_F(BatchTest, MissingAndForeignFilesAreRefused) {
    for (const char* cmd : {"calc", "dump"}) {
        ExpectFailure(Batch({cmd, P("missing.Rys")}), "missing.Rys", "file not found");
        // The text begins with the product tag, so the tag by itself must not be enough to pass as
        // a job file.
        PutFile(P("notes.txt"), "QUIM-Rys is not here\r\n");
        ExpectFailure(Batch({cmd, P("notes.txt")}), "notes.txt", "not a QUIM-Rys job file");
        ExpectFailure(Batch({cmd, PathToUtf8(dir_)}), PathToUtf8(dir_.filename()), "folder");
    }
    ExpectFailure(Batch({"create", P("missing.json"), "-o", P("x.Rys")}), "missing.json", "ファイルが見つかりません");
    EXPECT_FALSE(fs::exists(P("x.Rys")));
}

TEST_F(BatchTest, DamagedAndHostileJobFilesAreRefused) {
    const std::string sound = Slurp(Example("simple_load_types.Rys"));
    std::vector<std::pair<std::string, std::string>> files;
    // The list's type is written out because its entries mix int and size_t, which cannot be
    // deduced. The cuts run from just before the member count to one byte short of the full file.
    for (size_t n : std::initializer_list<size_t>{15, 16, 40, 1000, sound.size() - 8000, sound.size() - 1})
        files.emplace_back("cut at " + std::to_string(n), sound.substr(0, n));
    std::string huge = sound;
    huge[15] = '\x30';  // MemberCount 0x7530 = 30000
    huge[16] = '\x75';
    files.emplace_back("huge MemberCount", huge);
    // A fixed seed gives the same noise on each run, so a failure can be repeated. The first 15
    // bytes are kept, so the reader gets past the header and on to the noise.
    std::mt19937 rng(7);
    std::string noise = sound.substr(0, 15);
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>(rng());
    files.emplace_back("random bytes after the header", noise);
    for (const auto& [what, bytes] : files) {
        PutFile(P("bad.Rys"), bytes);
        for (const char* cmd : {"calc", "dump"}) {
            SCOPED_TRACE(what + " " + cmd);
            ExpectFailure(Batch({cmd, P("bad.Rys")}), "bad.Rys", "damaged job file");
        }
    }
}

TEST_F(BatchTest, InvalidJsonWritesNoFile) {
    struct Case {
        std::string what;
        std::string text;
        // A part of the message. It shows that the input was refused for the intended reason and
        // not for some side effect of the change.
        std::string problem;
    };
    // Starts from a new copy of the sound example, so the changes of the cases do not add up.
    auto with = [&](auto change) {
        Json j = ExampleJson();
        change(j);
        return j.dump(1);
    };
    const std::vector<Case> cases = {
        {"malformed", "{\"JobInfo\": {", "malformed JSON"},
        {"empty", "", "malformed JSON"},
        {"not an object", "[1, 2]", "one JSON object"},
        {"member count", with([](Json& j) { j["JobInfo"]["MemberCount"] = 3; }), "MemberCount 3 differs"},
        {"load count", with([](Json& j) { j["Beams"][0]["LoadCount"] = 2; }), "LoadType must hold 2 entries"},
        {"too many rows", with([](Json& j) { j["Beams"][0]["LoadCount"] = 21; }), "LoadCount is out of range 0..20"},
        {"no code page 932 form", with([](Json& j) { j["Beams"][0]["Name"] = "梁😀"; }), "code page 932"},
        {"look-alike in code page 932", with([](Json& j) { j["Beams"][0]["SpeciesName"] = "¥べいまつ"; }), "code page 932"},
        {"single overflow", with([](Json& j) { j["Beams"][0]["Span"] = 1e39; }), "Span is out of the range of a Single"},
        {"null number", with([](Json& j) { j["Beams"][0]["Span"] = nullptr; }), "Span must be a finite number"},
        {"text for number", with([](Json& j) { j["Beams"][0]["Span"] = "3.64"; }), "Span must be a number"},
        {"fraction for whole", with([](Json& j) { j["Beams"][0]["NoCalc"] = 0.5; }), "NoCalc must be a whole number"},
        {"int16 overflow", with([](Json& j) { j["JobInfo"]["StartPage"] = 40000; }), "StartPage is out of range"},
        {"int16 underflow", with([](Json& j) { j["Beams"][1]["LoadType"][0] = -32769; }), "LoadType[0] is out of range -32768..32767"},
        {"member count below 0", with([](Json& j) { j["JobInfo"]["MemberCount"] = -1; }), "MemberCount is out of range 0..50"},
        {"not a NaN by its bits", with([](Json& j) { j["Beams"][0]["Span"] = "NaN(0x7F800000)"; }), "Span must be a number"},
        {"text of no number", with([](Json& j) { j["Beams"][0]["Span"] = "inf"; }), "Span must be a number"},
        {"more load rows than room", with([](Json& j) {
             j["Beams"][0]["UnusedLoads"] = {{"LoadType", Json::array()}, {"LoadValue", Json::array()},
                                             {"LoadLen", Json::array()}, {"LoadHeight", Json::array()}};
             // The member has one live row of the 20 there is room for, so 19 unused rows fit and
             // 20 are one too many.
             for (int i = 0; i < 20; ++i) j["Beams"][0]["UnusedLoads"]["LoadType"].push_back(1);
         }), "UnusedLoads: LoadType holds 20 entries, at most 19 fit"},
        {"unused load lists of different lengths", with([](Json& j) {
             j["Beams"][0]["UnusedLoads"] = {{"LoadType", {1}}, {"LoadValue", Json::array()},
                                             {"LoadLen", {{0, 0, 0, 0}}}, {"LoadHeight", {0}}};
         }), "UnusedLoads: LoadValue must hold 1 entries"},
        {"reserved values past the block", with([](Json& j) { j["Factors"][0]["Reserved"] = std::vector<double>(39, 1.0); }),
         "Reserved holds 39 entries, at most 38 fit"},
        {"unused beams without their factors", with([](Json& j) { j["UnusedBeams"] = Json::array({j["Beams"][0]}); }),
         "UnusedFactors is missing"},
        {"unused factors without their beams", with([](Json& j) { j["UnusedFactors"] = Json::array({j["Factors"][0]}); }),
         "UnusedBeams is missing"},
        {"more slots than room", with([](Json& j) {
             // The example's two members take two of the 50 slots, so 48 are left for unused ones.
             // The first push_back turns the missing entry into a list.
             for (int i = 0; i < 49; ++i) {
                 j["UnusedBeams"].push_back(j["Beams"][0]);
                 j["UnusedFactors"].push_back(j["Factors"][0]);
             }
         }), "UnusedBeams holds 49 entries, at most 48 fit"},
        {"missing field", with([](Json& j) { j["Beams"][0].erase("Cf"); }), "Beams[0]: Cf is missing"},
        {"unknown field", with([](Json& j) { j["Beams"][0]["Spam"] = 1; }), "unknown field \"Spam\""},
        {"factors", with([](Json& j) { j["Factors"].erase(1); }), "Factors must hold 2 entries"},
        {"load length row", with([](Json& j) { j["Beams"][0]["LoadLen"][0] = Json::array({0, 1}); }), "LoadLen[0] must be a list of 4"},
        {"51 members", with([](Json& j) {
             for (int i = 0; i < 49; ++i) {
                 j["Beams"].push_back(j["Beams"][0]);
                 j["Factors"].push_back(j["Factors"][0]);
             }
             // Raised together with the lists, 2 + 49 = 51, so that the limit is what refuses the
             // job and not a count that differs from the lists.
             j["JobInfo"]["MemberCount"] = 51;
         }), "at most 50"},
    };
    // Stands for a job the user already has. Each case is sent to a new name and to this one: the
    // first must not appear and the second must keep its bytes.
    PutFile(P("keep.Rys"), "previous contents");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(P("in.json"), c.text);
        ExpectFailure(Batch({"create", P("in.json"), "-o", P("out.Rys")}), "in.json", c.problem);
        EXPECT_FALSE(fs::exists(P("out.Rys")));
        ExpectFailure(Batch({"create", P("in.json"), "-o", P("keep.Rys")}), "in.json", c.problem);
        EXPECT_EQ(Slurp(P("keep.Rys")), "previous contents");
    }
    // A folder that does not exist: the output file is named.
    ExpectFailure(Batch({"create", Example("simple_uniform.json"), "-o", P("no/such/out.Rys")}), "out.Rys",
                  "フォルダーにファイルを作れません");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 2u);  // keep.Rys, in.json: no temporary left behind
}

TEST_F(BatchTest, WrongUsageExitsWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"calc"},
        {"calc", "a.Rys", "b.Rys"},
        {"calc", Example("simple_uniform.Rys"), "--format", "xml"},
        {"calc", Example("simple_uniform.Rys"), "--format"},
        {"calc", Example("simple_uniform.Rys"), "--colour"},
        {"dump"},
        {"create", Example("simple_uniform.json")},
        {"create", Example("simple_uniform.json"), "-o"},
        {"size", Example("simple_uniform.Rys"), "--apply"},
        {"size", Example("simple_uniform.Rys"), "-o", "new.Rys"},
        {"size", Example("simple_uniform.Rys"), "--keep-width", "--format", "csv"},
        {"diagram"},
        {"diagram", Example("simple_uniform.Rys"), "--member", "0"},
        {"diagram", Example("simple_uniform.Rys"), "--member", "1x"},
        {"diagram", Example("simple_uniform.Rys"), "--points", "1"},
    };
    // Status 2 sets a wrong command line apart from a job that failed, which gives 1. Names such
    // as a.Rys do not exist here, so a 2 also shows that the arguments are judged before a file is
    // opened.
    for (const auto& args : cases) {
        RunResult r = Batch(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_EQ(r.out, "") << joined;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << joined;
        EXPECT_NE(r.err.find("quimrys-batch calc JOB.Rys"), std::string::npos) << joined;
    }
    RunResult help = Batch({"--help"});
    EXPECT_EQ(help.status, 0);
}

#ifndef QUIMRYS_BATCH_HAS_REPORT
TEST_F(BatchTest, ReportSaysThisBuildHasNoReport) {
    RunResult r = Batch({"report", Example("simple_uniform.Rys"), "-o", P("report.pdf")});
    // Status 1 and not 2: the command is known and its arguments are in order, but a build without
    // QUIMRYS_BATCH_HAS_REPORT cannot carry it out.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("report is not available in this build"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "report.pdf"));
}
#endif

TEST_F(BatchTest, CalcTakesDefaultLimitsFromADefaultDataFile) {
    // Limits far tighter than the built-in ones turn the deflection checks NG.
    DefaultData d = BuiltInDefaults();
    d.SimpleDeflLimitLong = 0.01f;
    d.SimpleSpanRatioLong = 100000;
    ASSERT_EQ(WriteDefaults(d, dir_ / "QuimRys.Def", 206), SaveStatus::Ok);
    RunResult r = Batch({"calc", Example("simple_uniform.Rys"), "--format", "json", "--defaults", P("QuimRys.Def")});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json m = Json::parse(r.out)["members"][1];
    // Entries 2 and 3 of the flags are the deflection checks, and 1 means NG. The second member is
    // used, and both limits were tightened so that both flags must turn.
    EXPECT_EQ(m["Judgement"][2], 1);
    EXPECT_EQ(m["Judgement"][3], 1);
    ExpectFailure(Batch({"calc", Example("simple_uniform.Rys"), "--defaults", P("none.Def")}), "none.Def", "");
}

// --- section selection -------------------------------------------------------

TEST_F(BatchTest, SizeProposesPassingSectionsAndApplyChangesOnlyThem) {
    for (const bool keepWidth : {false, true}) {
        for (const std::string& name : ExampleNames) {
            std::vector<std::string> args = {"size", Example(name + ".Rys"), "--format", "json"};
            if (keepWidth) args.push_back("--keep-width");
            RunResult r = Batch(args);
            ASSERT_EQ(r.status, 0) << r.err;
            const Json sized = Json::parse(r.out);
            // The same arguments with --apply added, so the sections written come from the same
            // choice as the JSON proposal just read.
            args.insert(args.end(), {"--apply", "-o", P("sized.Rys")});
            ASSERT_EQ(Batch(args).status, 0);
            EXPECT_EQ(Slurp(P("sized.Rys")).size(), Slurp(Example(name + ".Rys")).size());

            Json before = Json::parse(Batch({"dump", Example(name + ".Rys")}).out);
            Json after = Json::parse(Batch({"dump", P("sized.Rys")}).out);
            // Calculates the saved file in a separate run, so a proposal is tested by calc as well
            // as by the judgement that size itself reports.
            const Json calc = Json::parse(Batch({"calc", P("sized.Rys"), "--format", "json"}).out);
            ASSERT_EQ(sized["members"].size(), before["Beams"].size());
            for (size_t i = 0; i < before["Beams"].size(); ++i) {
                const Json& m = sized["members"][i];
                Json& was = before["Beams"][i];
                const Json& now = after["Beams"][i];
                // No proposal: the status must say so, and `before` stays as it was, so the last
                // comparison also proves that this member was left alone.
                if (m["Proposed"].is_null()) {
                    EXPECT_NE(m["Status"], "selected");
                } else {
                    EXPECT_EQ(m["Proposed"]["Judgement"], Json({0, 0, 0, 0, 0})) << name << " " << i;
                    EXPECT_EQ(calc["members"][i]["Judgement"], Json({0, 0, 0, 0, 0})) << name << " " << i;
                    EXPECT_EQ(now["Width"], m["Proposed"]["Width"]);
                    EXPECT_EQ(now["Depth"], m["Proposed"]["Depth"]);
                    if (keepWidth) {
                        EXPECT_EQ(now["Width"], was["Width"]) << name << " " << i;
                    }
                    // Carries the accepted width and depth over into the old dump. Whatever still
                    // differs afterwards is a change that size had no business making.
                    was["Width"] = now["Width"];
                    was["Depth"] = now["Depth"];
                }
            }
            // Compares the whole dumps, so the factors, the job data and the header are covered
            // along with the beams.
            EXPECT_EQ(after, before) << name << ": more than the sections changed";
        }
    }
}

TEST_F(BatchTest, SizeTextNamesTheProposalAndItsGoverningCheck) {
    RunResult r = Batch({"size", Example("simple_uniform.Rys")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("governing"), std::string::npos) << r.out;
    // The blanks are part of the match, so a change of the column widths in the text output has to
    // be made here too.
    EXPECT_NE(r.out.find("105x240     NG"), std::string::npos) << r.out;  // G1 as it is
    r = Batch({"size", Example("sections_and_options.Rys"), "--keep-width"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("typed-in section"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("φ"), std::string::npos) << r.out;  // the round log's diameter
}

// --- load cases ----------------------------------------------------------------

TEST_F(BatchTest, CalcGivesEveryLoadCombinationOfAMemberWithSnowRows) {
    RunResult r = Batch({"calc", Example("snow_roof.Rys"), "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Json out = Json::parse(r.out);
    const Json& roof = out["members"][0];
    // Ends the test if the key is missing, since the [] of a const JSON object must not be used
    // with a key that is not there.
    ASSERT_TRUE(roof.contains("Combinations"));
    EXPECT_FALSE(out["members"][1].contains("Combinations"));  // no snow rows: as the job file alone says
    // The first combination leaves the snow out, the second takes 0.7 of it and the third all of
    // it. The load G + P is 1.3 × 0.91 = 1.183 kN/m, so the first moment is 1.183 × 3.64² / 8 ≈
    // 1.959 kN·m, or about 0.1998 t·m.
    const Json& list = roof["Combinations"]["List"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["Name"], "長期 G+P");
    EXPECT_EQ(list[1]["Name"], "長期積雪 G+P+0.7S");
    EXPECT_EQ(list[2]["Name"], "短期積雪 G+P+S");
    // The governing combination is found for each check separately: full snow decides bending
    // here, while the long-term combination with less snow decides deflection.
    EXPECT_EQ(roof["Combinations"]["Governing"]["Bending"], "短期積雪 G+P+S");
    EXPECT_EQ(roof["Combinations"]["Governing"]["Deflection"], "長期積雪 G+P+0.7S");
    // G + P = 1.3 kN/m² over 0.91 m, 3.64 m: M = 1.183 × 3.64² / 8 kN·m (t·m in the JSON).
    EXPECT_NEAR(list[0]["CalcResult"]["M"].get<double>(), 1.183 * 3.64 * 3.64 / 8 / 9.80665, 1e-6);
    // The member's own line is the job file's, all rows at once.
    EXPECT_NEAR(roof["CalcResult"]["M"].get<double>(), list[2]["CalcResult"]["M"].get<double>(), 1e-6);

    const std::string text = Batch({"calc", Example("snow_roof.Rys")}).out;
    EXPECT_NE(text.find("governing: bending 短期積雪 G+P+S"), std::string::npos) << text;
}

TEST_F(BatchTest, ASideFileOfAnotherJobIsToldAndLeftOut) {
    fs::copy_file(Example("snow_roof.Rys"), P("job.Rys"));
    fs::copy_file(Example("simple_uniform.Rys"), P("other.Rys"));
    // The side file is found by the job's base name, so this copy is picked up for other.Rys
    // although it was made for the members of another job.
    fs::copy_file(Example("snow_roof.cases.json"), P("other.cases.json"));  // names differ
    RunResult r = Batch({"calc", P("other.Rys"), "--format", "json"});
    // Unusable load cases are a warning and not a failure: the status stays 0, the message goes to
    // stderr, and stdout still holds clean JSON.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("other.cases.json: load cases not used"), std::string::npos) << r.err;
    EXPECT_FALSE(Json::parse(r.out)["members"][0].contains("Combinations"));
    // The job file without its side file is a job without cases.
    r = Batch({"dump", P("job.Rys")});
    EXPECT_FALSE(Json::parse(r.out).contains("LoadCases"));
}

}  // namespace
}  // namespace rys
