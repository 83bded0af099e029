// AppDelegate: what the game does when the engine starts it, sends it to the background and
// brings it back.
//
// DOES: at launch, choose the design size from the frame size (at least 960 × 640, the frame's
// aspect ratio, origin at (0, 0)), set the frame interval and statistics, run the home screen;
// stop the frame loop in the background and restart it in the foreground.
// DOES NOT: touch sound or save anything at these moments.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The design size for a frame of framePixels: the frame scaled by the smaller of
    /// w / 960 and h / 640 (w / 960 on a tie), in 32-bit floats.
    static engine::Size designSizeFor(const engine::Size& framePixels);
};
