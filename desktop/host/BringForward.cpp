#include "BringForward.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace hotdog {

namespace {

// What a second start says, and what the holder answers.
const char kAsk[] = "hotdog: come forward\n";
const char kAnswer[] = "hotdog: coming\n";
// How long the caller waits for the answer, and the game (whose frames wait meanwhile) for the
// caller's words, which come with the connection.
constexpr int kCallerWaitMilliseconds = 2000;
constexpr int kGameWaitMilliseconds = 250;

// The door's address: an abstract socket named after the folder's identity and the user, so
// any path to the same folder finds it and nothing is written into the folder.
bool addressOf(const std::string& folder, sockaddr_un& address, socklen_t& length) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return false;
    char name[96];
    const int n = std::snprintf(name, sizeof name, "hotdog-data-%llx-%llx-%u", static_cast<unsigned long long>(st.st_dev),
                                static_cast<unsigned long long>(st.st_ino), static_cast<unsigned>(::getuid()));
    if (n <= 0 || static_cast<std::size_t>(n) + 1 >= sizeof address.sun_path) return false;
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name, static_cast<std::size_t>(n));  // sun_path[0] = 0: abstract
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(n));
    return true;
}

// True when the other end of a connected socket runs as this user.
bool isSameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Reads exactly the words expected within the wait; false for anything else.
bool hears(int fd, const char* words, int milliseconds) {
    const std::size_t want = std::strlen(words);
    char got[64];
    std::size_t have = 0;
    while (have < want) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, milliseconds) <= 0) return false;
        const ssize_t n = ::recv(fd, got + have, want - have, 0);
        if (n <= 0) return false;
        have += static_cast<std::size_t>(n);
    }
    return std::memcmp(got, words, want) == 0;
}

bool says(int fd, const char* words) {
    const std::size_t n = std::strlen(words);
    return ::send(fd, words, n, MSG_NOSIGNAL) == static_cast<ssize_t>(n);
}

}  // namespace

bool BringForward::listen(const std::string& folder) {
    close();
    sockaddr_un address;
    socklen_t length = 0;
    if (!addressOf(folder, address, length)) return false;
    _fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (_fd < 0 || ::bind(_fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(_fd, 4) != 0) {
        engine::log("BringForward: a second start cannot reach this game: %s", std::strerror(errno));
        close();
        return false;
    }
    return true;
}

bool BringForward::answerCalls() {
    bool asked = false;
    for (;;) {
        const int caller = ::accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (caller < 0) break;
        // Another user's program may knock: it is hung up on unheard.
        if (isSameUser(caller) && hears(caller, kAsk, kGameWaitMilliseconds)) {
            asked = true;
            says(caller, kAnswer);
        }
        ::close(caller);
    }
    return asked;
}

void BringForward::close() {
    if (_fd < 0) return;
    ::close(_fd);
    _fd = -1;
}

bool BringForward::askHolder(const std::string& folder) {
    sockaddr_un address;
    socklen_t length = 0;
    if (!addressOf(folder, address, length)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                          isSameUser(fd) && says(fd, kAsk) && hears(fd, kAnswer, kCallerWaitMilliseconds);
    ::close(fd);
    return answered;
}

}  // namespace hotdog
