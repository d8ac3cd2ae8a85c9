// The start-up yardstick: the bare Qt program (an empty QMainWindow), the
// same window with one Japanese label (the floor of any window that shows
// Japanese text) and the program's start-up, run one after another in turns,
// pinned to one core, each from process start to its main window's first
// paint; then the medians, the spread and the ratios of the start-up time and
// of the resident set after the first paint.
//
//   startup_yardstick [--runs N] [--cpu C]
//
// The programs run on the Qt platform QT_QPA_PLATFORM names (offscreen when
// it is not set), with their settings in a scratch folder of their own, the
// program from a copy of its installation folder.
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "monotonic_clock.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    double startupMs = 0;  // process start to the first paint
    double rssMib = 0;     // after the first paint
};

// Starts `program` with `args`, reads its line and waits for its end; false
// when it did not tell its first paint.
bool RunOnce(const std::string& program, const std::vector<std::string>& args, Run& run) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const long long start = rys::bench::MonotonicNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string line;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long paint = 0;
    long rss = 0;
    const size_t at = line.find("first_paint_ns=");
    if (at == std::string::npos ||
        std::sscanf(line.c_str() + at, "first_paint_ns=%lld rss_kib=%ld", &paint, &rss) != 2)
        return false;
    run.startupMs = double(paint - start) / 1e6;
    run.rssMib = double(rss) / 1024.0;
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
    std::vector<double> startup, rss;
};

void Print(const char* name, const Figures& f) {
    const auto [s0, s1] = std::minmax_element(f.startup.begin(), f.startup.end());
    const auto [r0, r1] = std::minmax_element(f.rss.begin(), f.rss.end());
    std::printf("%-8s start-up %7.1f ms (%.1f-%.1f)   resident %6.1f MiB (%.1f-%.1f)\n", name, Median(f.startup), *s0,
                *s1, Median(f.rss), *r0, *r1);
}

// The folder of this program, where the two programs are built.
fs::path OwnFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

} // namespace

int main(int argc, char** argv) {
    int runs = 11;
    int cpu = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--cpu")) cpu = std::atoi(argv[i + 1]);
    }
    // One core for both, the one this program runs on unless told.
    if (cpu < 0) cpu = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) std::perror("sched_setaffinity");
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // Settings, caches and the installation folder in a scratch folder.
    const fs::path scratch = fs::temp_directory_path() / ("quimrys_startup_" + std::to_string(getpid()));
    const fs::path install = scratch / "install";
    fs::create_directories(install);
    for (const auto& entry : fs::directory_iterator(QUIMRYS_INSTALL_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".JPG" || ext == ".ICO" || ext == ".cur" || ext == ".HLP"))
            fs::copy_file(entry.path(), install / entry.path().filename());
    }
    setenv("HOME", scratch.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    const fs::path runtime = scratch / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    const fs::path folder = OwnFolder();
    struct Program {
        const char* name;
        std::string path;
        std::vector<std::string> args;
        Figures figures;
    };
    Program programs[] = {
        {"bare Qt", (folder / "startup_bare").string(), {}, {}},
        {"label", (folder / "startup_label").string(), {}, {}},
        {"program", (folder / "startup_program").string(), {install.string()}, {}},
    };
    constexpr int count = int(std::size(programs));
    // One run of each first, not counted: the files they read are then in
    // the page cache for every counted run.
    Run run;
    bool ok = true;
    for (const Program& p : programs) ok = ok && RunOnce(p.path, p.args, run);
    for (int i = 0; ok && i < runs; ++i) {
        // In turns, each round starting one program further on than the last.
        for (int k = 0; ok && k < count; ++k) {
            Program& p = programs[(i + k) % count];
            ok = RunOnce(p.path, p.args, run);
            p.figures.startup.push_back(run.startupMs);
            p.figures.rss.push_back(run.rssMib);
        }
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (!ok) {
        std::fprintf(stderr, "a program did not tell its first paint\n");
        return 1;
    }
    std::printf("%d runs each on core %d, platform %s; medians (min-max)\n", runs, cpu, std::getenv("QT_QPA_PLATFORM"));
    for (const Program& p : programs) Print(p.name, p.figures);
    const auto ratio = [](const Figures& a, const Figures& b) {
        std::printf("start-up %.2f x   resident %.2f x\n", Median(a.startup) / Median(b.startup),
                    Median(a.rss) / Median(b.rss));
    };
    const Figures& bare = programs[0].figures;
    const Figures& label = programs[1].figures;
    const Figures& ours = programs[2].figures;
    std::printf("ratio, program to bare Qt:   ");
    ratio(ours, bare);
    std::printf("ratio, label to bare Qt:     ");
    ratio(label, bare);
    std::printf("ratio, program to label:     ");
    ratio(ours, label);
    return 0;
}
