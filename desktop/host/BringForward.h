// BringForward: the running game's door for a second start on its data folder. A second start
// with a window, finding the folder held, asks the game that holds it to bring its window
// forward, so the child who clicked the menu entry again sees the game instead of nothing.
//
// DOES: on the holder's side, listen on a socket named after the data folder's identity (its
// device and inode, and the user: nothing is added to the folder) and answer every caller run by
// the same user that says what a second start says; on the caller's side, ask and wait a moment
// for the answer.
// DOES NOT: raise any window itself (the host does, through its window), or listen in a
// headless run (nothing to bring forward; a second start is refused as before).
#pragma once

#include <string>

namespace hotdog {

class BringForward {
public:
    BringForward() = default;
    ~BringForward() { close(); }
    BringForward(const BringForward&) = delete;
    BringForward& operator=(const BringForward&) = delete;

    /// Opens the door of folder (the holder of its lock); false (logged) when it cannot.
    bool listen(const std::string& folder);
    /// The listening socket, for the window's loop to wake on; -1 when closed.
    int descriptor() const { return _fd; }
    /// Answers every caller waiting; true when one of them, run by this user, asked for the
    /// window (anything else is hung up on).
    bool answerCalls();
    void close();

    /// Asks the game holding folder to bring its window forward; true once it said it would.
    static bool askHolder(const std::string& folder);

private:
    int _fd = -1;
};

}  // namespace hotdog
