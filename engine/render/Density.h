// Density: at how many texels per design point pictures and text are made for the screen.
//
// DOES: tell the screen's scale (frame pixels per design point, from whoever installs a
// provider: the render module asks the director's view); pick the picture density to load for
// that scale (the nearest of 1x, 2x and 3x at or above it, else the largest there is); name the
// folder that holds a density's copy of an asset ("2x/PATH" for the 2x copy of PATH; 1x is
// PATH itself).
// The browser page and its asset packer follow the same rules: the web build writes them out
// from this class (web/density-rules.cpp), so that they are written here only.
// DOES NOT: find files (TextureCache asks the path resolver) or change any size in design
// points: a 3x picture is as large on screen as its 1x copy, only sharper.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The screen density and the asset densities the engine knows.
class Density {
public:
    /// The densities the generated assets come in, smallest first.
    static constexpr int kDensities[] = {1, 2, 3};
    /// The largest of kDensities.
    static constexpr int kMaxDensity = 3;
    /// How far above a density a screen's scale may lie and still take it: a 1137.8-point design
    /// area on 1138 pixels is scale 1.0002, still 1x.
    static constexpr float kTolerance = 0.01f;

    /// Installs where the screen's scale comes from; an empty function means scale 1.
    static void setScaleProvider(std::function<float()> provider);
    /// Frame pixels per design point now (1 when no provider is installed or it gives ≤ 0).
    static float screenScale();
    /// The density to prefer for a screen of this scale: the smallest of 1, 2, 3 at or above it
    /// (a hair of rounding tolerated), 3 beyond.
    static int preferredFor(float scale);
    /// The densities a screen preferring preferred tries, in order: that one, the denser ones
    /// upwards, then the less dense downwards, 1x (the picture itself) last; a screen that wants
    /// 1x takes the picture itself alone. A copy too large for the GPU fails to upload and the
    /// next one is tried.
    static std::vector<int> searchOrder(int preferred);
    /// The asset path of the copy of path at density (path itself for density 1).
    static std::string pathAt(const std::string& path, int density);
};

}  // namespace engine
