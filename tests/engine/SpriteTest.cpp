// Sprites and colour layers drawn through the real renderer: tint, anchors, z-order, frames,
// and what the tree dump learns from them.
#include <gtest/gtest.h>

#include <set>

#include "SceneRenderFixture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/String.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/egl/EglGraphicsContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Image.h"
#include "engine/render/ProgramBinaryCache.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

using namespace engine;
using testing_render::SceneRenderTest;

TEST_F(SceneRenderTest, TintAndOpacityMultiplyThePicture) {
    Node* root = Node::create();
    // A light grey picture tinted orange at half opacity over black.
    Sprite* s = Sprite::createWithTexture(solid({200, 200, 200, 255}, 16, 16));
    ASSERT_NE(s, nullptr);
    s->setPosition(Vec2(20, 20));
    s->setColor(Color3B(255, 128, 0));
    s->setOpacity(128);
    root->addChild(s);
    drawFrame(root);
    // 200 × (255, 128, 0)/255 × 128/255 over black.
    EXPECT_COLOR_NEAR(screenAt(20, 20), Color4B(100, 50, 0, 255), 2);
    EXPECT_COLOR_NEAR(screenAt(40, 40), Color4B(0, 0, 0, 255), 0);
}

TEST_F(SceneRenderTest, AnchorsPlaceSpritesAndZOrderDecidesWhatIsOnTop) {
    Node* root = Node::create();
    Sprite* red = Sprite::createWithTexture(solid({255, 0, 0, 255}, 20, 20));
    Sprite* blue = Sprite::createWithTexture(solid({0, 0, 255, 255}, 20, 20));
    Sprite* green = Sprite::createWithTexture(solid({0, 255, 0, 255}, 20, 20));
    red->setAnchorPoint(Vec2(0, 0));  // covers 10..30
    red->setPosition(Vec2(10, 10));
    blue->setPosition(Vec2(30, 30));  // middle anchor: covers 20..40
    green->setAnchorPoint(Vec2(1, 1));
    green->setPosition(Vec2(50, 50)); // covers 30..50, same z as blue, added later
    root->addChild(blue, 0);
    root->addChild(red, 1);           // added after blue but drawn above it by z
    root->addChild(green, 0);
    drawFrame(root);
    EXPECT_COLOR_NEAR(screenAt(12, 12), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(25, 25), Color4B(255, 0, 0, 255), 0) << "higher z on top";
    EXPECT_COLOR_NEAR(screenAt(35, 35), Color4B(0, 255, 0, 255), 0) << "equal z: later arrival on top";
    EXPECT_COLOR_NEAR(screenAt(38, 22), Color4B(0, 0, 255, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(9, 9), Color4B(0, 0, 0, 255), 0);
    // Three textures, three draw calls; the renderer cannot merge across textures.
    EXPECT_EQ(renderer->getFrameStats().drawCalls, 3);

    // Scaling about the anchor: blue doubled around (30, 30) covers 10..50.
    blue->setScale(2.f);
    blue->setLocalZOrder(5);
    drawFrame(root);
    EXPECT_COLOR_NEAR(screenAt(12, 47), Color4B(0, 0, 255, 255), 0);
}

TEST_F(SceneRenderTest, FramesRectanglesAndFileSpritesShowTheRightTexels) {
    // A 2×1 picture, left texel red, right texel green; rect (1, 0, 1, 1) shows the green one.
    std::string path = folder + "/two.png";
    {
        const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255};
        Image img;
        ASSERT_TRUE(img.initWithRawData(px, 2, 1));
        ASSERT_TRUE(img.saveToFile(path));
    }
    Node* root = Node::create();
    root->retain();  // lives across the pool drains below
    Sprite* whole = Sprite::create(path);
    ASSERT_NE(whole, nullptr);
    Sprite* right = Sprite::create(path, Rect(1, 0, 1, 1));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(whole->getTexture(), right->getTexture()) << "the cache loads a file once";
    EXPECT_EQ(right->getContentSize(), Size(1, 1));
    whole->setScale(10.f);
    whole->setPosition(Vec2(20, 20));  // covers 10..30 × 15..25
    right->setScale(10.f);
    right->setPosition(Vec2(60, 20));
    whole->getTexture()->setAliasTexParameters();
    root->addChild(whole);
    root->addChild(right);
    drawFrame(root);
    EXPECT_COLOR_NEAR(screenAt(12, 20), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(28, 20), Color4B(0, 255, 0, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(60, 20), Color4B(0, 255, 0, 255), 0);
    EXPECT_EQ(renderer->getFrameStats().drawCalls, 1) << "two sprites of one texture share a draw call";

    std::string dump;
    whole->describeExtra(dump);
    EXPECT_EQ(dump, " image=" + path);

    // An animation frame switch shows another picture and reports it in the dump.
    std::string bluePath = writePng("blue.png", {0, 0, 255, 255}, 4, 4);
    whole->showAnimationFrame(SpriteFrame::create(bluePath));
    EXPECT_EQ(whole->getContentSize(), Size(4, 4));
    dump.clear();
    whole->describeExtra(dump);
    EXPECT_EQ(dump, " image=" + bluePath);
    whole->showAnimationFrame(String::create(path));
    EXPECT_EQ(whole->getContentSize(), Size(2, 1));
    // A texture handed over directly names no file, so the dump drops the old picture's path.
    whole->setTexture(right->getTexture());
    dump.clear();
    whole->describeExtra(dump);
    EXPECT_EQ(dump, "");
    whole->setTexture(path);
    dump.clear();
    whole->describeExtra(dump);
    EXPECT_EQ(dump, " image=" + path);

    // Unused textures leave the cache; ones in use stay.
    TextureCache* cache = TextureCache::getInstance();
    EXPECT_EQ(cache->count(), 2u);
    pool.clear();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->count(), 1u) << "blue.png is no longer shown by anyone";
    root->removeAllChildren();
    pool.clear();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->count(), 0u);
    root->release();
}

