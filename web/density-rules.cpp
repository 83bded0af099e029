// Writes the picture-density rules of the engine and the game as JSON, for the page's first
// guess (web/loader.js) and the asset packer (web/pack-assets.mjs), so that both follow what the
// game will choose instead of a copy of it. Built for node by the browser build and run there.
#include <cstdio>

#include "Classes/app/AppDelegate.h"
#include "engine/render/Density.h"

int main() {
    using engine::Density;
    std::printf("{\"design\":[%g,%g],\"tolerance\":%g,\"densities\":[", AppDelegate::kDesignWidth,
                AppDelegate::kDesignHeight, static_cast<double>(Density::kTolerance));
    const char* comma = "";
    for (int d : Density::kDensities) {
        std::printf("%s%d", comma, d);
        comma = ",";
    }
    std::printf("],\"order\":{");
    comma = "";
    for (int d : Density::kDensities) {
        std::printf("%s\"%d\":[", comma, d);
        const char* inner = "";
        for (int k : Density::searchOrder(d)) {
            std::printf("%s%d", inner, k);
            inner = ",";
        }
        std::printf("]");
        comma = ",";
    }
    std::printf("}}\n");
    return 0;
}
