// The application's frame loop on the headless backend.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessBackend.h"

using namespace engine;

namespace {

// Counts frames; ends the program after `lifetime` frames; background and foreground stop and
// restart the frame loop as the game does.
class CountingApp : public Application {
public:
    explicit CountingApp(int lifetime) : _lifetime(lifetime) {}
    // The timer is set on the scene before runWithScene, so it is in place when the scene enters.
    // Its interval of 0 makes it fire once per frame, so dts gets one entry for each frame the
    // director really ran.
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        scene->schedule([this](float dt) {
            dts.push_back(dt);
            // Compared with ==, so the end is asked for once, in the frame that brings dts to
            // _lifetime entries. The background test passes 1000 and runs far fewer frames, so
            // there the director never ends by itself.
            if (static_cast<int>(dts.size()) == _lifetime) Director::getInstance()->end();
        }, 0.f, "count");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
    std::vector<float> dts;

private:
    int _lifetime;
};

class ApplicationTest : public enginetest::EngineFixture {};

TEST_F(ApplicationTest, RunLoopStepsTheFixedClockUntilTheDirectorEnds) {
    HeadlessBackend backend;
    ASSERT_TRUE(backend.open(BackendConfig{Size(800, 600)}));
    CountingApp app(90);
    ASSERT_TRUE(app.launch(backend));
    EXPECT_EQ(director->getView()->getFrameSize(), Size(800, 600));
    EXPECT_EQ(app.run(backend), 0);
    ASSERT_EQ(app.dts.size(), 90u);
    for (float dt : app.dts) EXPECT_FLOAT_EQ(dt, 1.f / 60.f);
    EXPECT_EQ(Application::getInstance(), &app);
}

TEST_F(ApplicationTest, BackgroundHookStopsFramesUntilForeground) {
    HeadlessBackend backend;
    backend.open(BackendConfig{Size(1136, 640)});
    CountingApp app(1000);
    app.launch(backend);
    for (int i = 0; i < 5; ++i) app.runFrame(backend, 1.0 / 60);
    app.onEnterBackground();
    for (int i = 0; i < 5; ++i) app.runFrame(backend, 1.0 / 60);
    // The first five frames filled dts. The five run in the background must add nothing, though
    // runFrame was still called for them.
    EXPECT_EQ(app.dts.size(), 5u);
    app.onEnterForeground();
    app.runFrame(backend, 1.0 / 60);
    // One frame after the return to the foreground adds just one entry, so the stopped frames are
    // not made up for.
    EXPECT_EQ(app.dts.size(), 6u);
}

}  // namespace
