/*
 * Composes pictures on the CPU by stacking five decoded assets, and fills a data folder with a
 * numbered series of them. compose picks the assets from the variant number through a cache shared
 * by all calls, lets cover fill the picture with an opaque background, then has place blend the
 * dish over it piece by piece. writeFavourites repeats this for 1 to count, saves each picture as
 * PNG and records the count last. It goes through the process-wide SettingsStore, so an instance
 * already open is dropped on the way.
 */
#include "FavouritePictures.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/storage/SettingsStore.h"

namespace favourites {

namespace {

// Decoded once per run: a folder of 200 favourites reuses the same dozen assets.
const engine::Image* asset(const std::string& root, const std::string& path) {
    // Keeps every image until the program ends, so the returned pointers stay valid between calls.
    // There is no lock: calls have to come from one thread at a time.
    static std::map<std::string, std::unique_ptr<engine::Image>> cache;
    const std::string full = root + "/" + path;
    auto it = cache.find(full);
    if (it != cache.end()) return it->second.get();
    auto image = std::make_unique<engine::Image>();
    // A failed load is not remembered, so the next call tries the file again.
    if (!image->initWithImageFile(full)) return nullptr;
    return cache.emplace(full, std::move(image)).first->second.get();
}

// The format must hold exactly one %d; text beyond 127 characters is cut off.
std::string numbered(const char* format, int number) {
    char text[128];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// Scales source to cover width × height (nearest texel), centred.
void cover(const engine::Image& source, engine::Image& out) {
    const int w = out.getWidth(), h = out.getHeight();
    // The larger ratio leaves no gap and crops the other direction evenly. For an 800x800 source
    // and a 1136x640 picture the scale is 1.42, the scaled height 1136 and offsetY 248, so row 0
    // reads source row 174.
    const float scale = std::max(static_cast<float>(w) / source.getWidth(), static_cast<float>(h) / source.getHeight());
    const float offsetX = (source.getWidth() * scale - w) / 2.f, offsetY = (source.getHeight() * scale - h) / 2.f;
    uint8_t* p = out.getMutableData();
    for (int y = 0; y < h; ++y) {
        // The min guards against float rounding past the last source row.
        const int sy = std::min(source.getHeight() - 1, static_cast<int>((y + offsetY) / scale));
        for (int x = 0; x < w; ++x, p += 4) {
            const int sx = std::min(source.getWidth() - 1, static_cast<int>((x + offsetX) / scale));
            const engine::Color4B c = source.getPixel(sx, sy);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            // Makes the picture opaque, which place relies on: it blends only the colours and
            // leaves the alpha as it is.
            p[3] = 255;
        }
    }
}

// Draws piece with its centre at (cx, cy) (pixels from the top left), straight alpha over.
void place(const engine::Image& piece, int cx, int cy, engine::Image& out) {
    const int left = cx - piece.getWidth() / 2, top = cy - piece.getHeight() / 2;
    uint8_t* pixels = out.getMutableData();
    for (int y = 0; y < piece.getHeight(); ++y) {
        const int oy = top + y;
        // Parts of a piece beyond the edge are clipped, so any centre is allowed.
        if (oy < 0 || oy >= out.getHeight()) continue;
        for (int x = 0; x < piece.getWidth(); ++x) {
            const int ox = left + x;
            if (ox < 0 || ox >= out.getWidth()) continue;
            const engine::Color4B c = piece.getPixel(x, y);
            if (c.a == 0) continue;
            uint8_t* d = pixels + (static_cast<std::size_t>(oy) * out.getWidth() + ox) * 4;
            // Adding 127 rounds the division to the nearest value: 200 at alpha 128 over 100 gives
            // 38427 / 255 = 150.
            d[0] = static_cast<uint8_t>((c.r * c.a + d[0] * (255 - c.a) + 127) / 255);
            d[1] = static_cast<uint8_t>((c.g * c.a + d[1] * (255 - c.a) + 127) / 255);
            d[2] = static_cast<uint8_t>((c.b * c.a + d[2] * (255 - c.a) + 127) / 255);
        }
    }
}

}  // namespace

bool compose(const std::string& assetRoot, int width, int height, int variant, engine::Image& out) {
    // Unsigned, so that a negative variant still gives valid asset numbers: -1 % 12 would be -1,
    // but as unsigned it gives 3.
    const unsigned v = static_cast<unsigned>(variant);
    // The five moduli together repeat a combination of assets only after 840 variants.
    const engine::Image* background = asset(assetRoot, numbered("decorate/background/background%d.jpg", v % 12));
    const engine::Image* plate = asset(assetRoot, numbered("decorate/plates/plate%d.png", v % 6));
    const engine::Image* bun = asset(assetRoot, numbered("decorate/buns/buns%d.png", v % 8));
    const engine::Image* meat = asset(assetRoot, numbered("decorate/meat/meat%d.png", v % 7));
    const engine::Image* sauce = asset(assetRoot, numbered("decorate/sauce/sauce%d.png", v % 5));
    if (!background || !plate || !bun || !meat || !sauce) return false;
    // Gives out its size and four bytes per pixel before cover writes into it.
    std::vector<uint8_t> blank(static_cast<std::size_t>(width) * height * 4, 0);
    if (!out.initWithRawData(blank.data(), width, height)) return false;
    cover(*background, out);
    // The dish wanders a little from favourite to favourite, as a child places it.
    const int cx = width / 2 + static_cast<int>(v * 37 % 81) - 40;
    // The shift stays within 40 pixels sideways and 30 up or down. Variant 1 at 1136x640 is
    // centred at (565, 343).
    const int cy = height / 2 + static_cast<int>(v * 53 % 61) - 30;
    // Drawn from bottom to top; meat and sauce sit 10 and 20 pixels higher than the bun.
    place(*plate, cx, cy, out);
    place(*bun, cx, cy, out);
    place(*meat, cx, cy - 10, out);
    place(*sauce, cx, cy - 20, out);
    return true;
}

// The count is stored only after every picture is saved, so a failure midway leaves the old
// "fileNumb" in place.
bool writeFavourites(const std::string& dataDir, const std::string& assetRoot, int count, int width, int height) {
    for (int i = 1; i <= count; ++i) {
        engine::Image picture;
        if (!compose(assetRoot, width, height, i, picture)) return false;
        if (!picture.saveToFile(dataDir + numbered("hotdoged%d.png", i), engine::Image::Format::PNG)) return false;
    }
    // Dropped before the path changes, so that getInstance below starts afresh on this folder's
    // database.
    engine::SettingsStore::destroyInstance();
    engine::SettingsStore::setDatabasePath(dataDir + "settings.sqlite");
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setIntegerForKey("fileNumb", count);
    const bool flushed = store->flush();
    engine::SettingsStore::destroyInstance();
    engine::SettingsStore::setDatabasePath("");
    return flushed;
}

}  // namespace favourites
