#include "engine/storage/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Folder settings outlive the shared instance: the game destroys FileUtils after deleting a
// favourite, and the next instance must still know where the files are.
struct FolderConfig {
    // Guards both strings; readers copy them out under the lock instead of keeping references.
    std::mutex mutex;
    std::string writablePath;  // empty: not set by the host
    std::string assetRoot;     // empty: relative to the working folder
};

FolderConfig& config() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static FolderConfig c;
    return c;
}

// Returns a reference to the pointer itself, so that getInstance can fill it and destroyInstance
// can reset it.
FileUtils*& sharedInstance() {
    static FileUtils* instance = nullptr;
    return instance;
}

std::string withSlash(std::string dir) {
    // An empty folder stays empty: a slash added to it would turn "relative to the working folder"
    // into the root of the file system.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// True when a relative path has a ".." component, which could reach outside its folder.
bool climbsOut(const std::string& path) {
    // Compares whole components: "a/../b" is caught at its second one, while "a..b" passes. The
    // loop also runs with start equal to the size, which covers an empty path and a trailing
    // slash, and ends once start goes past it.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts, while a folder does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool writeAll(int fd, const uint8_t* p, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked for, so the loop moves on by what was accepted and
        // repeats a call that a signal interrupted.
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Example: ".a.tmp-Ab12Cd" with marker ".tmp-" and six random characters has a tail of 11, so 13
// characters are the minimum: the dot, one character of the target's name and the tail.
bool endsWithMarker(const std::string& name, const char* marker, std::size_t randomLength, bool hexOnly) {
    std::size_t markerLength = std::strlen(marker);
    std::size_t tail = markerLength + randomLength;
    // A hidden name with something before the marker: "." + target name + marker + random part.
    if (name.size() < 2 + tail || name[0] != '.') return false;
    if (name.compare(name.size() - tail, markerLength, marker) != 0) return false;
    for (std::size_t i = name.size() - randomLength; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (hexOnly ? !std::isxdigit(c) : !std::isalnum(c)) return false;
    }
    return true;
}

}  // namespace

bool FileUtils::isTemporaryFileName(const std::string& name) {
    // The atomic writer's ".NAME.tmp-XXXXXX" (mkstemp), and ".NAME.tmpXXXXXXXX" (eight hex
    // digits) that the picture writer of earlier builds left.
    return endsWithMarker(name, ".tmp-", 6, false) || endsWithMarker(name, ".tmp", 8, true);
}

int FileUtils::removeStaleTemporaryFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;  // no folder yet: nothing was ever saved there
    std::string prefix = withSlash(folder);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (!isTemporaryFileName(name)) continue;
        std::string path = prefix + name;
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st;
        // A save under way holds its lock: only files whose writer is gone are stale.
        bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (stale && ::unlink(path.c_str()) == 0) {
            logDetail("FileUtils: removed %s, left by a save that did not finish (%lld bytes)", path.c_str(),
                static_cast<long long>(st.st_size));
            ++removed;
        } else if (stale) {
            log("FileUtils: cannot remove the leftover %s: %s", path.c_str(), std::strerror(errno));
        }
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

FileUtils* FileUtils::getInstance() {
    FileUtils*& instance = sharedInstance();
    if (!instance) instance = new FileUtils();
    return instance;
}

// Pointers from earlier getInstance calls become invalid, and the path cache goes too; the next
// getInstance starts with an empty one.
void FileUtils::destroyInstance() {
    FileUtils*& instance = sharedInstance();
    delete instance;
    instance = nullptr;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::string path;
    if (!dir.empty()) {
        std::error_code ec;
        // Made absolute now, so that a later change of the working folder does not move it.
        // Normalising is purely textual, so the folder need not exist yet; if no absolute path can
        // be formed, the given one is kept.
        auto absolute = std::filesystem::absolute(dir, ec);
        path = withSlash(ec ? dir : absolute.lexically_normal().string());
    }
    std::lock_guard<std::mutex> lock(config().mutex);
    config().writablePath = path;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    std::string root;
    if (!dir.empty()) {
        std::error_code ec;
        auto absolute = std::filesystem::absolute(dir, ec);
        root = withSlash(ec ? dir : absolute.lexically_normal().string());
    }
    {
        std::lock_guard<std::mutex> lock(config().mutex);
        config().assetRoot = root;
    }
    // Cached paths begin with the old root, so they must go. The settings lock is already released
    // here.
    if (FileUtils* instance = sharedInstance()) instance->purgeCachedEntries();
}

std::string FileUtils::getAssetRoot() {
    std::lock_guard<std::mutex> lock(config().mutex);
    return config().assetRoot;
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(config().mutex);
        path = config().writablePath;
    }
    if (path.empty()) {
        ENGINE_ASSERT(false, "FileUtils: no writable folder was set (the host sets it at start-up)");
        return path;
    }
    std::error_code ec;
    // Checked on each call, so a folder deleted while the game runs is made again. A failure is
    // only logged and the path still returned; the write that follows then reports its own error.
    if (!std::filesystem::is_directory(path, ec)) {
        std::filesystem::create_directories(path, ec);
        if (ec) log("FileUtils: cannot create the writable folder %s: %s", path.c_str(), ec.message().c_str());
    }
    return path;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    if (filename.empty()) return std::string();
    // Returned without a look at the disk, so for an absolute path a non-empty result does not
    // mean that the file exists.
    if (isAbsolute(filename)) return filename;
    if (climbsOut(filename)) {
        log("FileUtils: refusing asset path with \"..\": %s", filename.c_str());
        return std::string();
    }
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        auto it = _fullPathCache.find(filename);
        if (it != _fullPathCache.end()) return it->second;
    }
    std::string full = getAssetRoot() + filename;
    if (!isRegularFile(full)) return std::string();
    // Only hits are cached, so an asset that appears later is still found.
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _fullPathCache[filename] = full;
    return full;
}

