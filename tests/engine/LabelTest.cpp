// TrueType labels: word wrap inside a box, alignment, default colour, missing fonts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "SceneRenderFixture.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Label.h"

using namespace engine;
using testing_render::SceneRenderTest;

namespace {

const char* const kLiberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* const kComfortaa = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

struct Ink {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;  // design points, y up
    int bands = 0;           // runs of rows holding ink, i.e. lines of text
    int brightest = 0;
};

Ink inkOf(const std::vector<uint8_t>& rows, int w, int h) {
    Ink ink;
    bool previousRowInked = false;
    for (int row = 0; row < h; ++row) {
        bool inked = false;
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rows[(static_cast<std::size_t>(row) * w + x) * 4];
            if (p[0] > 60) {
                inked = true;
                int y = h - 1 - row;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                ink.brightest = std::max<int>(ink.brightest, std::min({p[0], p[1], p[2]}));
            }
        }
        if (inked && !previousRowInked) ++ink.bands;
        previousRowInked = inked;
    }
    return ink;
}

}  // namespace

TEST_F(SceneRenderTest, LabelWrapsWordsInItsBoxStartingAtTheTopLeft) {
    FontFace face;
    ASSERT_TRUE(face.load(kLiberation, 12));
    // Five equal words in a box just wide enough for two: 2 + 2 + 1.
    const int two = face.measure("HHH HHH");
    ASSERT_LT(two, kWidth - 10);
    Size box(static_cast<float>(two + 1), 60);
    Node* root = Node::create();
    Label* label = Label::createWithTTF("HHH HHH HHH HHH HHH", kLiberation, 12, box);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(4, 2));  // box spans x 4.., y 2..62
    root->addChild(label);
    EXPECT_EQ(label->getContentSize(), box);
    EXPECT_EQ(label->getStringNumLines(), 3);
    drawFrame(root);
    Ink ink = inkOf(graphics->getContext()->readScreen(), kWidth, kHeight);
    EXPECT_EQ(ink.bands, 3) << "three separate lines of ink";
    EXPECT_LE(ink.minX, 4 + 2) << "lines start at the box's left edge";
    EXPECT_LE(ink.maxX, 4 + two + 1) << "nothing beyond the box width";
    EXPECT_GE(ink.maxY, 62 - face.lineHeight()) << "the first line sits at the top of the box";
    EXPECT_GE(ink.minY, 62 - 3 * face.lineHeight() - 2) << "the rest of the box stays empty";
    EXPECT_GE(ink.brightest, 230) << "text is white unless coloured";

    // Right and bottom alignment move the block to the other corner.
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    drawFrame(root);
    Ink moved = inkOf(graphics->getContext()->readScreen(), kWidth, kHeight);
    EXPECT_GE(moved.maxX, 4 + two - 2);
    EXPECT_LE(moved.minY, 2 + 4) << "the last line sits on the box's bottom";
    EXPECT_GT(moved.minX, ink.minX) << "the short last line is pushed right";
}

TEST_F(SceneRenderTest, LabelWithoutBoxFitsItsTextAndColourTintsIt) {
    Node* root = Node::create();
    Label* label = Label::createWithTTF("Hot\ndog", kComfortaa, 16);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->hasFont());
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_GT(label->getContentSize().width, 10.f);
    EXPECT_GT(label->getContentSize().height, 30.f);
    label->setPosition(Vec2(kWidth / 2.f, kHeight / 2.f));
    label->setTextColor(Color4B(255, 0, 0, 255));
    root->addChild(label);
    drawFrame(root);
    auto rows = graphics->getContext()->readScreen();
    int red = 0, other = 0;
    for (std::size_t i = 0; i < rows.size(); i += 4) {
        if (rows[i] > 128 && rows[i + 1] < 20) ++red;
        if (rows[i + 1] > 40 || rows[i + 2] > 40) ++other;
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);

    std::string dump;
    label->setString("say \"hi\"\n");
    label->describeExtra(dump);
    EXPECT_EQ(dump, " text=\"say \\\"hi\\\"\\n\"");
}