// The memory follows the screen: at the end of the frame that changes scenes, the pictures only
// the old scene showed are let go; those the new one shows, and those of a scene still on the
// stack beneath, stay.
TEST_F(SceneRenderTest, ASceneChangeReleasesThePicturesNoSceneShows) {
    const std::string shared = writePng("shared.png", {255, 0, 0, 255}, 8, 8);
    const std::string first = writePng("first.png", {0, 255, 0, 255}, 16, 16);
    const std::string second = writePng("second.png", {0, 0, 255, 255}, 4, 4);
    auto sceneOf = [](std::initializer_list<std::string> paths) {
        Scene* scene = Scene::create();
        for (const std::string& p : paths) scene->addChild(Sprite::create(p));
        return scene;
    };
    Director* director = Director::getInstance();
    TextureCache* cache = TextureCache::getInstance();
    director->runWithScene(sceneOf({shared, first}));
    director->mainLoop(1.0 / 60);
    const std::size_t withFirst = Texture2D::liveBytes();

    director->pushScene(sceneOf({shared, second}));
    director->mainLoop(1.0 / 60);
    EXPECT_NE(cache->getTextureForKey(first), nullptr) << "the scene beneath still shows it";

    director->popScene();
    director->replaceScene(sceneOf({shared}));
    director->mainLoop(1.0 / 60);
    EXPECT_EQ(cache->getTextureForKey(first), nullptr);
    EXPECT_EQ(cache->getTextureForKey(second), nullptr);
    EXPECT_NE(cache->getTextureForKey(shared), nullptr);
    EXPECT_EQ(withFirst - Texture2D::liveBytes(), 16u * 16u * 4u);
}

