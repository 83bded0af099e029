// AlbumFile: where an album copy goes and how its name is claimed.
//
// DOES: make the album folder (with the process umask in effect); name an album copy
// "MILLISECONDS.jpg" from the wall clock, counting up to the next number when a name is taken.
// DOES NOT: encode or write pictures (the image writer puts the whole file in place under the
// first free name), or create the folder's parent.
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

/// The name of an album copy made at milliseconds whose first attempt-many names were taken:
/// (milliseconds + attempt) + ".jpg"; empty text once so many were taken that something else
/// is wrong.
std::string albumFileName(int64_t milliseconds, int attempt);

}  // namespace hotdog
