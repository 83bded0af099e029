// FileUtils: where the game's files are and how they are read and written.
//
// DOES: know the writable folder (captures, favourites, settings) and the asset folder; find
// assets by relative path with a cache of look-ups; read whole files; write files atomically
// (complete or absent, never partial); write new files under the first free name of a series,
// never in the place of anything; remove files; remove the temporary files that a save
// killed half-way left behind.
// DOES NOT: search several asset folders, watch files, or cache file contents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// File look-up and file I/O for the game. One shared instance; the folder settings live in a
/// process-wide configuration, so destroying and re-making the instance keeps them.
class FileUtils {
public:
    /// The shared instance, made on first use (and again after destroyInstance).
    static FileUtils* getInstance();
    /// Deletes the shared instance and its look-up cache; folder settings are kept.
    static void destroyInstance();

    /// Sets the writable folder (the host's data folder); made absolute, a '/' appended when
    /// missing. An empty dir unsets it.
    static void setWritablePath(const std::string& dir);
    /// Sets the folder that relative asset paths are looked up in (the --assets option);
    /// drops cached look-ups.
    static void setAssetRoot(const std::string& dir);
    /// The asset folder, ending in '/' (empty when none was set: then the working folder).
    static std::string getAssetRoot();

    /// The writable folder, ending in '/'; created (with its parents) when missing. Empty (an
    /// assertion) when the host set none.
    std::string getWritablePath() const;

    /// Full path of an asset: absolute paths are returned unchanged; a relative path is
    /// looked up in the asset folder and the hit is cached. Empty when no such file exists or
    /// the path climbs out of the asset folder with "..".
    std::string fullPathForFilename(const std::string& filename);
    /// True when a regular file is at path (relative paths are asset look-ups).
    bool isFileExist(const std::string& path);
    /// The whole content of a file (relative paths are asset look-ups); empty, with a log
    /// line, when it cannot be read.
    std::vector<uint8_t> getDataFromFile(const std::string& path);
    /// Like getDataFromFile, but tells a failure (false, logged) from an empty file.
    bool getDataFromFile(const std::string& path, std::vector<uint8_t>& out);

    /// Writes bytes to path so that the file is either the complete new content or the old one,
    /// even after a crash: temporary file in the same folder, fsync, rename, fsync of the
    /// folder. A relative path is taken inside the writable folder (".." refused). False
    /// (logged) on failure.
    bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);
    /// Same, from a byte vector.
    bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
    /// The engine's one atomic writer, behind writeFileAtomically and the image files: writes
    /// bytes to target, taken as it is (a relative path from the working folder), the same way.
    /// Returns 0 when the file is in place, else the errno of the step that failed; logs
    /// nothing, so that the caller says what could not be written.
    static int writeAtomicallyAt(const std::string& target, const void* data, std::size_t size);
    /// Writes bytes as a new entry of folder, complete or not at all, and never in the place of
    /// anything: under the first of the names nameFor(0), nameFor(1), … that no entry of the
    /// folder has, whatever its kind (file, folder, link), so that a name another process or
    /// another save took meanwhile is passed over. nameFor returns empty text to give up. The
    /// content is written and synced under no name at all (or a hidden temporary one where the
    /// file system has no unnamed files) and then linked to its name, so a kill at any moment
    /// leaves the whole file or nothing under that name. Returns 0 with placed set to the full
    /// path; EEXIST when nameFor gave up; else the errno of the step that failed. Logs nothing.
    static int writeNewFileIn(const std::string& folder, const std::function<std::string(int attempt)>& nameFor,
                              const void* data, std::size_t size, std::string& placed);
    /// Called with the full path just before writeNewFileIn puts a complete file in place, for
    /// tests that end the process at that moment; empty: none.
    static void setBeforePlacingHook(std::function<void(const std::string& path)> hook);
    /// Removes the file at path (a relative path is taken inside the writable folder, ".."
    /// refused) and any
    /// cached look-up of it. True when the file is gone afterwards (also when it never was).
    bool removeFile(const std::string& path);

    /// True for the name of a temporary file that the atomic writer makes beside its target (a
    /// hidden name ending in ".tmp-" and six letters or digits), or that earlier builds' picture
    /// writer made (".tmp" and eight hex digits).
    static bool isTemporaryFileName(const std::string& name);
    /// Removes (with a log line each) the temporary files in folder that no save is writing any
    /// more: what a kill during a save leaves behind. Other files are never touched; a missing
    /// folder is fine. Returns how many were removed.
    static int removeStaleTemporaryFiles(const std::string& folder);

    /// Opens the regular file at path for reading, never waiting on the open: a FIFO, a socket
    /// or a device (a slow network file system aside, whose read may still be slow) is passed
    /// over. The descriptor (close-on-exec), or -1 with errno set: EINVAL when path is there but
    /// is not a regular file.
    static int openRegularFile(const std::string& path);

    /// Drops every cached look-up, so that files added or removed since are seen.
    void purgeCachedEntries();

private:
    FileUtils() = default;
    std::string writablePathFor(const std::string& path) const;

    std::mutex _cacheMutex;
    std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace engine
