// DemoApp: a small scene of the engine's own that the program runs until the game plugs in.
#pragma once

#include "engine/platform/Application.h"

namespace hotdog {

/// Runs the demo scene: a box that follows the finger; the back key slides a fresh scene in.
class DemoApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace hotdog
