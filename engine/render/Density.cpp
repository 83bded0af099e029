/*
 * Maps the scale given by an installed callback to an asset density, then to the order of
 * densities to try and the path of each copy; the callback is the only state.
 */
#include "engine/render/Density.h"

namespace engine {

namespace {
// A function-local static exists from its first use, so a provider may be installed during static
// initialisation.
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
    for (int d : kDensities)
        if (scale <= d + kTolerance) return d;
    return kMaxDensity;
}

std::vector<int> Density::searchOrder(int preferred) {
    std::vector<int> order;
    if (preferred <= 1) return {1};  // a screen that wants 1x takes the picture itself
    // For preferred 2 the order is 2, 3, 1.
    for (int d = preferred; d <= kMaxDensity; ++d) order.push_back(d);
    for (int d = preferred - 1; d >= 2; --d) order.push_back(d);
    order.push_back(1);
    return order;
}

std::string Density::pathAt(const std::string& path, int density) {
    if (density <= 1) return path;
    return std::to_string(density) + "x/" + path;
}

}  // namespace engine
