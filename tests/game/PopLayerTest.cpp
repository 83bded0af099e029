// The yes/no dialog on the real home screen: its layout, the text box, touches that go nowhere,
// and what no and yes do with the game state and the screen beneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "Classes/grill/BakeHotDog.h"
#include "Classes/saved/DataManager.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/decoration/KSSimpleAdapter.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/PopLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"

namespace {

// Each test gets its own host with the home screen running. The helpers find the dialog's parts by
// type and order, so a button added before no or between the two would shift what noButton and
// yesButton return.
class PopLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.started());
        host.wait(2.1);  // past the loading picture
        home = host.first<HomeLayer>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use home without
        // checking it again.
        ASSERT_NE(home, nullptr);
    }
    /// A dialog added to the home screen the way screens add theirs.
    PopLayer* open(const std::string& text) {
        // The order 100 puts the dialog above the grid that one test adds at 50. One frame runs
        // before the pointer is returned, so callers measure and touch a dialog that has already
        // been through the main loop.
        PopLayer* dialog = PopLayer::create();
        home->addChild(dialog, 100);
        dialog->setContent(text);
        host.frames(1);
        return dialog;
    }
    // The no button comes first among the dialog's MenuImages and yes second. With at(), a missing
    // button throws and fails the test instead of reading past the end.
    MenuImage* noButton(PopLayer* d) { return host.all<MenuImage>(d).at(0); }
    MenuImage* yesButton(PopLayer* d) { return host.all<MenuImage>(d).at(1); }
    // Near-white counts as text: all three channels must be above 200, so a darker blended edge
    // pixel of a letter is left out.
    static bool isText(const engine::Color4B& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    GameHost host;
    // Belongs to the host's scene, not to the fixture; it is valid only while the home screen
    // exists.
    HomeLayer* home = nullptr;
};

TEST_F(PopLayerTest, PanelButtonsAndTextStandWhereThePicturesPutThem) {
    PopLayer* dialog = open("Do you want to start over with a new game?");
    engine::Sprite* panel = dialog->getPanel();
    EXPECT_EQ(panel->getFilePath(), "Pop_up/popup.png");
    EXPECT_EQ(panel->getLocalZOrder(), 10000);
    EXPECT_FLOAT_EQ(panel->getPositionX(), host.visibleSize().width / 2);
    EXPECT_FLOAT_EQ(panel->getPositionY(), host.visibleSize().height / 2);
    const engine::Size p = panel->getContentSize();

    MenuImage* no = noButton(dialog);
    MenuImage* yes = yesButton(dialog);
    EXPECT_EQ(static_cast<engine::Sprite*>(no->getNormalImage())->getFilePath(), "Pop_up/ui02_btn_no.png");
    EXPECT_EQ(static_cast<engine::Sprite*>(yes->getNormalImage())->getFilePath(), "Pop_up/ui02_btn_yes.png");
    // Button positions are relative to the panel and derived from the pictures' own sizes, so a
    // resized picture moves the expected values with it. No is measured from the panel's left edge
    // and yes from its right.
    EXPECT_FLOAT_EQ(no->getPositionX(), no->getContentSize().width);
    EXPECT_FLOAT_EQ(no->getPositionY(), no->getContentSize().height / 2 + 20);
    EXPECT_FLOAT_EQ(yes->getPositionX(), p.width - yes->getContentSize().width);
    EXPECT_FLOAT_EQ(yes->getPositionY(), yes->getContentSize().height / 2 + 20);
    // Both buttons lie on the panel and apart.
    engine::Rect panelBox = panel->getWorldBoundingBox();
    for (MenuImage* b : {no, yes}) EXPECT_TRUE(panelBox.containsPoint(GameHost::centreOf(b)));
    EXPECT_FALSE(no->getWorldBoundingBox().intersectsRect(yes->getWorldBoundingBox()));

    auto* text = host.first<engine::Label>(dialog);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getParent(), panel);
    // The box is 40 points smaller than the panel and centred on it, which leaves 20 points on
    // each side. A panel 640 wide gives 600; the cast drops any fraction, since the label's
    // dimensions are compared as whole numbers.
    EXPECT_EQ(text->getDimensions().width, static_cast<int>(p.width - 40));
    EXPECT_EQ(text->getDimensions().height, static_cast<int>(p.height - 40));
    EXPECT_FLOAT_EQ(text->getPositionX(), p.width / 2);
    EXPECT_FLOAT_EQ(text->getPositionY(), p.height / 2);
    EXPECT_EQ(text->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(text->getVerticalAlignment(), engine::TextVAlignment::TOP);
    EXPECT_TRUE(text->hasFont()) << PopLayer::kFont;
}

