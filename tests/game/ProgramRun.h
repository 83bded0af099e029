// Running the built hotdog program as a child process from a test, with its own data folder
// and optional limits (a file-size limit stands for a full disk), and reading what it printed.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace program {

/// What one run of the program left.
struct Result {
    /// Exit status, or 128 + signal when a signal ended it, or -1 when it could not start.
    int status = -1;
    std::string out;
    std::string err;
    /// Number of lines of out or err that contain text.
    int count(const std::string& text, bool inErr = false) const {
        std::istringstream in(inErr ? err : out);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
};

/// Limits and extras for one run.
struct Limits {
    /// RLIMIT_FSIZE in bytes (0: none); writes beyond it fail with "file too large".
    long fileSizeBytes = 0;
    /// Extra arguments after the standard ones.
    std::vector<std::string> args;
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Runs `hotdog --headless --data DATA --pictures ... --assets ASSETS --script SCRIPT` with
/// the script text; work is a scratch folder of the test (the script and outputs go there).
inline Result run(const std::string& hotdog, const std::string& assets, const std::string& data,
                  const std::string& work, const std::string& script, const Limits& limits = Limits()) {
    const std::string scriptPath = work + "/script", outPath = work + "/out", errPath = work + "/err";
    std::ofstream(scriptPath) << script;
    std::vector<std::string> args = {hotdog,       "--headless", "--assets", assets,     "--data",
                                     data,         "--pictures", work + "/pictures", "--script", scriptPath};
    args.insert(args.end(), limits.args.begin(), limits.args.end());
    Result result;
    pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (limits.fileSizeBytes > 0) {
            rlimit limit{static_cast<rlim_t>(limits.fileSizeBytes), static_cast<rlim_t>(limits.fileSizeBytes)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
    result.out = readAll(outPath);
    result.err = readAll(errPath);
    return result;
}

}  // namespace program
