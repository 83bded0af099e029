// The whole drawing path as the hotdog program runs it: headless backend with the EGL
// graphics context, an application, the script driver's `shot`, and transitions on screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/automation/ScriptDriver.h"
#include "engine/automation/ScriptParser.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/egl/EglGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/transitions/TransitionMoveInR.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Puts one small known scene on a headless backend, steps it with short scripts, and checks pixels
// either in the PNG files the shots write or straight from the EGL screen. The fixture owns the
// backend and the application; each script gets a new driver, while the director and its scene
// carry on from the script before. The last test starts the built program as a child process
// instead, and is compiled only when the program's path is defined.
constexpr int kW = 160, kH = 120;

// The layer is given no size; the tests count on it covering the whole frame.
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
        // The design size equals the frame size, so one design unit is one pixel and the tests can
        // use scene coordinates as pixel positions.
        d->getView()->setDesignResolutionSize(kW, kH, ResolutionPolicy::NO_BORDER);
        Scene* scene = colourScene({0, 0, 255, 255});
        square = LayerColor::create({255, 0, 0, 255}, 40, 30);
        scene->addChild(square, 1);
        // All four texels are the same green, so filtering while scaling cannot change the colour.
        // At scale 10 the 2 x 2 picture covers 20 x 20 around (80, 60).
        const uint8_t green[4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
        auto* tex = new Texture2D();
        tex->initWithData(green, 2, 2);
        Sprite* s = Sprite::createWithTexture(tex);
        // Drops the reference that new gave; the sprite keeps the texture alive from here on.
        tex->release();
        s->setScale(10.f);
        s->setPosition(Vec2(kW / 2.f, kH / 2.f));
        scene->addChild(s, 2);
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    // Borrowed from the scene, which holds it as a child: use it only while that scene is alive.
    LayerColor* square = nullptr;
};

class ShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // literal.
        char tmpl[] = "/tmp/hotdog-shot-XXXXXX";
        folder = mkdtemp(tmpl);
        backend = std::make_unique<HeadlessBackend>();
        backend->setGraphicsContext(std::make_unique<EglGraphicsContext>());
        BackendConfig config;
        config.frameSize = Size(kW, kH);
        ASSERT_TRUE(backend->open(config));
        app = std::make_unique<ShotApp>();
        // Launching comes last because building the scene creates a texture, which needs a current
        // GL context.
        ASSERT_TRUE(app->launch(*backend));
    }
    // The draw switch is static and would otherwise carry over into the next test. The director,
    // with its scene, goes before the application and the backend whose context the textures live
    // in.
    void TearDown() override {
        RenderModule::setDrawEveryFrame(true);
        Director::destroyInstance();
        app.reset();
        backend.reset();
        fs::remove_all(folder);
    }
    // Gives -1 with the parser's message when the text does not parse, otherwise the driver's own
    // result, where the tests take 0 as success. A line "shot small" ends up in shots/small.png
    // under the test's folder.
    int runScript(const std::string& text, std::string& error) {
        std::vector<ScriptCommand> commands;
        if (!ScriptParser::parse(text, commands, error)) return -1;
        ScriptDriver driver(*app, *backend);
        driver.setShotsFolder(folder + "/shots");
        driver.setShotHandler(RenderModule::writeScreenshot);
        return driver.run(commands, error);
    }
    std::string folder;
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
    // Design y 10 is row 120 - 1 - 10 = 109 of the file.
    EXPECT_EQ(at(10, 10), Color4B(255, 0, 0, 255)) << "red square at the bottom left";
    EXPECT_EQ(at(kW / 2, kH / 2), Color4B(0, 255, 0, 255)) << "green sprite in the middle";
    EXPECT_EQ(at(kW - 5, kH - 5), Color4B(0, 0, 255, 255)) << "blue background";
    EXPECT_EQ(at(50, 10), Color4B(0, 0, 255, 255)) << "the square is 40 wide";
    Renderer* r = Director::getInstance()->getRenderer();
    ASSERT_NE(r, nullptr);
    // One quad each for the background, the square and the sprite.
    EXPECT_EQ(r->getFrameStats().quads, 3);
}

