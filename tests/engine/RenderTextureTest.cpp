// Render textures as the game's captures and the brush painting use them: drawing nodes at
// their screen places, saving PNG and JPEG files into the writable folder, reading back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SceneRenderFixture.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/scene/Layer.h"
#include "engine/storage/FileUtils.h"
#include "Classes/scribble/BrushFragment.h"

namespace fs = std::filesystem;
using namespace engine;
using testing_render::SceneRenderTest;

namespace {

// Copies the bytes out, so that two images can be compared by value and the result stays valid
// after the image is released. Sizes are not part of the comparison.
std::vector<uint8_t> pixelsOf(const Image* img) { return {img->getData(), img->getData() + img->getDataLen()}; }

// Counts the direct entries only, subfolders included but not entered; the default-constructed
// iterator is the end.
std::size_t filesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST_F(SceneRenderTest, CaptureSavedAsPngReloadsToTheSamePixels) {
    // A dish-like layer: an opaque plate and a half-transparent piece, inside a moved parent so
    // that screen positions, not local ones, must land in the capture.
    Node* scene = Node::create();
    Layer* dish = Layer::create();
    // This offset moves both children: the plate's centre goes from x 20 to 30, and the sauce's
    // left edge from 50 to 60.
    dish->setPosition(Vec2(10, 0));
    scene->addChild(dish);
    Sprite* plate = Sprite::createWithTexture(solid({240, 240, 240, 255}, 30, 20));
    plate->setPosition(Vec2(20, 40));  // world 15..45 × 30..50
    Sprite* sauce = Sprite::createWithTexture(solid({200, 0, 0, 128}, 10, 10));
    sauce->setAnchorPoint(Vec2(0, 0));
    sauce->setPosition(Vec2(50, 5));  // world 60..70 × 5..15, over nothing
    dish->addChild(plate);
    dish->addChild(sauce);

    // As large as the screen, so a world position and a capture pixel have the same x, and the
    // same y counted from the bottom.
    RenderTexture* rt = RenderTexture::create(kWidth, kHeight);
    ASSERT_NE(rt, nullptr);
    // Starts fully transparent; the checks of uncovered pixels below expect exactly (0, 0, 0, 0).
    rt->clear(0, 0, 0, 0);
    rt->begin();
    rt->drawNode(dish);
    rt->end();
    bool reported = false, ok = false;
    std::string written;
    // The callback writes to locals by reference, so the queued save has to run before this test
    // returns.
    ASSERT_TRUE(rt->saveToFile("hotdog0.png", Image::Format::PNG, true, [&](RenderTexture*, const std::string& p, bool r) {
        reported = true;
        ok = r;
        written = p;
    }));
    EXPECT_FALSE(reported) << "the save waits for the renderer";
    // Runs the queued drawing and then the save; before this there is no file to read.
    renderer->executeNow();
    ASSERT_TRUE(reported);
    EXPECT_TRUE(ok);
    EXPECT_EQ(written, folder + "/hotdog0.png") << "a bare name goes into the writable folder";
    // The exact count works because SetUp makes a fresh folder for each test.
    EXPECT_EQ(filesIn(folder), 1u) << "no temporary file is left";

    Image file;
    ASSERT_TRUE(file.initWithImageFile(written));
    ASSERT_EQ(file.getWidth(), kWidth);
    ASSERT_EQ(file.getHeight(), kHeight);
    // Rows top-down: world y 40 is row kHeight - 1 - 40.
    EXPECT_COLOR_NEAR(file.getPixel(30, kHeight - 1 - 40), Color4B(240, 240, 240, 255), 0);
    // The target holds red premultiplied, 200 × 128 / 255 ≈ 100, and saving divides it back, 100 ×
    // 255 / 128 ≈ 199. That rounding is why a difference of 1 is allowed.
    EXPECT_COLOR_NEAR(file.getPixel(65, kHeight - 1 - 10), Color4B(200, 0, 0, 128), 1) << "alpha kept, colour straight";
    EXPECT_COLOR_NEAR(file.getPixel(5, 5), Color4B(0, 0, 0, 0), 0);
    // Without the dish's offset the plate would span x 5..35 and cover this pixel, so the check
    // fails if local positions are used.
    EXPECT_COLOR_NEAR(file.getPixel(12, kHeight - 1 - 40), Color4B(0, 0, 0, 0), 0) << "plate starts at world x 15";

    // The caller owns the image that newImage returns and has to release it.
    Image* direct = rt->newImage();
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(pixelsOf(direct), pixelsOf(&file));
    direct->release();

    // Reloading the file as a sprite and capturing it again gives the very same pixels.
    Sprite* reloaded = Sprite::create(written);
    ASSERT_NE(reloaded, nullptr);
    reloaded->setAnchorPoint(Vec2(0, 0));
    // Nothing clears this one, so the equality below also needs a new render texture to start
    // transparent. There is no executeNow either: newImage has to include drawing that is still
    // queued. The sauce's red survives the second trip because 199 premultiplies to 100 again.
    RenderTexture* again = RenderTexture::create(kWidth, kHeight);
    again->begin();
    again->drawNode(reloaded);
    again->end();
    Image* second = again->newImage();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(pixelsOf(second), pixelsOf(&file));
    second->release();

    // The render texture's own sprite shows it centred on the node's position.
    Node* root = Node::create();
    // Centred at (48, 32), the 96 × 64 picture covers the screen exactly, so world positions can
    // be read from the screen unchanged.
    rt->setPosition(Vec2(kWidth / 2.f, kHeight / 2.f));
    root->addChild(rt);
    drawFrame(root);
    EXPECT_COLOR_NEAR(screenAt(30, 40), Color4B(240, 240, 240, 255), 0);
    EXPECT_COLOR_NEAR(screenAt(65, 10), Color4B(100, 0, 0, 255), 1) << "half red over the black screen";
}

TEST_F(SceneRenderTest, JpegSaveAndUnusableNamesAreReported) {
    RenderTexture* rt = RenderTexture::create(32, 16);
    ASSERT_NE(rt, nullptr);
    rt->clear(0.2f, 0.6f, 1.0f, 1.0f);
    bool ok = false;
    // JPEG stores no alpha, so an opaque colour is used here and the file is expected to read back
    // with alpha 255.
    ASSERT_TRUE(rt->saveToFile("album.jpg", Image::Format::JPEG, false, [&](RenderTexture*, const std::string&, bool r) { ok = r; }));
    renderer->executeNow();
    EXPECT_TRUE(ok);
    Image jpeg;
    ASSERT_TRUE(jpeg.initWithImageFile(folder + "/album.jpg"));
    // 0.2 and 0.6 of 255 are 51 and 153; the wide tolerance of 6 is for JPEG's lossy coding.
    EXPECT_COLOR_NEAR(jpeg.getPixel(16, 8), Color4B(51, 153, 255, 255), 6);

    std::vector<std::string> lines;
    setLogObserver([&](const std::string& l) { lines.push_back(l); });
    // A name that cannot be used is refused by the call itself, with one log line each. An
    // unusable folder, further down, only comes to light when the queued save runs.
    EXPECT_FALSE(rt->saveToFile("../outside.png"));
    EXPECT_FALSE(rt->saveToFile(""));
    EXPECT_EQ(lines.size(), 2u);
    // A writable folder that does not exist: queued, then reported as failed, nothing written.
    RenderPaths::setWritablePath(folder + "/gone");
    // Set to true first, so that only a callback reporting failure can make the check below pass.
    ok = true;
    ASSERT_TRUE(rt->saveToFile("x.png", Image::Format::PNG, true, [&](RenderTexture*, const std::string&, bool r) { ok = r; }));
    renderer->executeNow();
    EXPECT_FALSE(ok);
    EXPECT_FALSE(fs::exists(folder + "/gone/x.png"));
}

TEST_F(SceneRenderTest, BrushStampReplacesCanvasPixelsWithAlphaAndEraserClearsThem) {
    // Canvas: opaque green. Target picture 16×16: left half opaque blue, right half transparent.
    RenderTexture* canvas = RenderTexture::create(32, 32);
    ASSERT_NE(canvas, nullptr);
    canvas->clear(0, 1, 0, 1);
    std::vector<uint8_t> tpx;
    // All rows are alike, so only the x position decides between opaque and transparent, whichever
    // way up the picture is sampled.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tpx.insert(tpx.end(), {0, 0, 255, static_cast<uint8_t>(x < 8 ? 255 : 0)});
    auto* targetTex = new Texture2D();
    ASSERT_TRUE(targetTex->initWithData(tpx.data(), 16, 16));
    targetTex->autorelease();
    // Nearest sampling keeps the edge at x = 8 sharp; the checks below allow no difference at all.
    targetTex->setAliasTexParameters();

    GLProgram* program = GLProgram::createWithSources(GLProgram::kSpriteVertexSource, kBrushFragmentSource);
    ASSERT_NE(program, nullptr);
    GLProgramCache::getInstance()->addGLProgram(program, "brush");
    Texture2D* brushTex = solid({255, 255, 255, 255}, 16, 16);
    Sprite* brush = Sprite::create();
    brush->setTexture(brushTex);
    brush->setGLProgram(GLProgramCache::getInstance()->getGLProgram("brush"));
    testing_render::setBrushUniforms(brush->getGLProgramState(), brushTex, Vec2(16, 16), targetTex, Vec2(16, 16));

    // Each stamp is carried out before the one brush sprite is moved and given another blend. The
    // canvas is not cleared in between, so stamps build on each other.
    auto stamp = [&](const Vec2& at, const BlendFunc& blend) {
        brush->setPosition(at);
        brush->setBlendFunc(blend);
        canvas->begin();
        canvas->drawNode(brush);  // no parent: drawn in canvas coordinates
        canvas->end();
        renderer->executeNow();
    };
    // One/zero makes the result the source alone. Ordinary alpha blending would leave the green
    // visible under the transparent right half.
    stamp(Vec2(8, 8), BlendFunc{GL_ONE, GL_ZERO});  // covers canvas 0..16 × 0..16
    Image* img = canvas->newImage();
    ASSERT_NE(img, nullptr);
    // Image rows run top-down and canvas y runs upwards, hence 31 - y for a height of 32. The
    // image pointer is captured by reference, so the same helper reads the second image later on.
    auto at = [&](int x, int y) { return img->getPixel(x, 31 - y); };
    EXPECT_COLOR_NEAR(at(3, 3), Color4B(0, 0, 255, 255), 0) << "paint copies the target";
    EXPECT_COLOR_NEAR(at(12, 3), Color4B(0, 0, 0, 0), 0) << "paint writes the target's transparency too";
    EXPECT_COLOR_NEAR(at(24, 24), Color4B(0, 255, 0, 255), 0) << "outside the brush nothing changes";
    img->release();

    // The result is canvas × (1 - source alpha): alpha 1 gives 0 and alpha 0 leaves the canvas
    // alone. Canvas x 19 is brush x 3, in the opaque half; x 28 is brush x 12, in the transparent
    // one.
    stamp(Vec2(24, 24), BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});  // covers 16..32 × 16..32
    img = canvas->newImage();
    EXPECT_COLOR_NEAR(at(19, 24), Color4B(0, 0, 0, 0), 0) << "erased where the target is opaque";
    EXPECT_COLOR_NEAR(at(28, 24), Color4B(0, 255, 0, 255), 0) << "kept where the target is transparent";
    img->release();
}

