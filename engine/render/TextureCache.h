// TextureCache: one texture per picture file, keyed by the file's full path.
//
// DOES: resolve a relative asset path to a full path (through the resolver the file utilities
// install), load and upload the picture once, hand out the same texture on later requests,
// drop textures nobody else holds; for a relative asset path, load the copy of the density that
// suits the screen (Density: the nearest of 2x/PATH and 3x/PATH at or above the screen's scale,
// else the largest below, else PATH itself), whose texture keeps the 1x content size in points;
// drop the texture of a picture file that the engine itself writes (image and render texture
// saves), so that the next load of that path reads the new picture, together with the textures
// derived from that file: a key of the form PATH#WHAT (a thumbnail of PATH, say) names a
// picture made from the file at PATH and goes when PATH is written.
// Pictures drawn one after another can share pages of a named atlas (atlas; TextureAtlas), which
// the cache keeps and empties with its textures.
// A picture needed soon (the first screen's) can be decoded ahead on a helper thread
// (decodeAhead), so that its decode overlaps other start-up work; the load that asks for it
// then only uploads.
// DOES NOT: upload off the GL thread, or watch files: a file rewritten on disk by other means under
// a cached path keeps showing the old picture until its texture is removed; nor reload when the
// screen's scale changes (textures are cached under the 1x path's full path).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class DecodeAhead;
class Image;
class Texture2D;
class TextureAtlas;

/// The process-wide cache of textures; holds one reference to each texture it keeps.
class TextureCache : public Ref {
public:
    /// Turns a path as the game writes it into the full path of a file.
    using PathResolver = std::function<std::string(const std::string&)>;

    /// The process-wide cache, created on first use (a GL context must be current to load).
    static TextureCache* getInstance();
    /// Releases the process-wide cache and every texture only it holds.
    static void destroyInstance();
    /// Tells the process-wide cache (if there is one) that the picture file at path was
    /// written: its texture and those derived from it (keys path + "#…") are dropped (sprites
    /// showing them keep them) and the next load reads the file.
    static void fileWritten(const std::string& path);

    TextureCache() = default;
    ~TextureCache() override;

    /// Sets how relative paths become full paths; by default RenderPaths::resolveAsset.
    void setPathResolver(PathResolver resolver) { _resolver = std::move(resolver); }
    /// The full path that path resolves to.
    std::string fullPathFor(const std::string& path) const;

    /// The texture of the picture at path (relative or full), loading it on first use (a
    /// relative path at the screen's density, see the header); null (with a log line from the
    /// decoder) when it cannot be loaded. Not retained for the caller.
    Texture2D* addImage(const std::string& path);
    /// The texture of the centred part, points (design points) large, of the picture at path
    /// (relative or full, at the screen's density like addImage): only that part and a point
    /// around it (so that its edges filter as in the whole picture) is decoded and kept, the
    /// whole picture along a side that is not larger. Cached under the picture's key +
    /// "#centre WxH"; null (logged) when the picture cannot be loaded. Not retained for the caller.
    Texture2D* addImageCentre(const std::string& path, const Size& points);
    /// Starts decoding, on a helper thread, the picture that addImage(path) will load, so that
    /// the decode overlaps what this thread does meanwhile; that addImage then waits for it
    /// instead of decoding. Nothing when it is cached or under way already, or in the browser
    /// build (no threads there: addImage decodes as always).
    void decodeAhead(const std::string& path);
    /// The same for addImageCentre(path, points).
    void decodeAheadCentre(const std::string& path, const Size& points);
    /// Uploads an image under key (replacing an older texture of that key); null when empty.
    Texture2D* addImage(const Image* image, const std::string& key);
    /// The cached texture under key (a full path), or null.
    Texture2D* getTextureForKey(const std::string& key) const;
    /// Forgets the texture (it lives on while others hold it).
    void removeTexture(Texture2D* texture);
    /// Forgets the texture under key (resolved like addImage).
    void removeTextureForKey(const std::string& key);
    /// Forgets the texture under key and every texture derived from it (keys key + "#…").
    void removeTexturesOf(const std::string& key);
    /// Forgets the texture under key and those derived from it (keys key + "#…") that only the
    /// cache holds: a picture nothing shows any more, whole or in part; a shown one stays.
    void removeUnusedTexturesOf(const std::string& key);
    /// The key under which a picture derived from the file at path is kept: path + "#" + what.
    static std::string derivedKey(const std::string& path, const std::string& what);
    /// Forgets every texture that only the cache holds, and the decodes ahead nobody took.
    void removeUnusedTextures();
    /// Forgets every texture.
    void removeAllTextures();
    /// Number of cached textures.
    std::size_t count() const { return _textures.size(); }

