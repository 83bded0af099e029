// AlbumFile: where an album copy goes and how its name is claimed.
//
// DOES: make the album folder (with the process umask in effect); claim the file name
// "MILLISECONDS.jpg" from the wall clock, counting up to the next free number when the name is
// taken, by creating the file exclusively so that no other save can claim it too.
// DOES NOT: encode pictures, or create the folder's parent.
#pragma once

#include <cstdint>
#include <string>

namespace hotdog {

/// Milliseconds since 1970 by the wall clock (seconds × 1000 + microseconds / 1000).
int64_t albumClockMilliseconds();

/// Replaces the clock that names album copies; null restores the wall clock. For tests that
/// need two saves within one millisecond.
void setAlbumClock(int64_t (*clock)());

/// Creates folder with mode 0777 as narrowed by the process umask; an existing folder is fine.
/// False when the folder does not exist afterwards.
bool makeAlbumFolder(const std::string& folder);

/// Claims folder + "/" + N + ".jpg" for the first N ≥ milliseconds whose file does not exist,
/// creating it empty and exclusively. Returns the full path, or empty text when no name could
/// be claimed (folder missing or not writable).
std::string claimAlbumFile(const std::string& folder, int64_t milliseconds);

}  // namespace hotdog
