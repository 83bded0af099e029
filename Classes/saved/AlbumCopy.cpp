/*
 * Puts a one-time job on the director's scheduler that hands an already read picture to the host
 * and then shows one of two messages; the job owns copies of all it needs, so the caller and its
 * strings may be gone by then.
 */
#include "Classes/saved/AlbumCopy.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "Classes/module/CFSystemFunction.h"

void AlbumCopy::saveAfter(float delaySeconds, engine::Image* picture, const char* albumName, const char* savedText,
                          const char* failedText) {
    // Each copy waits under a key of its own, so that a second tap does not replace the first.
    static unsigned long copies = 0;
    // The counter goes up before use, so the first two calls wait under "AlbumCopy 1" and
    // "AlbumCopy 2".
    const std::string key = "AlbumCopy " + std::to_string(++copies);
    engine::RefPtr<engine::Image> kept(picture);
    const std::string album = albumName, saved = savedText, failed = failedText;
    engine::Director::getInstance()->getScheduler()->schedule(
        [kept, album, saved, failed](float) {
            CFSystemFunction host;
            if (!kept) {
                engine::log("AlbumCopy: the picture could not be read, nothing copied to the album");
                host.popAlertDialog(failed);
                return;
            }
            // The result callback captures only the two texts and makes its own CFSystemFunction,
            // because the local host is destroyed when the job returns.
            host.saveToAlbum(
                kept.get(), [saved, failed](bool ok) { CFSystemFunction().popAlertDialog(ok ? saved : failed); }, album);
        },
        nullptr, delaySeconds, key, 0);
}