TEST_F(SceneRenderTest, RewritingAPictureDropsTheTexturesDerivedFromItAndLiveBytesFollowTextures) {
    const std::string path = writePng("fav.png", {255, 0, 0, 255}, 8, 4);
    TextureCache* cache = TextureCache::getInstance();
    const std::size_t before = Texture2D::liveBytes();
    ASSERT_NE(cache->addImage(path), nullptr);
    Image small;
    const std::vector<uint8_t> px(2 * 1 * 4, 255);
    ASSERT_TRUE(small.initWithRawData(px.data(), 2, 1));
    const std::string derived = TextureCache::derivedKey(path, "thumbnail");
    ASSERT_NE(cache->addImage(&small, derived), nullptr);
    // A key that only shares the beginning of the path belongs to another file.
    ASSERT_NE(cache->addImage(&small, path + "x#thumbnail"), nullptr);
    EXPECT_EQ(Texture2D::liveBytes() - before, (8u * 4u + 2u + 2u) * 4u);

    writePng("fav.png", {0, 0, 255, 255}, 8, 4);  // the engine's writer tells the cache
    EXPECT_EQ(cache->getTextureForKey(path), nullptr);
    EXPECT_EQ(cache->getTextureForKey(derived), nullptr);
    EXPECT_NE(cache->getTextureForKey(path + "x#thumbnail"), nullptr);
    EXPECT_EQ(Texture2D::liveBytes() - before, 2u * 4u) << "only the unrelated texture is left alive";
}

