#include "LogFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace hotdog {

namespace {

fs::path runLog(const fs::path& folder, int runsAgo) {
    return folder / (runsAgo == 0 ? std::string(LogFile::kFileName)
                                  : std::string(LogFile::kFileName) + "." + std::to_string(runsAgo));
}

// The oldest kept log goes, every other moves one run back; a log that is not there is skipped.
void moveEarlierRunsBack(const fs::path& folder) {
    std::error_code ec;
    fs::remove(runLog(folder, LogFile::kRunsKept - 1), ec);
    for (int runsAgo = LogFile::kRunsKept - 2; runsAgo >= 0; --runsAgo)
        fs::rename(runLog(folder, runsAgo), runLog(folder, runsAgo + 1), ec);
}

}  // namespace

bool LogFile::open(const std::string& folder, std::string& error) {
    close();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the log folder " + folder + ": " + ec.message();
        return false;
    }
    moveEarlierRunsBack(folder);
    const fs::path path = runLog(folder, 0);
    // "e": not inherited by programs the game starts.
    _file = std::fopen(path.c_str(), "we");
    if (!_file) {
        error = "cannot write the log " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    _path = path.string();
    engine::setLogFile(_file);
    return true;
}

void LogFile::close() {
    if (!_file) return;
    engine::setLogFile(nullptr);
    std::fclose(_file);
    _file = nullptr;
    _path.clear();
}

}  // namespace hotdog