    /// The atlas of that name, made empty on first request; kept until the cache goes.
    TextureAtlas* atlas(const std::string& name);
    /// Every atlas made so far (not retained).
    std::vector<TextureAtlas*> atlases() const;
    /// Tells every atlas that the picture at path may go: it does where nothing shows it.
    void letAtlasPictureGo(const std::string& path);
    /// Decodes the picture addImage(path) would load (the copy of the screen's density, see the
    /// header) into image without uploading it; file and contentScale tell which copy it was.
    /// False (logged by the decoder) when no copy decodes.
    bool decodeAtDensity(const std::string& path, Image& image, std::string& file, float& contentScale) const;
    /// The file addImage(path) would read first and its pixels per point: the copy of the
    /// screen's density (see the header) that exists, else path's own file at 1. For a decode
    /// made elsewhere (a helper thread) and handed to addDecoded.
    void fileAtDensity(const std::string& path, std::string& file, float& contentScale) const;
    /// The texture addImage(path) gives, made from image (straight alpha, decoded from file at
    /// contentScale pixels per point; copied, the image stays the caller's) when path has none
    /// yet; null when the image is empty or cannot be uploaded. Not retained for the caller.
    Texture2D* addDecoded(const std::string& path, const Image& image, const std::string& file, float contentScale);

private:
    /// Decodes the file at fullPath, whose pixels are contentScale per point, into image.
    using Decoder = std::function<bool(Image& image, const std::string& fullPath, float contentScale)>;
    /// A decode started by decodeAhead: the file it reads and that file's pixels per point.
    struct Ahead {
        std::unique_ptr<DecodeAhead> job;
        std::string file;
        float contentScale = 1.f;
    };
    /// The texture of path at the screen's density (see the header), decoded by decode (or
    /// ahead, under cacheKey); null when no copy loads. fullPath is path's own full path.
    Texture2D* loadAtDensity(const std::string& path, const std::string& fullPath, const std::string& cacheKey,
                             const Decoder& decode);
    /// The densities to try for path, in order (see the header); empty for a full path.
    static std::vector<int> densityOrder(const std::string& path);
    /// Starts decoding the file that loadAtDensity would try first, under cacheKey.
    void startAhead(const std::string& path, const std::string& cacheKey, const Decoder& decode);
    /// The texture of the decode made ahead under cacheKey, or null (none, or it failed).
    Texture2D* takeAhead(const std::string& cacheKey);
    /// The key of addImageCentre(path, points).
    std::string centreKey(const std::string& path, const Size& points) const;
    /// The decoder of addImage: the whole picture.
    static Decoder wholeDecoder();
    /// The decoder of addImageCentre for points.
    static Decoder centreDecoder(const Size& points);
    /// The full path of the copy of the relative path at density, or empty when there is none.
    std::string densityCopyFile(const std::string& path, int density) const;
    /// Loads the copy of the relative path at density, or null when there is none or it fails.
    Texture2D* loadDensityCopy(const std::string& path, int density, const Decoder& decode) const;
    /// Loads the file at fullPath as a picture of contentScale pixels per point, or null.
    static Texture2D* loadFile(const std::string& fullPath, float contentScale, const Decoder& decode);
    /// Uploads a decoded picture of the file at fullPath (the image goes with it), or null.
    static Texture2D* textureFrom(Image& image, const std::string& fullPath, float contentScale);

    std::map<std::string, Texture2D*> _textures;
    std::map<std::string, Ahead> _ahead;  // by cache key
    std::map<std::string, TextureAtlas*> _atlases;  // by name, each held once
    PathResolver _resolver;
};

}  // namespace engine