TEST_F(SceneRenderTest, MissingPictureGivesNoSpriteAndALogLine) {
    std::vector<std::string> lines;
    setLogObserver([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(Sprite::create(folder + "/nothing-here.png"), nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("nothing-here.png"), std::string::npos);
}

TEST_F(SceneRenderTest, ColourLayerFillsItsRectangleAndBlendsOverWhatIsBelow) {
    Node* root = Node::create();
    LayerColor* back = LayerColor::create(Color4B(0, 0, 255, 255), 40, 30);
    LayerColor* half = LayerColor::create(Color4B(255, 0, 0, 128), 20, 20);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(half, nullptr);
    half->setPosition(Vec2(30, 20));  // layers sit by their lower-left corner
    root->addChild(back);
    root->addChild(half);
    drawFrame(root);
    EXPECT_COLOR_NEAR(screenAt(5, 5), Color4B(0, 0, 255, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(35, 25), Color4B(128, 0, 127, 255), 2) << "half red over blue";
    EXPECT_COLOR_NEAR(screenAt(45, 35), Color4B(128, 0, 0, 255), 2) << "half red over black";
    EXPECT_COLOR_NEAR(screenAt(55, 45), Color4B(0, 0, 0, 255), 0);
    EXPECT_EQ(renderer->getFrameStats().drawCalls, 1) << "colour layers batch together";
}

TEST_F(SceneRenderTest, RelativePicturePathsAreLookedUpInTheAssetFolder) {
    std::filesystem::create_directories(folder + "/assets/UI");
    std::string full = writePng("assets/UI/btn.png", {10, 20, 30, 255}, 3, 2);
    FileUtils::setAssetRoot(folder + "/assets");
    Sprite* s = Sprite::create("UI/btn.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(3, 2));
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(full), s->getTexture()) << "cached under the full path";
    std::string dump;
    s->describeExtra(dump);
    EXPECT_EQ(dump, " image=UI/btn.png") << "the dump shows the path as the game gave it";
    FileUtils::setAssetRoot("");
}

TEST_F(SceneRenderTest, FrameAnimationSwitchesThePictureOnScreen) {
    // Two frames of 0.1 s each, repeated: red, then green, then red again.
    std::string red = writePng("fire1.png", {255, 0, 0, 255}, 10, 10);
    std::string green = writePng("fire2.png", {0, 255, 0, 255}, 10, 10);
    Vector<Ref> frames;
    frames.pushBack(SpriteFrame::create(red));
    frames.pushBack(SpriteFrame::create(green));
    Animation* animation = Animation::create(frames, 0.1f);
    ASSERT_NE(animation, nullptr);
    Scene* scene = Scene::create();
    Sprite* fire = Sprite::create(red);
    fire->setPosition(Vec2(20, 20));
    scene->addChild(fire);
    Director* d = Director::getInstance();
    d->runWithScene(scene);
    fire->runAction(RepeatForever::create(Animate::create(animation)));
    auto colourAfter = [&](int frameCount) {
        for (int i = 0; i < frameCount; ++i) d->mainLoop(1.0 / 60.0);
        return screenAt(20, 20);
    };
    EXPECT_COLOR_NEAR(colourAfter(3), Color4B(255, 0, 0, 255), 0);
    EXPECT_COLOR_NEAR(colourAfter(6), Color4B(0, 255, 0, 255), 0) << "second frame after 0.1 s";
    std::string dump;
    fire->describeExtra(dump);
    EXPECT_EQ(dump, " image=" + green);
    EXPECT_COLOR_NEAR(colourAfter(6), Color4B(255, 0, 0, 255), 0) << "round again";
}

// What a sprite's running frame animations will show: a sequence's animations still to come,
// all of a repeated one, and a frame given as a path once its picture is loaded.
TEST_F(SceneRenderTest, ASpriteNamesTheTexturesItsRunningAnimationsWillShow) {
    Texture2D* a = solid(Color4B(255, 0, 0, 255));
    Texture2D* b = solid(Color4B(0, 255, 0, 255));
    const std::string path = writePng("frame.png", {0, 0, 255, 255}, 4, 4);
    Texture2D* c = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(c, nullptr);
    RefPtr<Texture2D> keep(c);  // cached beyond the scene change, as a shown picture would be
    auto animate = [](std::initializer_list<Ref*> frames) {
        Vector<Ref> v;
        for (Ref* f : frames) v.pushBack(f);
        return Animate::create(Animation::create(v, 0.1f));
    };
    auto frameOf = [](Texture2D* t) { return SpriteFrame::createWithTexture(t, Rect(Vec2::ZERO, t->getContentSize())); };
    auto twoParts = [&] {
        return Sequence::create({animate({frameOf(a), frameOf(a)}), animate({frameOf(b), String::create(path)})});
    };
    Scene* scene = Scene::create();
    Sprite* once = Sprite::createWithTexture(a);
    Sprite* repeated = Sprite::createWithTexture(a);
    Sprite* still = Sprite::createWithTexture(a);
    scene->addChild(once);
    scene->addChild(repeated);
    scene->addChild(still);
    Director* d = Director::getInstance();
    d->runWithScene(scene);
    once->runAction(twoParts());
    repeated->runAction(RepeatForever::create(twoParts()));
    using Set = std::set<Texture2D*>;
    auto texturesOf = [](const Sprite* s) {
        std::vector<Texture2D*> t = s->getAnimationTextures();
        EXPECT_EQ(Set(t.begin(), t.end()).size(), t.size()) << "each texture once";
        return Set(t.begin(), t.end());
    };
    d->mainLoop(1.0 / 60.0);
    EXPECT_EQ(texturesOf(once), Set({a, b, c}));
    EXPECT_EQ(texturesOf(repeated), Set({a, b, c}));
    EXPECT_TRUE(texturesOf(still).empty());
    for (int i = 0; i < 15; ++i) d->mainLoop(1.0 / 60.0);  // 0.27 s: into the second part
    EXPECT_EQ(texturesOf(once), Set({b, c})) << "the first part is over";
    EXPECT_EQ(texturesOf(repeated), Set({a, b, c})) << "the repeat plays the first part again";
}

TEST(RenderModuleTest, DirectorFramesFillTheScreenTheRendererWasInstalledOn) {
    // Nothing but the graphics context: the director's view must take the screen's size.
    AutoreleasePool pool;
    auto graphics = std::make_unique<EglGraphicsContext>();
    ASSERT_TRUE(graphics->create(Size(96, 64)));
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getView()->getFrameSize(), Size(96, 64));
    Scene* scene = Scene::create();
    LayerColor* square = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
    square->setPosition(Vec2(20, 20));
    scene->addChild(square);
    director->runWithScene(scene);
    director->mainLoop(1.0 / 60.0);
    auto rows = graphics->getContext()->readScreen();
    const uint8_t* p = &rows[(static_cast<std::size_t>(64 - 1 - 25) * 96 + 25) * 4];
    EXPECT_COLOR_NEAR(Color4B(p[0], p[1], p[2], p[3]), Color4B(255, 0, 0, 255), 0);
    pool.clear();
    Director::destroyInstance();
}

// On a dense screen a picture is loaded from its 2x or 3x copy (2x/PATH, 3x/PATH in the asset
// folder): the nearest density at or above the screen's scale, else the largest below, else
// the picture itself. The sprite keeps the 1x size in points and the path as the game gave it.
TEST_F(SceneRenderTest, DenseScreensLoadTheNearestDenserCopyAtTheSameSizeInPoints) {
    const Color4B one{200, 0, 0, 255}, two{0, 200, 0, 255}, three{0, 0, 200, 255};
    for (const char* d : {"assets/UI", "assets/2x/UI", "assets/3x/UI"})
        std::filesystem::create_directories(folder + "/" + d);
    writePng("assets/UI/all.png", one, 4, 3);
    writePng("assets/2x/UI/all.png", two, 8, 6);
    writePng("assets/3x/UI/all.png", three, 12, 9);
    writePng("assets/UI/two.png", one, 4, 3);
    writePng("assets/2x/UI/two.png", two, 8, 6);
    writePng("assets/UI/plain.png", one, 4, 3);
    FileUtils::setAssetRoot(folder + "/assets");
    struct Case { float scale; const char* path; Color4B shown; int texels; };
    const Case cases[] = {
        {1.f, "UI/all.png", one, 4},      {1.0002f, "UI/all.png", one, 4}, {1.5f, "UI/all.png", two, 8},
        {2.f, "UI/all.png", two, 8},      {2.5f, "UI/all.png", three, 12}, {4.f, "UI/all.png", three, 12},
        {2.5f, "UI/two.png", two, 8},     {3.f, "UI/plain.png", one, 4},
    };
    View* view = Director::getInstance()->getView();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at scale " + std::to_string(c.scale));
        TextureCache::getInstance()->removeAllTextures();
        view->setFrameSize(Size(kWidth * c.scale, kHeight * c.scale));
        Sprite* s = Sprite::create(c.path);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size(4, 3)) << "the size in points never changes";
        EXPECT_EQ(s->getTexture()->getPixelsWide(), c.texels);
        std::string dump;
        s->describeExtra(dump);
        EXPECT_EQ(dump, std::string(" image=") + c.path);
        // Drawn at one pixel per point, the whole dense picture lands on its 4 × 3 points.
        Node* root = Node::create();
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(Vec2(10, 10));
        root->addChild(s);
        drawFrame(root);
        EXPECT_COLOR_NEAR(screenAt(10, 10), c.shown, 2);
        EXPECT_COLOR_NEAR(screenAt(13, 12), c.shown, 2);
        EXPECT_COLOR_NEAR(screenAt(14, 12), Color4B(0, 0, 0, 255), 0);
        EXPECT_COLOR_NEAR(screenAt(13, 13), Color4B(0, 0, 0, 255), 0);
    }
    view->setFrameSize(Size(kWidth, kHeight));
    FileUtils::setAssetRoot("");
}

