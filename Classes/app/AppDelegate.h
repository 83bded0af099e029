// AppDelegate: what the game does when the engine starts it, sends it to the background and
// brings it back.
//
// DOES: at launch, choose the design size from the frame size (at least 960 × 640, the frame's
// aspect ratio, origin at (0, 0)), set the frame interval and statistics, start the game state
// of a new run, run the home screen;
// stop the frame loop in the background and restart it in the foreground; when the frame
// changes size (a resized or fullscreen window), keep the design area start-up chose, shown
// whole and centred without stretching.
// DOES NOT: touch sound or save anything at these moments.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
public:
    /// The least design area in points: every screen is laid out for at least this much.
    static constexpr float kDesignWidth = 960.f;
    static constexpr float kDesignHeight = 640.f;

    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    /// The screens, those on the scene stack too, were laid out in the design area of start-up
    /// and cannot be laid out again, so that area stays: it is scaled to the new frame by the
    /// smaller of the two ratios and centred, with black bars on the other axis (a frame of the
    /// start-up shape shows it exactly as at start). Touches follow the same mapping.
    void applicationDidResizeFrame(const engine::Size& pixels) override;

    /// The design size for a frame of framePixels: the frame scaled by the smaller of
    /// w / 960 and h / 640 (w / 960 on a tie), in 32-bit floats.
    static engine::Size designSizeFor(const engine::Size& framePixels);
};
