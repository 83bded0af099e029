/*
 * Holds a folder through a non-blocking exclusive flock on a descriptor of the folder itself; the
 * lock lasts while _fd stays open.
 */
#include "DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace hotdog {

DataFolderLock::Outcome DataFolderLock::take(const std::string& folder) {
    // Without this, retaking the same folder would meet our own earlier lock and return InUse.
    release();
    _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_fd < 0) {
        // A folder that can be written but not read (mode 0333) cannot be opened to be locked.
        engine::log("DataFolderLock: cannot open %s to hold it (%s): a second game started on it is not stopped",
                    folder.c_str(), std::strerror(errno));
        return Outcome::Unavailable;
    }
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) return Outcome::Held;
    // Saved first, because the close() inside release() may change errno.
    const int error = errno;
    release();
    if (error == EWOULDBLOCK) return Outcome::InUse;
    engine::log("DataFolderLock: cannot hold %s: %s", folder.c_str(), std::strerror(error));
    return Outcome::Unavailable;
}

void DataFolderLock::release() {
    if (_fd < 0) return;
    ::close(_fd);
    // Keeps a later release(), such as the destructor's, from closing a reused descriptor number.
    _fd = -1;
}

}  // namespace hotdog