// Reads the drawn text back: it wraps inside the box, 20 points from the panel's edges, starts
// at the box's top, and the leading space indents the first line only.
TEST_F(PopLayerTest, ALongQuestionWrapsInsideThePanelWithItsFirstLineIndented) {
    PopLayer* dialog = open("  Do you want to add this hot dog to your favorites? It will wait for you in the gallery.");
    auto* text = host.first<engine::Label>(dialog);
    // The scan below relies on a second line. Without one, leftmostLine2 would keep its start
    // value, right, and the indent check at the end would fail too.
    EXPECT_GE(text->getStringNumLines(), 2);
    engine::Rect panel = dialog->getPanel()->getWorldBoundingBox();
    const int left = static_cast<int>(panel.getMinX()), right = static_cast<int>(panel.getMaxX());
    const int top = static_cast<int>(panel.getMaxY());
    // Rows of the first two lines (35-point font), kept clear of the panel's corner dots.
    int firstTextRow = -1, leftmostLine1 = right, leftmostLine2 = right, rightmost = left;
    // The scan stays off the panel's light outer rim (about 14 points wide).
    GameHost::Screen screen = host.screen();
    // Goes down from the row just under the box's top edge: top - 21 is the first row and top -
    // 107 the last, 87 rows in all. Adding 0.5 samples the middle of each pixel.
    for (int y = top - 21; y > top - 20 - 2 * 44; --y) {
        for (int x = left + 14; x < right - 14; ++x) {
            if (!isText(screen.at(x + 0.5f, y + 0.5f))) continue;
            // Rows are visited from the top down, so the first hit is the highest row with text.
            if (firstTextRow < 0) firstTextRow = y;
            int line = (top - 20 - y) < 40 ? 1 : 2;
            int& leftmost = line == 1 ? leftmostLine1 : leftmostLine2;
            leftmost = std::min(leftmost, x);
            rightmost = std::max(rightmost, x);
        }
    }
    // Fatal, because without any text the extremes below still hold their start values and say
    // nothing.
    ASSERT_GE(firstTextRow, 0) << "no text drawn";
    // Accepts rows top - 21 to top - 34, which leaves room for the gap between the top of the box
    // and the top of the letters.
    EXPECT_GT(firstTextRow, top - 20 - 15) << "the first line starts at the top of the box";
    EXPECT_GE(leftmostLine2, left + 20);
    EXPECT_LE(rightmost, right - 20);
    EXPECT_GE(leftmostLine1, leftmostLine2 + 10) << "two leading spaces indent the first line";
}

TEST_F(PopLayerTest, TouchesBesideTheButtonsReachNothingBeneath) {
    open("Do you want to start over with a new game?");
    // More games peeps out beside the panel at 1136 x 640; start lies under the panel.
    engine::Vec2 more = GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[2]"));
    engine::Vec2 start = GameHost::centreOf(host.find("HomeLayer/Menu/MenuImage[0]"));
    host.tap(more);
    host.tap(start);
    // A drag from one covered button to the other checks that moving and lifting a finger gets
    // through no more than a tap does.
    host.drag(more.x, more.y, start.x, start.y, 0.2);
    EXPECT_EQ(host.countAt("@host showMoreGame"), 0);
    EXPECT_EQ(host.countAt("@audio effect Audios/start.mp3"), 0);
    // The touches must not close the dialog either.
    EXPECT_NE(host.first<PopLayer>(), nullptr);
}