// A picture decoded ahead on a helper thread is the one its load hands out; a file the engine
// writes meanwhile is read anew, and a decode that fails is logged by the load, on the thread
// that loads, and by it alone.
TEST_F(SceneRenderTest, APictureDecodedAheadIsTheOneLoadedAndItsFailuresAreTheLoadersToLog) {
    TextureCache* cache = TextureCache::getInstance();
    const std::string red = writePng("red.png", {255, 0, 0, 255}, 12, 6);
    cache->decodeAhead(red);
    Sprite* sprite = Sprite::create(red);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 6));
    sprite->setPosition(Vec2(20, 20));
    drawFrame(sprite);
    EXPECT_COLOR_NEAR(screenAt(20, 20), Color4B(255, 0, 0, 255), 0);

    const std::string rewritten = writePng("later.png", {255, 0, 0, 255}, 12, 6);
    cache->decodeAheadCentre(rewritten, Size(4, 2));
    writePng("later.png", {0, 0, 255, 255}, 12, 6);  // through the engine's writer
    Texture2D* part = cache->addImageCentre(rewritten, Size(4, 2));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(6, 4)) << "the centred part and a point around it";
    Sprite* blue = Sprite::createWithTexture(part);
    blue->setPosition(Vec2(50, 30));
    drawFrame(blue);
    EXPECT_COLOR_NEAR(screenAt(50, 30), Color4B(0, 0, 255, 255), 0);

    std::vector<std::string> lines;
    const std::thread::id self = std::this_thread::get_id();
    bool otherThread = false;
    setLogObserver([&](const std::string& l) {
        lines.push_back(l);
        if (std::this_thread::get_id() != self) otherThread = true;
    });
    const std::string missing = folder + "/gone.png";
    cache->decodeAhead(missing);
    EXPECT_EQ(cache->addImage(missing), nullptr);
    setLogObserver({});
    EXPECT_FALSE(otherThread);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("gone.png"), std::string::npos);
}

