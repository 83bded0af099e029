// FavouriteThumbnail: the small picture of a favourite that the gallery shows in its grid.
//
// DOES: give a favourite's thumbnail texture, a quarter of the favourite's width and height
// (rounded up), kept in the texture cache under a key of its own (the favourite's path +
// "#thumbnail"), so that the favourite's own key stays free for the full picture of the large
// view; read it from the thumbnail file an earlier visit wrote (".thumbnails/" beside the
// favourite, same name) when that file is not older than the favourite, else decode the
// favourite reduced, row by row, and write the thumbnail file for the next visit (a folder of
// 200 favourites then opens by decoding 200 small files); refuse (logged) a favourite larger
// than any picture the game writes, before decoding it; make that decode on any thread (decode:
// no cache, no GL, no file written) and finish it on the frame's (adopt); write the thumbnail
// file of a favourite just stored, from its picture in memory (writeFor); forget a favourite's
// thumbnail (file and textures) when the favourite goes; drop the gallery's textures from the
// cache when it closes.
// DOES NOT: draw, place or scale the thumbnail (MyFavLayer does), or watch the folder: a
// favourite rewritten in place is noticed by its newer modification time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Image;
class Texture2D;
}

class FavouriteThumbnail {
public:
    /// A thumbnail is this many times narrower and lower than its favourite.
    static constexpr int kReduction = 4;
    /// The most pixels a favourite can have: the game stores its design area, whose shorter
    /// side is at most 960 points, and no frame side is above 8192.
    static constexpr long long kLargestFavouritePixels = 8192LL * 960LL;

    /// The thumbnail texture of the favourite at favouritePath (a full path); held by the
    /// texture cache, not retained for the caller. Null (logged) when the favourite cannot be
    /// read as a picture.
    static engine::Texture2D* textureFor(const std::string& favouritePath);
    /// The thumbnail picture of the favourite at favouritePath, decoded into image: from an
    /// up-to-date thumbnail file, or reduced from the favourite, and then made holds the PNG
    /// bytes of the new thumbnail file (for adopt to write). Touches neither the texture cache
    /// nor GL nor the folder: it may run on a helper thread. False (logged) when the favourite
    /// cannot be read or is larger than any favourite.
    static bool decode(const std::string& favouritePath, engine::Image& image, std::vector<uint8_t>& made);
    /// Finishes a decode on the frame's thread: writes the thumbnail file made (if any) and
    /// keeps image in the texture cache under cacheKeyFor; the texture, or null when empty.
    static engine::Texture2D* adopt(const std::string& favouritePath, const engine::Image& image,
                                    const std::vector<uint8_t>& made);
    /// Writes the thumbnail file of the favourite at favouritePath from its whole picture
    /// (rows top-down), so that the gallery need not decode the favourite; false (logged) when
    /// it could not be written (the gallery then makes it on its first visit).
    static bool writeFor(const std::string& favouritePath, const engine::Image& picture);
    /// The files decode reads for the favourite at favouritePath: its thumbnail file, and the
    /// favourite too when that file is missing or older (for engine::FileStore::bringIntoReach).
    static std::vector<std::string> filesReadFor(const std::string& favouritePath);
    /// Where the thumbnail file of the favourite at favouritePath is kept.
    static std::string filePathFor(const std::string& favouritePath);
    /// The texture cache key of the thumbnail of the favourite at favouritePath.
    static std::string cacheKeyFor(const std::string& favouritePath);
    /// Removes the thumbnail file and drops the favourite's textures (thumbnail and full).
    static void forget(const std::string& favouritePath);
    /// Drops the textures of these favourites (thumbnail and full picture) from the cache;
    /// sprites that still show one keep it until they go.
    static void releaseTextures(const std::vector<std::string>& favouritePaths);
};