// A finger already down when a question opens lifts under it: neither a plain menu button nor a
// grid cell beneath the dialog acts, and neither is left looking pressed.
TEST_F(PopLayerTest, PressesBegunBeforeTheDialogOpenedAreDroppedBeneathIt) {
    // The cast gives null if the path leads to another kind of node, and the next check then stops
    // the test.
    MenuImage* more = dynamic_cast<MenuImage*>(host.find("HomeLayer/Menu/MenuImage[2]"));
    ASSERT_NE(more, nullptr);
    const engine::Vec2 moreAt = GameHost::centreOf(more);
    host.down(moreAt.x, moreAt.y);
    // Shows that the press really took hold; otherwise the later check that it was dropped would
    // pass without proving anything.
    ASSERT_TRUE(more->isSelected());
    PopLayer* dialog = open("Do you want to start over with a new game?");
    // The press is dropped when the dialog opens, before the finger lifts.
    EXPECT_FALSE(more->isSelected());
    host.up(moreAt.x, moreAt.y);
    EXPECT_EQ(host.countAt("@host showMoreGame"), 0);
    host.tap(GameHost::centreOf(noButton(dialog)));
    ASSERT_EQ(host.first<PopLayer>(), nullptr) << "the dialog's own buttons answer as before";

    KDGridView* grid = KDGridView::create(engine::Size(504.f, 384.f));
    grid->m_Columns = 4;
    grid->setPosition(host.visibleSize().width / 2, host.visibleSize().height / 2);
    // Above the home screen's own content but below the next dialog, which open() adds at 100.
    home->addChild(grid, 50);
    engine::Vector<engine::Ref> icons;
    icons.pushBack(engine::Sprite::create("icons/icon_sauce/icon_sauce0.png"));
    grid->setAdapter(KSSimpleAdapter::create(icons));
    int clicks = 0;
    grid->setItemClickCall([&clicks](int, engine::MenuItem*, int) { ++clicks; });
    host.frames(1);
    // The grid's cells are children of its menu, and the single icon gives the first cell to
    // press.
    const engine::Vec2 cell = GameHost::centreOf(grid->getMenu()->getChildren().at(0));
    host.down(cell.x, cell.y);
    // The menu's selected item is the cell under the finger; as with the button above, the press
    // must exist before its loss can be tested.
    ASSERT_NE(grid->getMenu()->getSelectedItem(), nullptr);
    open("  Are you sure you want to delete your hot dog?");
    EXPECT_EQ(grid->getMenu()->getSelectedItem(), nullptr);
    host.up(cell.x, cell.y);
    EXPECT_EQ(clicks, 0);
}

// Answering no sets both flags to true in either case. The resume flag's value before the tap
// alone decides whether home runs again.
TEST_F(PopLayerTest, NoResumesThePausedScreenOnlyWhenTheResumeFlagIsFalse) {
    struct Case {
        bool resumeFlag;
        bool pausedAfter;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.resumeFlag ? "resume flag true" : "resume flag false");
        PopLayer* dialog = open("Do you want to start over with a new game?");
        // Set to false first, so that finding it true after the tap shows that no set it.
        DataManager::getInstance()->setIsHadPop(false);
        // Must be set in each round, since the first one leaves the flag true.
        DataManager::getInstance()->setIsResum(c.resumeFlag);
        // Only home is paused here; the dialog on it must still answer the tap.
        home->pause();
        host.tap(GameHost::centreOf(noButton(dialog)));
        EXPECT_EQ(host.first<PopLayer>(), nullptr) << "no closes the dialog";
        EXPECT_TRUE(DataManager::getInstance()->getIsHadPop());
        EXPECT_TRUE(DataManager::getInstance()->getIsResum());
        EXPECT_EQ(home->isPaused(), c.pausedAfter);
        // Undoes the pause that the true case keeps, so no round hands a paused screen on.
        home->resume();
    }
}

