// StoredPictures: the names, numbering and life of the pictures the game writes into the
// writable folder: the dish and extras captures that the decoration screen hands to the result
// screen, and the favourites that feed the gallery.
//
// DOES: make the file names and full paths; save a render texture as a PNG with alpha so that
// the file is complete on disk (or absent) when the call returns; hand out favourite numbers
// through "fileNumb", claiming each favourite's name so that it never takes the place of
// anything (a name in use is passed over; past the last number a favourite is refused; a
// "fileNumb" lost with a damaged or unwritable settings file is raised to the highest favourite
// on disk, with a log line); list the favourites that
// exist, oldest first, from one listing of the folder (so a damaged "fileNumb" of two billion
// costs no more than a small one); delete a picture (a favourite together with its thumbnail)
// and drop the file utilities' cached look-ups.
// DOES NOT: draw the captures (the screens do) or renumber anything: a deleted favourite leaves
// a gap that is never handed out again.
#pragma once

#include <climits>
#include <string>
#include <vector>

namespace engine {
class Image;
class RenderTexture;
}

class StoredPictures {
public:
    /// The highest number a favourite can have: the listing knows none above it, and at it the
    /// numbers have run out (a new favourite is refused, never wrapped or written over another).
    static constexpr int kLastFavouriteNumber = INT_MAX - 1;

    /// "hotdog%d.png" with the dish capture's number.
    static std::string dishName(int number);
    /// "extras%d.png" with the extras capture's number.
    static std::string extrasName(int number);
    /// "hotdoged%d.png" with the favourite's number.
    static std::string favouriteName(int number);
    /// The writable folder (as the engine reports it, ending in '/') followed by name.
    static std::string fullPath(const std::string& name);

    /// Saves texture as name (a bare file name) in the writable folder, PNG with alpha, and has
    /// the renderer carry the save out at once. True when the complete file was written; a
    /// failed save leaves no file of that name behind (an older one stays as it was).
    static bool saveCapture(engine::RenderTexture* texture, const std::string& name);

    /// Saves picture as a new favourite under the first number from `from` (at least 1) up to
    /// kLastFavouriteNumber whose name no entry of the writable folder has, whatever its kind
    /// (another game's favourite, a folder in the way); the name is claimed so that no other
    /// writer can take it too, and the file is complete or absent. The number it got, or 0
    /// (logged) when nothing was written: no number left, the write failed, or the folder cannot
    /// be listed (the favourite could never be shown).
    static int saveNewFavourite(const engine::Image* picture, int from);

    /// Raises "fileNumb" (flushed, logged) to the highest "hotdoged%d.png" in the writable folder
    /// when it is below it, and returns "fileNumb". The game calls it at launch; numbering and
    /// listing call it too.
    static int keepFileNumbAboveFavourites();
    /// The number the next favourite gets ("fileNumb" + 1, after keepFileNumbAboveFavourites;
    /// 1 when "fileNumb" is below 1); above kLastFavouriteNumber when none is left.
    static int nextFavouriteNumber();
    /// Records number as the highest favourite handed out ("fileNumb", flushed); false when
    /// the flush failed.
    static bool recordFavouriteNumber(int number);
    /// Full paths of the favourites 1 … "fileNumb" that exist, in ascending number order (after
    /// keepFileNumbAboveFavourites).
    static std::vector<std::string> favouritePaths();
    /// The favourite number that name ("hotdoged%d.png") carries, or 0 when name is no
    /// favourite's name as favouriteName makes it (no sign, no leading zero, below INT_MAX so
    /// that one more can still be handed out).
    static int favouriteNumberOf(const std::string& name);

    /// The folders the game writes its pictures into: the writable folder and the thumbnails'.
    static std::vector<std::string> foldersWrittenInto();

    /// Removes the file at fullPath (a failure is ignored: the file may be gone already).
    static void removePicture(const std::string& fullPath);
    /// Removes a favourite and its thumbnail and drops the cached look-ups and textures, so that
    /// the next listing sees it gone.
    static void deleteFavourite(const std::string& fullPath);
};
