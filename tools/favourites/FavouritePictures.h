// FavouritePictures: a data folder filled with favourites like the ones the result screen
// stores, for looking at the gallery (make-favourites) and for measuring it (the benchmark).
//
// DOES: draw favourite-like pictures in software from the game's generated assets (one of the
// dish backgrounds covering the picture, a plate, a bun, a sausage and a sauce over it, shifted
// and varied by number, so that no two files are alike and each compresses like a real dish);
// write them as hotdoged1.png … into a folder and record "fileNumb" in its settings database.
// DOES NOT: run the game or need GL: pictures are composed on the CPU with straight alpha.
#pragma once

#include <string>

namespace engine {
class Image;
}

namespace favourites {

/// Draws favourite number variant (any int) at width × height pixels into out, from the
/// assets under assetRoot; false (logged) when an asset is missing.
bool compose(const std::string& assetRoot, int width, int height, int variant, engine::Image& out);

/// Writes hotdoged1.png … hotdoged{count}.png of width × height into dataDir (a folder ending
/// in '/') and stores "fileNumb" = count in dataDir + "settings.sqlite". False (logged) on failure.
bool writeFavourites(const std::string& dataDir, const std::string& assetRoot, int count, int width, int height);

}  // namespace favourites