TEST_F(PopLayerTest, YesRunsTheActionOnceAndWithoutOneOnlySetsThePopFlag) {
    PopLayer* dialog = open("  Are you sure you want to reset your hot dog?");
    DataManager::getInstance()->setIsHadPop(false);
    host.tap(GameHost::centreOf(yesButton(dialog)));
    EXPECT_TRUE(DataManager::getInstance()->getIsHadPop());
    // Compares the pointer, so a dialog closed and replaced by a new one would fail.
    EXPECT_EQ(host.first<PopLayer>(), dialog) << "the dialog stays open";

    int calls = 0;
    // After the callback has run, the dialog pointer must not be used; the checks below look the
    // dialog up through the host instead.
    dialog->setClickCallback([&calls, dialog] {
        ++calls;
        dialog->removeFromParent();  // actions close the dialog themselves
    });
    host.tap(GameHost::centreOf(yesButton(dialog)));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host.first<PopLayer>(), nullptr);
}

// The generated assets without some of them: a folder of links to every other file, removed
// with the object.
class AssetsWithout {
public:
    // Paths in missing are relative to the asset folder, such as "Pop_up/popup.png". Links save
    // copying the pictures.
    explicit AssetsWithout(const std::set<std::string>& missing) {
        namespace fs = std::filesystem;
        // A writable array, because mkdtemp fills in the X characters in place to make a unique
        // folder name.
        char pattern[] = "/tmp/hotdog-assets-XXXXXX";
        _root = mkdtemp(pattern);
        // The iterator gives a folder before its contents, so each folder exists by the time links
        // are made in it.
        for (const auto& entry : fs::recursive_directory_iterator(HOTDOG_ASSET_DIR)) {
            std::string relative = fs::relative(entry.path(), HOTDOG_ASSET_DIR).string();
            if (entry.is_directory()) {
                fs::create_directories(_root + "/" + relative);
            } else if (!missing.count(relative)) {
                // A link stores its target as given, so the asset folder has to be an absolute
                // path for the link to resolve from here.
                fs::create_symlink(entry.path(), _root + "/" + relative);
            }
        }
    }
    ~AssetsWithout() {
        // With an error code, remove_all does not throw on a file system error, which matters in a
        // destructor. It removes the links themselves and leaves the pictures they point to.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    const std::string& root() const { return _root; }

private:
    std::string _root;
};

struct MissingPictures {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool panel, no, yes;  // which pictures are missing
};

// GoogleTest finds this by its name and argument type, and prints the case's name instead of its
// raw bytes.
void PrintTo(const MissingPictures& m, std::ostream* os) { *os << m.name; }

class PopLayerMissingPicturesTest : public ::testing::TestWithParam<MissingPictures> {
protected:
    // Each channel may differ by up to 7, and alpha is ignored: 220 against 214 matches, against
    // 212 it does not.
    static bool near(const engine::Color4B& a, const engine::Color4B& b) {
        return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
    }
    /// The open dialog's no and yes buttons.
    std::vector<engine::MenuItem*> buttons(PopLayer* dialog) { return host.all<engine::MenuItem>(dialog); }
    /// Checks the plain stand-ins of the missing pictures where they are drawn.
    void expectPlainLooks(PopLayer* dialog) {
        host.frames(1);
        GameHost::Screen screen = host.screen();
        engine::Rect panel = dialog->getPanel()->getWorldBoundingBox();
        if (GetParam().panel) {
            EXPECT_EQ(panel.size.width, 640.f);
            // Sampled halfway across and 12 points above the bottom edge of the panel.
            EXPECT_TRUE(near(screen.at(panel.getMidX(), panel.getMinY() + 12), engine::Color4B(60, 90, 200, 255)))
                << "no plain panel drawn";
        }
        std::vector<engine::MenuItem*> b = buttons(dialog);
        ASSERT_EQ(b.size(), 2u);
        // Both arrays follow the button order, no and then yes, so index i means the same button
        // in b, plain and missing.
        const engine::Color4B plain[] = {engine::Color4B(220, 60, 60, 255), engine::Color4B(60, 170, 70, 255)};
        const bool missing[] = {GetParam().no, GetParam().yes};
        for (int i = 0; i < 2; ++i) {
            engine::Rect box = b[i]->getWorldBoundingBox();
            EXPECT_TRUE(panel.containsPoint(GameHost::centreOf(b[i])));
            if (missing[i]) {
                // Sampled 6 points in from the button's lower left corner. A button whose picture
                // exists is checked only for lying on the panel.
                EXPECT_TRUE(near(screen.at(box.getMinX() + 6, box.getMinY() + 6), plain[i])) << "button " << i;
            }
        }
    }

