// ThumbnailLoader: the thumbnails of the gallery's cells, made as the cells come near the window.
//
// DOES: give a cell its thumbnail sprite at once (tagged for the adapter, scaled into the box a
// favourite of this screen's size gets, named PATH#thumbnail in the tree dump), showing the
// cached texture or, while its picture is decoded on a helper thread, nothing yet; put each
// finished picture on its sprites, once a frame (update); decode at once the picture of a
// sprite already inside the grid's window, so that no frame shows a visible cell without its
// thumbnail (the cells of the rows around the window are made ahead, and their pictures are
// normally there before they scroll in); let go of the thumbnails whose cells have gone: their
// decodes are dropped and their textures leave the cache, so only the cells near the window
// hold textures; show a favourite that cannot be read as an empty sprite, with a log line; ask
// its owner for updates only when the grid scrolls or cells come and while decodes are under
// way (wake), so that a gallery at rest leaves the screen still. A decode starts once its files
// are in reach (engine::FileStore: the browser's store reads them when asked) and lets them go
// when it is done; a picture in view is waited for a moment at most (a file that is slow to
// read shows an empty cell that fills when its decode ends).
// DOES NOT: choose which cells exist (the grid does) or list the favourites (the gallery does).
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/grid/KDGridViewScrollCallback.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DecodeQueue.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

/// Listens to its grid's scrolling (cells come and go as it scrolls).
class ThumbnailLoader : public KDGridViewScrollCallback {
public:
    /// The longest a frame waits for the decodes of the thumbnails in view, all together: long
    /// enough for any picture of ours on a loaded machine, short enough that a file that is
    /// slow to read costs a hitch, not the game.
    static constexpr std::chrono::milliseconds kLongestWaitInView{500};

    /// wake is called whenever a thumbnail is asked for: update must then run every frame until
    /// the loader is no longer busy.
    explicit ThumbnailLoader(std::function<void()> wake);
    /// Drops the thumbnails' textures from the cache.
    ~ThumbnailLoader() override;
    ThumbnailLoader(const ThumbnailLoader&) = delete;
    ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

    /// A new autoreleased thumbnail sprite of the favourite at favouritePath (a full path).
    engine::Sprite* spriteFor(const std::string& favouritePath);
    /// Puts the decoded pictures on their sprites, waits for the ones already in view, and
    /// lets go of the sprites whose cells have gone. The gallery calls it every frame.
    void update();
    /// The grid scrolled or was laid out: cells may have come or gone, so update runs.
    void gridViewDidScroll(float x, float y) override;
    void gridViewDidStop(float x, float y) override;
    /// True while some thumbnail is still being decoded.
    bool isBusy() const { return !_pending.empty(); }
    /// Number of favourites whose thumbnails are held (shown or on their way).
    std::size_t heldCount() const { return _sprites.size(); }

private:
    /// Shows texture on sprite, scaled into its box (an empty sprite when texture is null).
    static void show(engine::Sprite* sprite, engine::Texture2D* texture, const std::string& favouritePath);
    /// Finishes a decode: the texture on every sprite of its favourite, or an empty cell logged.
    void finish(engine::DecodeQueue::Result& result);
    /// True when some sprite of favouritePath lies inside its grid's window.
    bool isInView(const std::string& favouritePath) const;
    /// Lets go of the sprites nothing else holds, and of their favourites' thumbnails.
    void dropGoneSprites();
    /// Queues the decode of favouritePath's thumbnail (its files in reach by now).
    void post(const std::string& favouritePath);

    /// Lives as long as the loader: a file store answering later finds it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::function<void()> _wake;
    engine::DecodeQueue _queue;
    std::map<std::string, std::vector<engine::RefPtr<engine::Sprite>>> _sprites;  // by favourite
    std::set<std::string> _pending;  // favourites whose pictures are being decoded
    // The thumbnail file a decode made, by favourite: filled on the helper thread, written here.
    std::map<std::string, std::shared_ptr<std::vector<uint8_t>>> _made;
};
