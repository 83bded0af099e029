// FileStore: where the writable folder's files last, for the few callers that must know when a
// file is kept or whether it can be read now.
//
// DOES: tell a caller once every file written into the writable folder so far is kept for good
// (or that it could not be: a full or refused store), so that the child is told "kept" only
// then; bring files into reach before they are read, for a store that keeps files away from
// memory until asked (the browser's); let files go from memory once they are read. On the
// desktop a written file is on disk when its write returns and every file is always in reach,
// so each call answers at once.
// DOES NOT: write or read files (FileUtils and Image do), or decide what to keep.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class FileStore {
public:
    /// Calls done(kept) once every file written into (or removed from) the writable folder before
    /// this call is kept: true when it is, false when the store refused it (full, evicted,
    /// failing). At once on the desktop; later, from the browser's event loop, in the browser.
    static void whenKept(std::function<void(bool kept)> done);
    /// True while some whenKept or bringIntoReach is still to be answered (a script waits for
    /// them between commands, so that its output keeps the game's order).
    static bool isWaiting();
    /// Calls done once the files at these full paths can be read (a path the store does not hold
    /// counts as ready: its read fails as it would anyway). At once where every file is in reach.
    static void bringIntoReach(const std::vector<std::string>& fullPaths, std::function<void()> done);
    /// The files at these full paths may leave memory (they stay in the store, and are brought
    /// back by bringIntoReach); a file not yet kept stays. Nothing on the desktop.
    static void letGo(const std::vector<std::string>& fullPaths);
};

}  // namespace engine
