/*
 * Keeps one process-wide scale provider and turns the scale it reports into a picture density and
 * a folder prefix.
 */
#include "engine/render/Density.h"

namespace engine {

namespace {
std::function<float()>& scaleProvider() {
    static std::function<float()> f;
    return f;
}
}  // namespace

constexpr int Density::kDensities[];

void Density::setScaleProvider(std::function<float()> provider) { scaleProvider() = std::move(provider); }

float Density::screenScale() {
    const float s = scaleProvider() ? scaleProvider()() : 1.f;
    return s > 0.f ? s : 1.f;
}

int Density::preferredFor(float scale) {
    // A 1137.8-point design area on 1138 pixels is scale 1.0002: that is still 1x.
    constexpr float kTolerance = 0.01f;
    // Ascending order makes the first match the smallest density that suffices: 1.005 gives 1,
    // 1.02 gives 2, and 3.5 matches none and gets the largest.
    for (int d : kDensities)
        if (scale <= d + kTolerance) return d;
    return kMaxDensity;
}

std::string Density::pathAt(const std::string& path, int density) {
    if (density <= 1) return path;
    return std::to_string(density) + "x/" + path;
}

}  // namespace engine