    GameHost host;
};

// Without its pictures the dialog still shows, and both answers work: the child gets home from
// the grill, and the exit question can be answered no.
TEST_P(PopLayerMissingPicturesTest, ADialogWithoutItsPicturesStillShowsAndAnswers) {
    ASSERT_TRUE(host.started());
    std::set<std::string> missing;
    if (GetParam().panel) missing.insert("Pop_up/popup.png");
    if (GetParam().no) missing.insert("Pop_up/ui02_btn_no.png");
    if (GetParam().yes) missing.insert("Pop_up/ui02_btn_yes.png");
    AssetsWithout assets(missing);
    // Switched after the host has started but before any dialog opens, so the dialog's pictures
    // are looked up in the reduced folder.
    engine::FileUtils::setAssetRoot(assets.root());
    ASSERT_NE(flow::openGrill(host, 1), nullptr);

    host.keyBack();
    PopLayer* dialog = host.first<PopLayer>();
    ASSERT_NE(dialog, nullptr) << "the back key opened no dialog";
    expectPlainLooks(dialog);
    host.tap(GameHost::centreOf(buttons(dialog).at(0)));
    EXPECT_EQ(host.first<PopLayer>(), nullptr) << "no did not close the dialog";
    host.keyBack();
    // The first dialog is gone after no, so the old pointer is stale and the new dialog must be
    // looked up.
    dialog = host.first<PopLayer>();
    ASSERT_NE(dialog, nullptr);
    host.tap(GameHost::centreOf(buttons(dialog).at(1)));
    // Gives the change of scene time to finish before the running screen is checked.
    host.wait(0.5);
    ASSERT_NE(host.first<HomeLayer>(), nullptr) << "yes did not lead home from the grill";
    EXPECT_EQ(host.first<BakeHotDog>(), nullptr);

    host.keyBack();  // the exit question
    dialog = host.first<PopLayer>();
    ASSERT_NE(dialog, nullptr);
    expectPlainLooks(dialog);
    host.tap(GameHost::centreOf(buttons(dialog).at(0)));
    EXPECT_EQ(host.first<PopLayer>(), nullptr) << "the exit question could not be answered no";
    // The asset root is static and outlives this test's host, while the linked folder is deleted
    // when assets goes out of scope.
    engine::FileUtils::setAssetRoot(HOTDOG_ASSET_DIR);
}

// One case replaces all the pictures, the other only the no button, so a plain button is also
// tested beside real pictures. The lambda names the runs by case instead of by number.
INSTANTIATE_TEST_SUITE_P(Assets, PopLayerMissingPicturesTest,
                         ::testing::Values(MissingPictures{"AllThree", true, true, true},
                                           MissingPictures{"NoButton", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
