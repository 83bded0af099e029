// DataFolderLock: one running game per data folder.
//
// DOES: hold the data folder for this process with an advisory lock on the folder itself (no
// file is added to it), so that a second game started on the same folder can tell and stop
// instead of numbering favourites over the first's; the kernel lets the lock go however the
// process ends, so a killed game never leaves its folder held.
// DOES NOT: stop a program that does not ask (the favourites are claimed file by file as well),
// or hold anything on a file system without locks (that is only logged).
#pragma once

#include <string>

namespace hotdog {

class DataFolderLock {
public:
    enum class Outcome {
        /// This process holds the folder.
        Held,
        /// Another running game holds it.
        InUse,
        /// The folder cannot be locked here (no locks on its file system, or no folder): the
        /// game goes on unguarded.
        Unavailable,
    };

    DataFolderLock() = default;
    ~DataFolderLock() { release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Takes the lock of folder (releasing one held before).
    Outcome take(const std::string& folder);
    /// Lets the folder go; nothing when none is held.
    void release();

private:
    int _fd = -1;
};

}  // namespace hotdog
