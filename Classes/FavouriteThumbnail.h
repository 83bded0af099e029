// FavouriteThumbnail: the small picture of a favourite that the gallery shows in its grid.
//
// DOES: give a favourite's thumbnail texture, a quarter of the favourite's width and height
// (rounded up), kept in the texture cache under a key of its own (the favourite's path +
// "#thumbnail"), so that the favourite's own key stays free for the full picture of the large
// view; read it from the thumbnail file an earlier visit wrote (".thumbnails/" beside the
// favourite, same name) when that file is not older than the favourite, else decode the
// favourite reduced and write the thumbnail file for the next visit (a folder of 200
// favourites then opens by decoding 200 small files); forget a favourite's thumbnail (file and
// textures) when the favourite goes; drop the gallery's textures from the cache when it closes.
// DOES NOT: draw, place or scale the thumbnail (MyFavLayer does), or watch the folder: a
// favourite rewritten in place is noticed by its newer modification time.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

class FavouriteThumbnail {
public:
    /// A thumbnail is this many times narrower and lower than its favourite.
    static constexpr int kReduction = 4;

    /// The thumbnail texture of the favourite at favouritePath (a full path); held by the
    /// texture cache, not retained for the caller. Null (logged) when the favourite cannot be
    /// read as a picture.
    static engine::Texture2D* textureFor(const std::string& favouritePath);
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