TEST_F(SceneRenderTest, SavesGoToTheWritableFolderOfTheFileUtilities) {
    // Without an override the render module asks FileUtils, which follows --data.
    RenderPaths::setWritablePathProvider(nullptr);
    FileUtils::setWritablePath(folder + "/data");
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    rt->clear(1, 1, 1, 1);
    std::string path;
    // The path is stored only on success, so a failed save leaves it empty and the comparison
    // below fails.
    ASSERT_TRUE(rt->saveToFile("hotdoged1.png", Image::Format::PNG, true,
                               [&](RenderTexture*, const std::string& p, bool ok) { if (ok) path = p; }));
    renderer->executeNow();
    // Joined without a separator: the writable path has to end with a slash.
    EXPECT_EQ(path, FileUtils::getInstance()->getWritablePath() + "hotdoged1.png");
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(path));
    // The setting is static and would outlive this test, whose folder TearDown deletes.
    FileUtils::setWritablePath("");
}

TEST_F(SceneRenderTest, PictureRewrittenUnderACachedPathShowsItsNewContent) {
    // The game saves a capture, a scene shows it by its full path, then a later capture is
    // saved under the same name and shown again.
    auto shownColour = [&](const std::string& path) {
        Sprite* sprite = Sprite::create(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns a colour. The next line therefore has to guard against null itself.
        EXPECT_NE(sprite, nullptr);
        if (!sprite) return Color4B();
        // An 8 × 8 picture centred here covers 16..24 both ways, so the pixel read lies well
        // inside it.
        sprite->setPosition(Vec2(20, 20));
        drawFrame(sprite);
        return screenAt(20, 20);
    };
    const std::string byImage = writePng("picture.png", {255, 0, 0, 255}, 8, 8);
    EXPECT_COLOR_NEAR(shownColour(byImage), Color4B(255, 0, 0, 255), 0);
    // Same name and so same path as before: a texture kept from the first showing would still be
    // red.
    writePng("picture.png", {0, 255, 0, 255}, 8, 8);
    EXPECT_COLOR_NEAR(shownColour(byImage), Color4B(0, 255, 0, 255), 0) << "an image saved over it";

    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    // The full path is asked for before anything is saved, and has to be the one that saveToFile
    // writes to.
    const std::string capture = RenderTexture::pathForSave("capture.png");
    // The first round gets the path shown once; the second, yellow over blue, is the one that
    // would reveal stale content.
    for (const Color4B& c : {Color4B(0, 0, 255, 255), Color4B(255, 255, 0, 255)}) {
        rt->clear(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f);
        ASSERT_TRUE(rt->saveToFile("capture.png"));
        renderer->executeNow();
        EXPECT_COLOR_NEAR(shownColour(capture), c, 0) << "a render texture saved over it";
    }
}
