// The window backend under a real (virtual) X display: what SDL reports becomes the engine's
// touches, keys and lifecycle calls, and the window's GLES context draws. Skipped without a
// display; CTest runs it under xvfb-run when that is installed.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/BackendEventSink.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// Pushes synthetic events into SDL's own queue, lets the backend drain them in one poll, and
// checks the calls a recording sink collected, in order. Small builders make zeroed events with
// just the fields the test needs. The same open window is then drawn into through the renderer and
// read back, so the order is open, poll, draw, tear down. The second test needs no window: it runs
// a table of sizes through a static fitting function.
struct Recorder : BackendEventSink {
    struct TouchCall { TouchPhase phase; int id; Vec2 p; };
    std::vector<TouchCall> touches;
    std::vector<std::pair<KeyCode, bool>> keys;
    int background = 0, foreground = 0, quit = 0;
    void onTouch(TouchPhase phase, int id, const Vec2& p) override { touches.push_back({phase, id, p}); }
    void onKey(KeyCode code, bool pressed) override { keys.emplace_back(code, pressed); }
    void onEnterBackground() override { ++background; }
    void onEnterForeground() override { ++foreground; }
    void onQuitRequested() override { ++quit; }
    void onFrameResized(const Size&) override {}
    void onExposed() override {}
};

// SDL_PushEvent answers 1 when the event is queued, 0 when a filter dropped it and a negative
// number on error. A failed assertion returns from this helper only, so the test goes on and its
// later counts come up short.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// SDL_Event is a union, so the coordinates must go into the member that matches the type.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // A device id other than SDL_TOUCH_MOUSEID, which SDL puts on mouse events it makes out of
        // touches.
        e.motion.which = 0;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

}  // namespace

TEST(SdlBackend, EventsBecomeTouchesKeysAndLifecycleCallsAndTheContextDraws) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    auto backend = std::make_unique<SdlBackend>();
    BackendConfig config;
    config.frameSize = Size(320, 240);
    ASSERT_TRUE(backend->open(config));
    ASSERT_EQ(backend->getFrameSize(), Size(320, 240));
    Recorder rec;
    backend->pollEvents(rec);  // drop what the window manager sent at start
    // A fresh recorder clears lists and counters together, so the indexes and counts below cover
    // the pushed events alone.
    rec = Recorder();

    push(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    push(mouse(SDL_MOUSEMOTION, 15, 25));
    push(mouse(SDL_MOUSEBUTTONUP, 16, 26));
    push(mouse(SDL_MOUSEMOTION, 50, 50));  // no button: not a touch
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 × 320 = 160 and 0.25 × 240 = 60,
    // the point expected below.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    finger.type = SDL_FINGERUP;
    push(finger);
    // Two different keys stand for BACK. Each is sent in one direction only, so one press and one
    // release must arrive.
    push(key(SDL_KEYDOWN, SDLK_ESCAPE));
    push(key(SDL_KEYUP, SDLK_AC_BACK));
    push(window(SDL_WINDOWEVENT_MINIMIZED));
    push(window(SDL_WINDOWEVENT_RESTORED));
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    backend->pollEvents(rec);

    // Three from the mouse and two from the finger. It is an ASSERT because the lines below index
    // up to 4.
    ASSERT_EQ(rec.touches.size(), 5u);
    EXPECT_EQ(rec.touches[0].phase, TouchPhase::BEGAN);
    EXPECT_EQ(rec.touches[0].id, 0) << "the mouse is touch 0";
    EXPECT_EQ(rec.touches[0].p, Vec2(10, 20));
    EXPECT_EQ(rec.touches[1].phase, TouchPhase::MOVED);
    EXPECT_EQ(rec.touches[2].phase, TouchPhase::ENDED);
    EXPECT_EQ(rec.touches[3].phase, TouchPhase::BEGAN);
    EXPECT_GT(rec.touches[3].id, 0) << "fingers do not share the mouse's id";
    EXPECT_EQ(rec.touches[3].p, Vec2(160, 60));
    EXPECT_EQ(rec.touches[4].phase, TouchPhase::ENDED);
    EXPECT_EQ(rec.touches[4].id, rec.touches[3].id);
    ASSERT_EQ(rec.keys.size(), 2u);
    EXPECT_EQ(rec.keys[0], std::make_pair(KeyCode::BACK, true));
    EXPECT_EQ(rec.keys[1], std::make_pair(KeyCode::BACK, false));
    // Pins the number as well as the name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(KeyCode::BACK), 6);
    EXPECT_EQ(rec.background, 1);
    EXPECT_EQ(rec.foreground, 1);
    EXPECT_EQ(rec.quit, 1);

    // The window's context is installed for drawing: a frame draws into the back buffer.
    Renderer* r = RenderModule::getRenderer();
    ASSERT_NE(r, nullptr);
    r->beginFrame();
    r->addCustomCommand([] {
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    r->endFrame();
    // Starts at zero, so a red of 255 can only come from the read, which follows endFrame so that
    // the queued clear has run.
    uint8_t px[4] = {0, 0, 0, 0};
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    // The director goes while the window and its GL context still exist; the backend follows.
    Director::destroyInstance();
    backend.reset();
}

// A --size larger than the screen opens reduced to fit it, with its shape kept.
TEST(SdlBackend, AWindowLargerThanTheScreenIsReducedKeepingItsShape) {
    struct Case { Size wanted, bounds, opened; };
    // The tighter side sets the scale for both. For 2272 x 1280 on 1280 x 1024 that is 1280 / 2272
    // = 0.563, and 1280 × 0.563 gives 721; for 960 x 1440 on 1366 x 768 it is 768 / 1440, which
    // gives 512 wide.
    const Case cases[] = {
        {Size(1136, 640), Size(1920, 1080), Size(1136, 640)},   // fits: as asked
        {Size(1920, 1080), Size(1920, 1080), Size(1920, 1080)},  // exactly the screen
        {Size(2272, 1280), Size(1280, 1024), Size(1280, 721)},   // too wide
        {Size(960, 1440), Size(1366, 768), Size(512, 768)},      // too tall
        {Size(4000, 4000), Size(1024, 600), Size(600, 600)},     // both
        {Size(1136, 640), Size(0, 0), Size(1136, 640)},          // no screen known
    };
    for (const Case& c : cases) {
        const Size got = SdlBackend::fitWithin(c.wanted, c.bounds);
        EXPECT_EQ(got, c.opened) << c.wanted.width << "x" << c.wanted.height << " on " << c.bounds.width << "x"
                                 << c.bounds.height << " gave " << got.width << "x" << got.height;
    }
}
