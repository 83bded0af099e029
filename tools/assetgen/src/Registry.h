// The table of everything the generator can make, keyed by the path the game reads.
//
// DOES: hold, per path, how to make it (a picture drawn into a box, an icon drawn from a
//       picture's own drawing scaled to fit, or a file written some other way); render pictures
//       to cairo surfaces.
// DOES NOT: decide which paths the game needs (assets.txt does) or write picture files (Output).
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// Draws a picture into the box (0, 0) – (w, h) of the current user space.
using DrawFn = std::function<void(cairo_t* cr)>;
// Writes a non-picture file (a sound, a font) to the given path; false on failure.
using WriteFn = std::function<bool(const std::string& outPath)>;

struct Asset {
    enum class Kind { Picture, Icon, File };
    Kind kind = Kind::Picture;
    std::string path;
    int w = 0, h = 0;            // size of the written picture
    int srcW = 0, srcH = 0;      // icons: the drawing's own box, scaled to fit w × h
    double outline = 5.0;        // outline width in drawing units at full size
    double iconMargin = 6.0;     // icons: empty pixels kept around the fitted drawing
    double minOutlinePx = 2.4;   // icons: the thinnest outline, in icon pixels
    // Icons: fit what the drawing actually inks (not its box) into the icon less the margin,
    // tilted by up to maxTilt radians when that makes a long thing fill more of the square.
    bool fitInk = false;
    double maxTilt = 0;
    // Icons drawn to fill their canvas: when the ink fitted whole leaves much of the icon empty,
    // it may also be stretched along the icon's emptier axis, by up to maxStretch, and shown
    // close up, by up to maxZoom, cropped to a rounded window that keeps at least minKept of
    // what the drawing makes opaque: the least of these that makes fillTarget of the icon
    // opaque, or the fullest of them if none does.
    double fillTarget = 0, maxStretch = 1, maxZoom = 1, minKept = 0;
    // The densest copy worth making: a picture the game only ever shows shrunk (the hot dog on
    // the fork at 0.3, the flames at 0.75) is sharp from a lighter copy, and the texture memory
    // of a 3x copy nine times the 1x one is saved.
    int maxDensity = 3;
    DrawFn draw;
    WriteFn write;
};

class Registry {
public:
    // A picture of exactly w × h pixels.
    void picture(const std::string& path, int w, int h, DrawFn draw, double outline = 5.0);
    // An icon of w × h pixels showing a drawing made for a srcW × srcH box, scaled to fit and
    // centred; its outline stays at least minOutlinePx pixels wide however small the drawing
    // gets (a whole scene shrunk to an icon wants thin lines, a single object bold ones).
    void icon(const std::string& path, int w, int h, int srcW, int srcH, DrawFn draw,
              double outline = 5.0, double margin = 6.0, double minOutlinePx = 2.4);
    // An icon that fits the drawing's ink (see Asset::fitInk), tilted by up to maxTilt.
    void inkIcon(const std::string& path, int w, int h, int srcW, int srcH, DrawFn draw, double margin,
                 double maxTilt, double outline = 5.0, double minOutlinePx = 2.4);
    // An ink-fitted icon drawn to fill its canvas (see Asset::fillTarget).
    void fillIcon(const std::string& path, int w, int h, int srcW, int srcH, DrawFn draw, double margin,
                  double maxTilt, double fillTarget, double maxStretch, double maxZoom, double minKept = 0);
    void file(const std::string& path, WriteFn write);
    // Makes no copies of the picture at path denser than density (see Asset::maxDensity).
    void limitDensity(const std::string& path, int density);

    const Asset* find(const std::string& path) const;
    std::vector<const Asset*> withPrefix(const std::string& prefix) const;

private:
    std::map<std::string, Asset> assets_;
};

// Renders a picture or icon asset into a new ARGB32 surface of (w × h) × density pixels, the same
// drawing at density pixels per point (the caller destroys it).
cairo_surface_t* render(const Asset& a, int density = 1);

// The densities a picture is written at: 1, 2 and 3 up to its maxDensity, leaving out those
// whose copy would exceed kMaxTextureSide texels on a side (the full-screen pictures stop at 2x).
constexpr int kMaxTextureSide = 4096;
std::vector<int> densitiesOf(const Asset& a);

// Where the copy of a picture at density goes, relative to the asset folder: the path itself at
// 1x, "2x/PATH" and "3x/PATH" above (the engine looks there).
std::string densityPath(const std::string& path, int density);

// Every family adds its assets here (one function per family, in families/).
void registerAll(Registry& r);

}  // namespace assetgen
