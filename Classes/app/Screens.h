// Screens: the game's screens, each with its layer's class name and its scene factory, in the
// order of the route's stops.
//
// DOES: hold the one table that knows every screen; the application hands it to the route
// (SceneFlow::useScreens) when it launches, so that the route, which the screens use to go on,
// never includes a screen itself.
// DOES NOT: decide where a screen leads (SceneFlow's route does) or build anything by itself.
#pragma once

#include "Classes/flow/SceneFlow.h"

struct Screens {
    /// Every screen, one line in the order of SceneFlow::Stop (the build checks the order).
    static const SceneFlow::ScreenKind (&all())[SceneFlow::kStops];
};