// The screen's pixels as they are now, without drawing (rows top-down).
Color4B rawScreenAt(Backend& backend, int x, int y) {
    auto* graphics = dynamic_cast<EglGraphicsContext*>(backend.getGraphicsContext());
    std::vector<uint8_t> rows = graphics->getContext()->readScreen();
    // Four bytes a pixel, rows from the top: (10, 10) starts at (109 × 160 + 10) × 4 = 69800.
    const uint8_t* p = &rows[(static_cast<std::size_t>(kH - 1 - y) * kW + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

TEST_F(ShotTest, OnDemandFramesRunButTheScreenIsDrawnOnlyWhenRead) {
    std::string error;
    // Drawn while every frame still draws, to leave a red square on the screen as the mark to
    // compare with.
    ASSERT_EQ(runScript("frames 1\n", error), 0) << error;
    ASSERT_EQ(rawScreenAt(*backend, 10, 10), Color4B(255, 0, 0, 255));

    RenderModule::setDrawEveryFrame(false);
    // Were any of the next frames drawn to the screen, the square would turn yellow there.
    app->square->setColor(Color3B(255, 255, 0));
    // A render texture drawn into during a frame is drawn as always: the game reads captures.
    RenderTexture* capture = RenderTexture::create(4, 4);
    LayerColor* magenta = LayerColor::create({255, 0, 255, 255}, 4, 4);
    // Neither node is in the scene, so these references keep both alive until the callback has run
    // and the pixels are read; the releases below balance them.
    capture->retain();
    magenta->retain();
    // With no delay the callback fires within the frames run next, so the capture is drawn from
    // inside a frame while screen drawing is off.
    app->square->scheduleOnce([capture, magenta](float) {
        capture->beginWithClear(0, 0, 0, 0);
        capture->drawNode(magenta);
        capture->end();
    }, 0.f, "capture");
    ASSERT_EQ(runScript("frames 3\n", error), 0) << error;
    EXPECT_EQ(rawScreenAt(*backend, 10, 10), Color4B(255, 0, 0, 255)) << "frames leave the screen alone";
    // Frames that are not drawn must not leave their commands queued, or they would pile up until
    // the next read.
    EXPECT_EQ(Director::getInstance()->getRenderer()->pendingCommandCount(), 0u);
    // The caller owns the returned image and releases it below.
    Image* drawn = capture->newImage();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->getPixel(1, 1), Color4B(255, 0, 255, 255));
    drawn->release();
    magenta->release();
    capture->release();

    // A shot, then a plain read, show the last frame run.
    ASSERT_EQ(runScript("shot late\n", error), 0) << error;
    Image late;
    ASSERT_TRUE(late.initWithImageFile(folder + "/shots/late.png"));
    EXPECT_EQ(late.getPixel(10, kH - 1 - 10), Color4B(255, 255, 0, 255));
    EXPECT_EQ(late.getPixel(kW / 2, kH / 2), Color4B(0, 255, 0, 255));
    app->square->setColor(Color3B(255, 255, 255));
    ASSERT_EQ(runScript("frames 1\n", error), 0) << error;
    // Draws the scene as the last frame left it; the raw read below does no drawing of its own.
    RenderModule::drawScreenNow();
    EXPECT_EQ(rawScreenAt(*backend, 10, 10), Color4B(255, 255, 255, 255));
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
    // Halfway, the edge between the scenes is near x = 80. Sampling at 40 and 120 stays well clear
    // of it, so a small timing difference does not matter.
    EXPECT_EQ(half.getPixel(kW / 4, y), Color4B(0, 0, 255, 255)) << "the old scene on the left";
    EXPECT_EQ(half.getPixel(kW * 3 / 4, y), Color4B(255, 255, 0, 255)) << "the new one coming in on the right";
    // By now 1.5 seconds have passed, more than the move takes, so the new scene fills both
    // halves.
    EXPECT_EQ(done.getPixel(kW / 4, y), Color4B(255, 255, 0, 255));
    EXPECT_EQ(done.getPixel(kW * 3 / 4, y), Color4B(255, 255, 0, 255));
}

#ifdef HOTDOG_PROGRAM
// The same path from the command line: --headless picks the EGL context, `shot` writes the
// frame at the size asked for.
TEST(HotdogProgramShot, HeadlessShotWritesAPngOfTheFrameSize) {
    char tmpl[] = "/tmp/hotdog-progshot-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    {
        // The inner block closes the stream, so the script is fully written before the program
        // reads it.
        std::ofstream script(dir + "/s.txt");
        script << "frames 2\nshot first\n";
    }
    // Each path is in single quotes for the shell. Standard output is dropped and errors go to a
    // file in the same folder.
    std::string cmd = std::string("'") + HOTDOG_PROGRAM + "' --headless --size 320x200 --data '" + dir +
                      "/data' --shots '" + dir + "/shots' --script '" + dir + "/s.txt' >/dev/null 2>'" + dir + "/err'";
    // On POSIX this is a wait status, and 0 means the program exited normally with code 0.
    int status = std::system(cmd.c_str());
    EXPECT_EQ(status, 0);
    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(dir + "/shots/first.png"));
    EXPECT_EQ(shot.getWidth(), 320);
    EXPECT_EQ(shot.getHeight(), 200);
    // The program opens on the game, whose first frames show the loading picture centred over
    // the whole screen (a 1024 x 640 design area for this frame): the shot's mean colour is that
    // of the picture's middle 1024 x 640.
    Image loading;
    ASSERT_TRUE(loading.initWithImageFile(std::string(HOTDOG_ASSET_DIR) + "/loading/loading_1136x768.jpg"));
    // The rectangle must lie inside the image and not be empty, since the sums are divided by its
    // area.
    auto mean = [](const Image& img, int x0, int y0, int w, int h) {
        double sum[3] = {0, 0, 0};
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                Color4B c = img.getPixel(x, y);
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
            }
        double n = double(w) * h;
        return std::array<double, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    auto seen = mean(shot, 0, 0, 320, 200);
    // For a 1136 x 768 picture the middle part starts at (56, 64).
    auto expected = mean(loading, (loading.getWidth() - 1024) / 2, (loading.getHeight() - 640) / 2, 1024, 640);
    // The shot shows that part shrunk 3.2 times (1024 / 320), so single pixels do not match one to
    // one; the averages should agree within the tolerance.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], expected[i], 10.0) << "channel " << i;
    EXPECT_EQ(shot.getPixel(160, 100).a, 255);
    fs::remove_all(dir);
}
#endif