bool FileUtils::isFileExist(const std::string& path) {
    if (path.empty()) return false;
    // An absolute path needs its own check, because fullPathForFilename would hand it back unseen.
    if (isAbsolute(path)) return isRegularFile(path);
    return !fullPathForFilename(path).empty();
}

// An empty result stands for both an empty file and a failed read; use the overload that returns
// bool to tell them apart.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) {
    std::vector<uint8_t> out;
    getDataFromFile(path, out);
    return out;
}

int FileUtils::openRegularFile(const std::string& path) {
    // Without O_NONBLOCK an open of a FIFO waits for a writer, for good.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        const int error = statted ? EINVAL : errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool FileUtils::getDataFromFile(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    std::string full = fullPathForFilename(path);
    if (full.empty()) {
        log("FileUtils: no such file: %s", path.c_str());
        return false;
    }
    const int fd = openRegularFile(full);
    FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!f) {
        log("FileUtils: cannot open %s: %s", full.c_str(), errno == EINVAL ? "not a regular file" : std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return false;
    }
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) {
        log("FileUtils: error reading %s", full.c_str());
        out.clear();
    }
    return ok;
}

// An empty result means the path was refused. For a relative path, getWritablePath also creates
// the folder when it is missing, even if the caller only wants to remove a file.
std::string FileUtils::writablePathFor(const std::string& path) const {
    if (isAbsolute(path)) return path;
    if (climbsOut(path)) {
        log("FileUtils: refusing path with \"..\" inside the writable folder: %s", path.c_str());
        return std::string();
    }
    return getWritablePath() + path;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    return writeFileAtomically(path, bytes.data(), bytes.size());
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
    if (path.empty() || path.back() == '/') {
        log("FileUtils: cannot write to \"%s\": not a file name", path.c_str());
        return false;
    }
    std::string target = writablePathFor(path);
    if (target.empty()) return false;
    // The helper returns 0 or an errno value, so the message does not depend on errno surviving
    // the clean-up.
    if (int error = writeAtomicallyAt(target, data, size)) {
        log("FileUtils: cannot write %s: %s", target.c_str(), std::strerror(error));
        return false;
    }
    std::lock_guard<std::mutex> lock(_cacheMutex);
    // Forgets what was found under this name, so that the next lookup asks the disk again.
    _fullPathCache.erase(path);
    return true;
}

namespace {

std::function<void(const std::string&)>& beforePlacingHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// EMLINK: the browser build's file system (Emscripten's) refuses every hard link so; a fresh
// temporary file elsewhere has one link, so there too it means links are not to be had.
bool linkUnsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == ENOSYS || error == EXDEV || error == EMLINK;
}