TEST_F(SceneRenderTest, MissingFontGivesALogLineAndAnEmptyLabel) {
    std::vector<std::string> lines;
    setLogObserver([&](const std::string& l) { lines.push_back(l); });
    Node* root = Node::create();
    Label* label = Label::createWithTTF("text", folder + "/fonts/none.ttf", 20);
    ASSERT_NE(label, nullptr) << "an empty label, not a null one";
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    bool named = false;
    for (auto& l : lines) named = named || l.find("none.ttf") != std::string::npos;
    EXPECT_TRUE(named);
    root->addChild(label);
    drawFrame(root);
    EXPECT_EQ(renderer->getFrameStats().quads, 0);
}

// A font file cut short still opens in FreeType, without its glyph table, and would draw empty
// text without a word: it is refused like a missing one, by name. The whole file loads.
TEST(FontFace, AFontCutShortIsRefusedByNameAndTheWholeFileLoads) {
    std::ifstream in(kLiberation, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    char tmpl[] = "/tmp/hotdog-font-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string cut = dir + "/cut.ttf";
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::vector<std::string> lines;
    setLogObserver([&](const std::string& l) { lines.push_back(l); });
    FontFace whole, half;
    EXPECT_TRUE(whole.load(kLiberation, 20));
    EXPECT_FALSE(half.load(cut, 20));
    setLogObserver(nullptr);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(cut) != std::string::npos; }));
    std::remove(cut.c_str());
    rmdir(dir.c_str());
}

// On a screen of two pixels per point a label keeps its size and lines in points but is
// rasterised at twice the font size: drawn onto the screen's pixels it is the 24-pixel text,
// not the 12-pixel text magnified.
TEST_F(SceneRenderTest, LabelOnADenseScreenIsRasterisedAtThePixelSize) {
    FontFace small, big;
    ASSERT_TRUE(small.load(kLiberation, 12));
    ASSERT_TRUE(big.load(kLiberation, 24));
    const Size box(static_cast<float>(small.measure("HHH HHH") + 1), 30);
    Label* flat = Label::createWithTTF("HHH HHH HHH", kLiberation, 12, box);
    ASSERT_NE(flat, nullptr);
    const int flatLines = flat->getStringNumLines();

    // Points are now two pixels: the view maps 48 × 32 points onto the 96 × 64 screen.
    View* view = Director::getInstance()->getView();
    view->setDesignResolutionSize(kWidth / 2, kHeight / 2, ResolutionPolicy::NO_BORDER);
    renderer->setScreenVisibleRect(Rect(0, 0, kWidth / 2, kHeight / 2));
    Label* dense = Label::createWithTTF("HHH HHH HHH", kLiberation, 12, box);
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(dense->getContentSize(), box);
    EXPECT_EQ(dense->getStringNumLines(), flatLines);
    ASSERT_EQ(flatLines, 2);
    dense->setAnchorPoint(Vec2(0, 1));
    dense->setPosition(Vec2(0, kHeight / 2));  // the box's top left at the screen's top left
    Node* root = Node::create();
    root->addChild(dense);
    drawFrame(root);

    // The screen against the 24-pixel text laid out on the same lines in the doubled box.
    TextBitmap want = big.renderLines({"HHH HHH", "HHH"}, static_cast<int>(box.width * 2),
                                      static_cast<int>(box.height * 2), TextHAlignment::LEFT, TextVAlignment::TOP);
    auto rows = graphics->getContext()->readScreen();
    double diff = 0;
    int inked = 0;
    for (int y = 0; y < want.height && y < kHeight; ++y)
        for (int x = 0; x < want.width && x < kWidth; ++x) {
            const int got = rows[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            const int expected = want.coverage[static_cast<std::size_t>(y) * want.width + x];
            diff += std::abs(got - expected);
            inked += expected > 128;
        }
    ASSERT_GT(inked, 100);
    EXPECT_LT(diff / inked, 12.0) << "the text on screen is not the pixel-size text";
}
