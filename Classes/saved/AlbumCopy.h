// AlbumCopy: an album copy the child asked for, written a moment after the tap whatever screen
// is up by then.
//
// DOES: keep the picture read out at the tap and, after the delay, copy it into the album
// through the host and tell the child how it went with the host's alert, which shows over any
// screen. The wait runs on the frame loop's scheduler, not on the screen that asked, so going
// back or home meanwhile neither drops the copy nor its message.
// DOES NOT: draw or read the picture (the screen does), or name the album file (the bridge does).
#pragma once

namespace engine {
class Image;
}

class AlbumCopy {
public:
    /// Copies picture (kept until then; null: told as failed) into the album albumName after
    /// delaySeconds, then shows savedText or failedText.
    static void saveAfter(float delaySeconds, engine::Image* picture, const char* albumName, const char* savedText,
                          const char* failedText);
};
