// LogFile: the game's log kept on disk, one file a run, the last few runs kept.
//
// DOES: make its folder, move the earlier runs' logs one place back (hotdog.log becomes
// hotdog.log.1, ..., the oldest beyond kRunsKept is removed), open a fresh hotdog.log and hand
// it to the engine's log, which writes every line there, details and warnings alike; close it
// and take it back from the log when the run ends.
// DOES NOT: decide where the folder is (HostFolders does) or which lines reach the terminal (the
// program does).
#pragma once

#include <cstdio>
#include <string>

namespace hotdog {

class LogFile {
public:
    /// The runs whose logs are kept: this one and the ones before it.
    static constexpr int kRunsKept = 5;
    /// The current run's file in the folder; the earlier runs' add ".1", ".2", ...
    static constexpr const char* kFileName = "hotdog.log";

    LogFile() = default;
    ~LogFile() { close(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Opens a fresh log in folder (made when missing) and sends the log there; false with
    /// error set when the folder or the file cannot be made (the game goes on without one).
    bool open(const std::string& folder, std::string& error);
    /// Takes the file back from the log and closes it; nothing when none is open.
    void close();
    /// The open file's path; empty when none is open.
    const std::string& path() const { return _path; }

private:
    std::FILE* _file = nullptr;
    std::string _path;
};

}  // namespace hotdog
