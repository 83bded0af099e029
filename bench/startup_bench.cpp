// Start-up of the hotdog program to its first drawn home frame, against the floor: a bare EGL
// context that clears one frame (bare_egl), both started as fresh processes, in turn (paired),
// at one frame size a run:
//
//   build-bench/bench/startup_bench [--size WxH] [--rounds N] [--program PATH]
//
// The program runs headless with the script "frames 1" (the first home frame drawn) then
// "quit", on the data folder of an earlier run (a returning player: the settings file exists)
// and, separately, on a fresh one (the very first start, which creates the settings file);
// both processes' wall time from spawn to exit is measured, so both include their ends. Also
// printed: the shared libraries each program links (ldd's count; the driver's own, which
// both load, are not in it).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs argv to its end with standard output and error thrown away; milliseconds, or -1.
double timedRun(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int librariesOf(const std::string& program) {
    const std::string command = "ldd '" + program + "' 2>/dev/null | wc -l";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    int n = -1;
    if (std::fscanf(p, "%d", &n) != 1) n = -1;
    pclose(p);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    std::string size = "1136x640", program = HOTDOG_PROGRAM;
    int rounds = 15;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--size") size = argv[i + 1];
        else if (arg == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (arg == "--program") program = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: %s [--size WxH] [--rounds N] [--program PATH]\n", argv[0]);
            return 2;
        }
    }
    char tmpl[] = "/tmp/hotdog-startup-bench-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    const std::string script = root + "/first-frame.txt";
    std::ofstream(script) << "frames 1\nquit\n";
    const std::vector<std::string> bare = {BARE_EGL, size};
    auto hotdog = [&](const std::string& data) {
        return std::vector<std::string>{program, "--headless", "--size", size, "--assets", HOTDOG_ASSET_DIR,
                                        "--data", data, "--pictures", root + "/pictures", "--script", script};
    };
    const std::string returning = root + "/returning";
    std::vector<double> game, fresh, floor;
    for (int i = 0; i < rounds + 1; ++i) {
        const double b = timedRun(bare), g = timedRun(hotdog(returning));
        const double f = timedRun(hotdog(root + "/fresh" + std::to_string(i)));
        if (b < 0 || g < 0 || f < 0) {
            std::fprintf(stderr, "startup_bench: a run failed (%s)\n", b < 0 ? "bare_egl" : "hotdog");
            return 1;
        }
        if (i == 0) continue;  // the first round warms the file cache and makes the returning folder
        floor.push_back(b);
        game.push_back(g);
        fresh.push_back(f);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    const double g = median(game), f = median(fresh), b = median(floor);
    std::printf("start-up to the first home frame at %s, medians of %d paired runs\n", size.c_str(), rounds);
    std::printf("  bare EGL             %7.1f ms  %3d shared libraries\n", b, librariesOf(BARE_EGL));
    std::printf("  hotdog               %7.1f ms  %3d shared libraries  %5.2fx\n", g, librariesOf(program), g / b);
    std::printf("  hotdog, first start  %7.1f ms                        %5.2fx\n", f, f / b);
    return 0;
}
