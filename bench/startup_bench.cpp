// Start-up of the hotdog program to its first drawn home frame, against the floor: a bare EGL
// context that clears one frame (bare_egl), both started as fresh processes, in turn (paired),
// at one frame size a run:
//
//   build-bench/bench/startup_bench [--size WxH] [--rounds N] [--program PATH]
//
// The program runs headless with the script "frames 1" (the first home frame drawn: a headless
// frame is finished when it is presented), "settings" (a line on standard output that says so)
// and "quit", on the data folder of an earlier run (a returning player: the settings file
// exists) and, separately, on a fresh one (the very first start, which creates the settings
// file). bare_egl prints its line once its clear is finished. Start-up is the time from spawn
// to that line; spawn to exit, which adds each program's end, is printed beside it. Also
// printed: the shared libraries each program links (ldd's count; the driver's own, which both
// load, are not in it).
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

struct Timing {
    double firstFrame = -1;  // ms from spawn to the line that says the first frame is drawn
    double exit = -1;        // ms from spawn to the end of the process
};

// Runs argv to its end with standard error thrown away, reading its standard output for the
// first line that starts with marker. Both times are -1 when the run fails or never says it.
Timing timedRun(const std::vector<std::string>& args, const std::string& marker) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    auto since = [start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return {};
    }
    Timing t;
    std::string line;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < n && t.firstFrame < 0; ++i) {
            if (buffer[i] != '\n') {
                line += buffer[i];
                continue;
            }
            if (line.rfind(marker, 0) == 0) t.firstFrame = since();
            line.clear();
        }
    }
    close(out[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    t.exit = since();
    if (t.firstFrame < 0) t.exit = -1;
    return t;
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
    std::ofstream(script) << "frames 1\nsettings\nquit\n";
    const std::vector<std::string> bare = {BARE_EGL, size};
    auto hotdog = [&](const std::string& data) {
        return std::vector<std::string>{program, "--headless", "--size", size, "--assets", HOTDOG_ASSET_DIR,
                                        "--data", data, "--pictures", root + "/pictures", "--script", script};
    };
    const std::string returning = root + "/returning";
    struct Series {
        std::vector<double> firstFrame, exit;
        void add(const Timing& t) {
            firstFrame.push_back(t.firstFrame);
            exit.push_back(t.exit);
        }
    } game, fresh, floor;
    for (int i = 0; i < rounds + 1; ++i) {
        const Timing b = timedRun(bare, "cleared"), g = timedRun(hotdog(returning), "@settings");
        const Timing f = timedRun(hotdog(root + "/fresh" + std::to_string(i)), "@settings");
        if (b.exit < 0 || g.exit < 0 || f.exit < 0) {
            std::fprintf(stderr, "startup_bench: a run failed (%s)\n", b.exit < 0 ? "bare_egl" : "hotdog");
            return 1;
        }
        if (i == 0) continue;  // the first round warms the file cache and makes the returning folder
        floor.add(b);
        game.add(g);
        fresh.add(f);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    const double b = median(floor.firstFrame), be = median(floor.exit);
    std::printf("start-up at %s, medians of %d paired runs: spawn to the first drawn frame (spawn to exit)\n",
                size.c_str(), rounds);
    std::printf("  bare EGL             %7.1f ms          (%6.1f ms)          %3d shared libraries\n", b, be,
                librariesOf(BARE_EGL));
    auto row = [&](const char* name, const Series& s) {
        const double g = median(s.firstFrame), e = median(s.exit);
        std::printf("  %-20s %7.1f ms  %5.2fx  (%6.1f ms  %5.2fx)", name, g, g / b, e, e / be);
    };
    row("hotdog", game);
    std::printf("  %3d shared libraries\n", librariesOf(program));
    row("hotdog, first start", fresh);
    std::printf("\n");
    return 0;
}
