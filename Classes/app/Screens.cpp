/*
 * Holds the screen table as a compile-time constant and hands it out by reference, its order
 * proved by the build so that a stop's value can serve directly as the index.
 */
#include "Classes/app/Screens.h"

#include "Classes/grill/BakeHotDog.h"
#include "Classes/decoration/DecorateLayer.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/gallery/MyFavLayer.h"
#include "Classes/result/ShareLayer.h"
#include "Classes/chooser/StartLayer.h"

namespace {

using Stop = SceneFlow::Stop;

// Only the decoration line fills the fourth field; the others leave it at its default.
constexpr SceneFlow::ScreenKind kScreens[] = {
    {Stop::Home, "HomeLayer", &HomeLayer::createScene},
    {Stop::Chooser, "StartLayer", &StartLayer::createScene},
    {Stop::Grill, "BakeHotDog", &BakeHotDog::createScene},
    {Stop::Decoration, "DecorateLayer", &DecorateLayer::createScene, &DecorateLayer::decodeAhead},
    {Stop::Result, "ShareLayer", &ShareLayer::CreateScence},
    {Stop::Gallery, "MyFavLayer", &MyFavLayer::CreateScence},
};

// The route looks screens up by position, so the build checks that each line stands at its place.
constexpr bool screensInOrder() {
    // Line i must carry the stop with value i: swapping Chooser and Grill would fail at i = 1 and
    // stop the build.
    for (std::size_t i = 0; i < sizeof kScreens / sizeof kScreens[0]; ++i)
        if (static_cast<std::size_t>(kScreens[i].stop) != i) return false;
    return true;
}
static_assert(sizeof kScreens / sizeof kScreens[0] == SceneFlow::kStops && screensInOrder(),
              "kScreens: one line a screen, in the order of SceneFlow::Stop");

}  // namespace

// Returning a reference to the array keeps its length in the type.
const SceneFlow::ScreenKind (&Screens::all())[SceneFlow::kStops] { return kScreens; }
