// The whole drawing path as the hotdog program runs it: headless backend with the EGL
// graphics context, an application, the script driver's `shot`, and transitions on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/automation/ScriptDriver.h"
#include "engine/automation/ScriptParser.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/headless/EglGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionMoveInR.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kW = 160, kH = 120;

Scene* colourScene(Color4B background) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(background));
    return scene;
}

// A small scene: blue background, a red square at the bottom left, a green sprite centred.
class ShotApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        d->getView()->setDesignResolutionSize(kW, kH, ResolutionPolicy::NO_BORDER);
        Scene* scene = colourScene({0, 0, 255, 255});
        scene->addChild(LayerColor::create({255, 0, 0, 255}, 40, 30), 1);
        const uint8_t green[4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
        auto* tex = new Texture2D();
        tex->initWithData(green, 2, 2);
        Sprite* s = Sprite::createWithTexture(tex);
        tex->release();
        s->setScale(10.f);
        s->setPosition(Vec2(kW / 2.f, kH / 2.f));
        scene->addChild(s, 2);
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class ShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/hotdog-shot-XXXXXX";
        folder = mkdtemp(tmpl);
        backend = std::make_unique<HeadlessBackend>();
        backend->setGraphicsContext(std::make_unique<EglGraphicsContext>());
        BackendConfig config;
        config.frameSize = Size(kW, kH);
        ASSERT_TRUE(backend->open(config));
        app = std::make_unique<ShotApp>();
        ASSERT_TRUE(app->launch(*backend));
    }
    void TearDown() override {
        Director::destroyInstance();
        app.reset();
        backend.reset();
        fs::remove_all(folder);
    }
    int runScript(const std::string& text, std::string& error) {
        std::vector<ScriptCommand> commands;
        if (!ScriptParser::parse(text, commands, error)) return -1;
        ScriptDriver driver(*app, *backend, out);
        driver.setShotsFolder(folder + "/shots");
        return driver.run(commands, error);
    }
    std::string folder;
    std::ostringstream out;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<ShotApp> app;
};

}  // namespace

TEST_F(ShotTest, ShotWritesTheFrameAsAPngShowingTheScene) {
    std::string error;
    ASSERT_EQ(runScript("frames 2\nshot small\n", error), 0) << error;
    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(folder + "/shots/small.png"));
    ASSERT_EQ(shot.getWidth(), kW);
    ASSERT_EQ(shot.getHeight(), kH);
    // Rows top-down in the file; design y counts up from the bottom.
    auto at = [&](int x, int y) { return shot.getPixel(x, kH - 1 - y); };
    EXPECT_EQ(at(10, 10), Color4B(255, 0, 0, 255)) << "red square at the bottom left";
    EXPECT_EQ(at(kW / 2, kH / 2), Color4B(0, 255, 0, 255)) << "green sprite in the middle";
    EXPECT_EQ(at(kW - 5, kH - 5), Color4B(0, 0, 255, 255)) << "blue background";
    EXPECT_EQ(at(50, 10), Color4B(0, 0, 255, 255)) << "the square is 40 wide";
    Renderer* r = Director::getInstance()->getRenderer();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getFrameStats().quads, 3);
}

TEST_F(ShotTest, TransitionShowsBothScenesSliding) {
    std::string error;
    ASSERT_EQ(runScript("frames 1\n", error), 0) << error;
    Director::getInstance()->replaceScene(TransitionMoveInR::create(1.0f, colourScene({255, 255, 0, 255})));
    // Half of the one-second move: the new scene has come in over the right half.
    ASSERT_EQ(runScript("wait 0.5\nshot half\nwait 1\nshot done\n", error), 0) << error;
    Image half, done;
    ASSERT_TRUE(half.initWithImageFile(folder + "/shots/half.png"));
    ASSERT_TRUE(done.initWithImageFile(folder + "/shots/done.png"));
    const int y = kH / 2;
    EXPECT_EQ(half.getPixel(kW / 4, y), Color4B(0, 0, 255, 255)) << "the old scene on the left";
    EXPECT_EQ(half.getPixel(kW * 3 / 4, y), Color4B(255, 255, 0, 255)) << "the new one coming in on the right";
    EXPECT_EQ(done.getPixel(kW / 4, y), Color4B(255, 255, 0, 255));
    EXPECT_EQ(done.getPixel(kW * 3 / 4, y), Color4B(255, 255, 0, 255));
}