// The renderer's warm-up draw before the first frame leaves nothing on it.
TEST(RenderModuleTest, TheWarmUpBeforeTheFirstSceneLeavesNoMarkOnItsFrame) {
    AutoreleasePool pool;
    auto graphics = std::make_unique<EglGraphicsContext>();
    ASSERT_TRUE(graphics->create(Size(96, 64)));
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    director->mainLoop(1.0 / 60.0);
    auto rows = graphics->getContext()->readScreen();
    int marked = 0;
    for (std::size_t i = 0; i < rows.size(); i += 4)
        if (rows[i] || rows[i + 1] || rows[i + 2]) ++marked;
    EXPECT_EQ(marked, 0);
    pool.clear();
    Director::destroyInstance();
}

// A linked program is kept as a binary and a later one of the same sources loads from it; a
// file that is cut short, damaged or made for other sources is passed over, and the program is
// compiled (and the file made good) as if there were none.
TEST_F(SceneRenderTest, ProgramsLoadFromTheBinaryAnEarlierLinkKeptAndPassOverABadOne) {
    const std::string store = folder + "/programs";
    ProgramBinaryCache::setFolder(store);
    const std::string vertex = GLProgram::kSpriteVertexSource;
    const std::string fragment = std::string(GLProgram::kSpriteFragmentSource) + "\n// a variant of its own\n";
    RefPtr<GLProgram> first(GLProgram::createWithSources(vertex, fragment));
    ASSERT_NE(first.get(), nullptr);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(store)) files.push_back(entry.path().string());
    ASSERT_EQ(files.size(), 1u);
    const std::string file = files[0];
    auto loads = [&](const std::string& v, const std::string& f) {
        const GLuint program = glCreateProgram();
        const bool ok = ProgramBinaryCache::load(program, v, f);
        glDeleteProgram(program);
        return ok;
    };
    EXPECT_TRUE(loads(vertex, fragment));
    EXPECT_FALSE(loads(vertex, fragment + " "));

    // Draws as the compiled one does.
    RefPtr<GLProgram> loaded(GLProgram::createWithSources(vertex, fragment));
    ASSERT_NE(loaded.get(), nullptr);
    Sprite* sprite = Sprite::createWithTexture(solid(Color4B(0, 200, 0, 255)));
    sprite->setGLProgramState(GLProgramState::create(loaded.get()));
    sprite->setPosition(Vec2(30, 30));
    drawFrame(sprite);
    EXPECT_COLOR_NEAR(screenAt(30, 30), Color4B(0, 200, 0, 255), 0);

    const std::uintmax_t size = std::filesystem::file_size(file);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"cut short", [&] { std::filesystem::resize_file(file, size / 2); }},
        {"a byte changed",
         [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(size - 10));
             f.put('\x5a');
         }},
        {"empty", [&] { std::ofstream(file, std::ios::trunc); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.apply();
        EXPECT_FALSE(loads(vertex, fragment));
        RefPtr<GLProgram> again(GLProgram::createWithSources(vertex, fragment));
        EXPECT_NE(again.get(), nullptr);
        EXPECT_TRUE(loads(vertex, fragment)) << "the compile wrote the file anew";
    }
    ProgramBinaryCache::setFolder("");
}