// A file with no name in folder (O_TMPFILE), or -1 where the file system has none (or there is
// no /proc to give it its name through).
int openUnnamedFile(const std::string& folder) {
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
    if (::access("/proc/self/fd", X_OK) != 0) return -1;
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
#else
    (void)folder;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives the unnamed file fd the name target, failing with EEXIST when anything has it.
int linkUnnamedFile(int fd, const std::string& target) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Gives the complete hidden file temp the name target without replacing anything; a file
// system without hard links gets a look before the rename (one game per folder makes that safe).
int linkNamedFile(const std::string& temp, const std::string& target) {
    if (::link(temp.c_str(), target.c_str()) == 0) return 0;
    if (!linkUnsupported(errno)) return errno;
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0) return EEXIST;
    return ::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
}

void syncFolder(const std::string& dir) {
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace

void FileUtils::setBeforePlacingHook(std::function<void(const std::string& path)> hook) {
    beforePlacingHook() = std::move(hook);
}

int FileUtils::writeNewFileIn(const std::string& folder, const std::function<std::string(int attempt)>& nameFor,
                              const void* data, std::size_t size, std::string& placed) {
    placed.clear();
    const std::string dir = withSlash(folder);
    const std::string first = nameFor(0);
    if (first.empty()) return EEXIST;
    // Unnamed where the file system allows it: a kill before the link leaves nothing behind.
    std::string temp;
    int fd = openUnnamedFile(dir);
    if (fd < 0) {
        std::string pattern = dir + "." + first + ".tmp-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return errno;
        temp = name.data();
        // Held until the file is placed, so that a start-up clean-up leaves the save alone.
        ::flock(fd, LOCK_EX);
    }
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    int error = ok ? 0 : (errno != 0 ? errno : EIO);
    for (int attempt = 0; ok; ++attempt) {
        const std::string name = attempt == 0 ? first : nameFor(attempt);
        if (name.empty()) {
            error = EEXIST;
            break;
        }
        const std::string target = dir + name;
        if (beforePlacingHook()) beforePlacingHook()(target);
        error = temp.empty() ? linkUnnamedFile(fd, target) : linkNamedFile(temp, target);
        if (error == 0) {
            placed = target;
            break;
        }
        if (error != EEXIST) break;
    }
    ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());  // after a link the placed name keeps the file
    if (error == 0) syncFolder(dir);
    return error;
}

int FileUtils::writeAtomicallyAt(const std::string& target, const void* data, std::size_t size) {
    const size_t slash = target.rfind('/');
    // The slash stays with the folder: "/w/save.dat" splits into "/w/" and "save.dat", and the
    // template becomes "/w/.save.dat.tmp-XXXXXX".
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary file sits in the target's folder so that rename() cannot cross file systems;
    // the leading dot keeps it out of directory listings of the game.
    std::string temp = dir + "." + base + ".tmp-XXXXXX";
    // mkostemp writes the chosen name over the X characters, so it needs a writable buffer that
    // ends in a null byte.
    std::vector<char> tempName(temp.begin(), temp.end());
    tempName.push_back('\0');
    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    // Held until the file is renamed or removed, so that a start-up clean-up running meanwhile
    // leaves a save under way alone (see removeStaleTemporaryFiles).
    ::flock(fd, LOCK_EX);
    // mkostemp creates the file readable by its owner only; the wider mode is set before the
    // rename, so the target never appears without it.
    bool ok = ::fchmod(fd, 0644) == 0;
    ok = ok && writeAll(fd, static_cast<const uint8_t*>(data), size);
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // Saved before close and unlink can overwrite it. After success the value means nothing, and a
    // later failing step replaces it.
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    // rename swaps the file in one step: a reader opens either the old contents or the new, and a
    // failure leaves the old file as it was.
    if (ok && ::rename(tempName.data(), target.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tempName.data());
        // EIO stands in when no errno was recorded, because 0 would tell the caller that the write
        // succeeded.
        return savedErrno != 0 ? savedErrno : EIO;
    }
    // The rename is only durable once the folder's entry is on disk.
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so failing to open or sync the folder does
    // not turn the result into an error.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

bool FileUtils::removeFile(const std::string& path) {
    if (path.empty()) return false;
    std::string target = writablePathFor(path);
    if (target.empty()) return false;
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        _fullPathCache.erase(path);
    }
    // A file that is already gone counts as removed, so calling this twice succeeds both times.
    if (::unlink(target.c_str()) == 0 || errno == ENOENT) return true;
    log("FileUtils: cannot remove %s: %s", target.c_str(), std::strerror(errno));
    return false;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _fullPathCache.clear();
}

}  // namespace engine
