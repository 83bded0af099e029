// Menus: which item a finger presses, when an item fires, the pressed look, toggles, and menus
// fed by hand the way the grid view drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneRenderFixture.h"
#include "WidgetFixture.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"

using namespace engine;
using testing_widgets::WidgetTest;

namespace {

/// A look of w × h points without a picture.
Node* look(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

/// Two 100 × 50 items side by side: "a" covers x 0..100, "b" x 100..200, both y 0..50.
struct TwoItems {
    // Holds one name for each callback, in firing order, so a single vector comparison checks
    // which item fired, how often and in what order.
    std::vector<std::string> fired;
    MenuItemSprite* a = nullptr;
    MenuItemSprite* b = nullptr;
    Menu* menu = nullptr;

    explicit TwoItems(Node* parent) {
        // The callback keeps a pointer to this object, so a TwoItems must stay where it was built
        // and outlive the last touch its menu can receive; a copy's items would still record into
        // the first one.
        auto record = [this](Ref* sender) { fired.push_back(static_cast<Node*>(sender)->getName()); };
        a = MenuItemSprite::create(look(100, 50), look(100, 50), record);
        b = MenuItemSprite::create(look(100, 50), look(100, 50), record);
        a->setName("a");
        b->setName("b");
        // Positions name the middle of an item: 50 ± 50 gives x 0..100 and 25 ± 25 gives y 0..50.
        // The second item sits 100 further right, so the two share an edge at x = 100.
        a->setPosition(Vec2(50, 25));
        b->setPosition(Vec2(150, 25));
        menu = Menu::create(a, b);
        parent->addChild(menu);
    }
};

}  // namespace

// Runs each touch sequence against a new pair of items. The item under the finger at the lift
// counts, not the one first pressed, but the touch must have begun on an item: a finger put down
// at x 300 and slid onto "a" fires nothing.
TEST_F(WidgetTest, MenuActivatesTheItemUnderTheLiftingFinger) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, Vec2>> steps;  // d(own), m(ove), u(p), c(ancel)
        std::vector<std::string> fired;
    };
    const std::vector<Case> cases = {
        {"tap on a", {{'d', {20, 20}}, {'u', {30, 20}}}, {"a"}},
        {"slide from a onto b", {{'d', {20, 20}}, {'m', {60, 20}}, {'m', {150, 20}}, {'u', {160, 20}}}, {"b"}},
        {"slide off and lift outside", {{'d', {20, 20}}, {'m', {20, 200}}, {'u', {20, 200}}}, {}},
        {"slide off and back", {{'d', {20, 20}}, {'m', {20, 200}}, {'m', {20, 30}}, {'u', {20, 30}}}, {"a"}},
        {"cancelled", {{'d', {20, 20}}, {'c', {20, 20}}}, {}},
        {"down beside the items", {{'d', {300, 20}}, {'m', {20, 20}}, {'u', {20, 20}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so names fired in one case cannot leak into the next.
        TwoItems items(scene);
        for (const auto& [kind, p] : c.steps) {
            if (kind == 'd') down(p.x, p.y);
            if (kind == 'm') move(p.x, p.y);
            if (kind == 'u') up(p.x, p.y);
            if (kind == 'c') cancel(p.x, p.y);
        }
        EXPECT_EQ(items.fired, c.fired);
        // However the touch ended, by lift, lift outside or cancel, no item may keep its pressed
        // look and the menu may not remember a selected item.
        EXPECT_FALSE(items.a->isSelected());
        EXPECT_FALSE(items.b->isSelected());
        EXPECT_EQ(items.menu->getSelectedItem(), nullptr);
        // The next case puts its items in the same place, so a menu left behind could take those
        // touches, and its callbacks would write into this destroyed TwoItems.
        items.menu->removeFromParent();
    }
}

TEST_F(WidgetTest, MenuClaimsOnlyTouchesOnAnEnabledVisibleItemAndSwallowsThem) {
    TwoItems items(scene);
    // A listener asked after the menu sees exactly the touches that the menu leaves.
    int beneath = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts each touch offered to it. The counter is never reset, so the expected values below
    // are running totals.
    listener->onTouchBegan = [&](Touch*, Event*) { ++beneath; return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    down(20, 20);
    up(20, 20);
    EXPECT_EQ(beneath, 0) << "a claimed touch is swallowed";
    EXPECT_EQ(items.fired, std::vector<std::string>{"a"});
    items.fired.clear();
    down(300, 20);
    up(300, 20);
    EXPECT_EQ(beneath, 1) << "no item, no claim";

    // One item is switched off in each of the two ways, disabled and hidden; a tap on either must
    // pass through, which takes the total from 1 to 3.
    items.a->setEnabled(false);
    items.b->setVisible(false);
    down(20, 20);
    up(20, 20);
    down(150, 20);
    up(150, 20);
    EXPECT_EQ(beneath, 3);
    EXPECT_TRUE(items.fired.empty());

    // "a" is enabled again so that the hidden parent is the one thing left that can stop the tap
    // on it.
    items.a->setEnabled(true);
    items.menu->getParent()->setVisible(false);  // a hidden ancestor hides the menu too
    down(20, 20);
    up(20, 20);
    EXPECT_EQ(beneath, 4);
    EXPECT_TRUE(items.fired.empty());
}

TEST_F(WidgetTest, MenuWithoutItsListenerWorksWhenFedByHand) {
    TwoItems items(scene);
    items.menu->setTouchEnabled(false);
    down(20, 20);
    up(20, 20);
    EXPECT_TRUE(items.fired.empty()) << "the menu's own listener is gone";

    Touch* touch = Touch::create(7);
    touch->setTouchInfo(Vec2(20, 20), Vec2(20, 620));
    // The handlers are called directly with a null event, so they must work from the touch alone.
    ASSERT_TRUE(items.menu->onTouchBegan(touch, nullptr));
    EXPECT_TRUE(items.a->isSelected());
    touch->moveTo(Vec2(40, 20), Vec2(40, 620));
    items.menu->onTouchMoved(touch, nullptr);
    items.menu->onTouchCancelled(touch, nullptr);
    EXPECT_FALSE(items.a->isSelected());
    EXPECT_TRUE(items.fired.empty()) << "a cancelled press fires nothing";

    // A new touch with another id must be accepted here, which shows that the cancel above left
    // the menu free for the next press.
    Touch* second = Touch::create(8);
    second->setTouchInfo(Vec2(150, 20), Vec2(150, 620));
    ASSERT_TRUE(items.menu->onTouchBegan(second, nullptr));
    items.menu->onTouchEnded(second, nullptr);
    EXPECT_EQ(items.fired, std::vector<std::string>{"b"});

    Touch* outside = Touch::create(9);
    outside->setTouchInfo(Vec2(300, 20), Vec2(300, 620));
    EXPECT_FALSE(items.menu->onTouchBegan(outside, nullptr));
    items.menu->onTouchEnded(outside, nullptr);  // an end of a touch it never took is ignored
    EXPECT_EQ(items.fired.size(), 1u);
}

// Removing the dialog can drop the last references to the menu and the item while the menu is
// still handling the lift, so that handler must survive its own removal from inside the callback.
TEST_F(WidgetTest, ItemCallbackMayRemoveItsOwnMenu) {
    // The dialog's yes and no buttons take the dialog, menu included, out of the tree.
    Node* dialog = Node::create();
    scene->addChild(dialog);
    int calls = 0;
    auto* item = MenuItemSprite::create(look(100, 50), nullptr, [&](Ref*) {
        ++calls;
        dialog->removeFromParent();
    });
    item->setPosition(Vec2(50, 25));
    dialog->addChild(Menu::create(item));
    down(20, 20);
    up(20, 20);
    // Runs a frame after the removal, so that trouble left behind by the detached menu can show
    // before the checks.
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(WidgetTest, ToggleShowsTheNextItemAndReportsItsIndexWhenTapped) {
    auto* on = MenuItemSprite::create(look(60, 40), nullptr);
    auto* off = MenuItemSprite::create(look(60, 40), nullptr);
    std::vector<unsigned> seen;
    // Declared before the item is created because the callback captures the variable by reference;
    // it is read at tap time, when it already holds the toggle.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) {
            EXPECT_EQ(sender, toggle);
            seen.push_back(toggle->getSelectedIndex());
        },
        on, off);
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(Vec2(30, 20));
    scene->addChild(Menu::create(toggle));
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_EQ(on->getParent(), toggle);
    // The item not shown has no parent, so the toggle itself must keep it alive until its turn
    // comes.
    EXPECT_EQ(off->getParent(), nullptr);

    for (int i = 0; i < 3; ++i) {
        down(30, 20);
        // Asked anew in each round, since every tap changes which item is shown.
        EXPECT_TRUE(toggle->getSelectedItem()->isSelected()) << "the shown item looks pressed";
        up(30, 20);
    }
    // Starting at index 0 with two items, three taps give 1, 0 and 1: the index moves on before
    // the callback runs and wraps after the last item.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), off);
    EXPECT_EQ(off->getParent(), toggle);
    EXPECT_EQ(on->getParent(), nullptr);
    // The item that appears at the lift must not inherit the pressed look of the one it replaces.
    EXPECT_FALSE(off->isSelected());

    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_EQ(seen.size(), 3u) << "setting the index is not a tap";
}

// ---- Pictures ------------------------------------------------------------------------------

using testing_render::SceneRenderTest;

namespace {
// Joins drawing and simulated touches, so one test can press an item and read the resulting
// pixels.
struct RenderMenuTest : SceneRenderTest, testing_widgets::WidgetScene {};
}  // namespace

TEST_F(RenderMenuTest, ImageItemShowsThePressedPictureOnlyWhileTheFingerIsOnIt) {
    const std::string normal = writePng("normal.png", {255, 0, 0, 255}, 20, 20);
    const std::string pressed = writePng("pressed.png", {0, 255, 0, 255}, 20, 20);
    const std::string disabled = writePng("disabled.png", {0, 0, 255, 255}, 20, 20);
    std::vector<Ref*> calls;
    auto* item = MenuItemImage::create(normal, pressed, disabled, [&](Ref* s) { calls.push_back(s); });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(20, 20));
    item->setPosition(Vec2(30, 30));  // middle anchor: covers 20..40
    scene->addChild(Menu::create(item));
    // Draws a new frame before reading, as a touch changes the item's state but the screen keeps
    // the old picture until the next draw.
    auto pixel = [&] {
        drawFrame(scene);
        return screenAt(30, 30);
    };
    EXPECT_COLOR_NEAR(pixel(), Color4B(255, 0, 0, 255), 0);

    down(25, 25);
    EXPECT_COLOR_NEAR(pixel(), Color4B(0, 255, 0, 255), 0) << "held: the pressed picture";
    // (60, 60) lies outside 20..40 while the finger is still down, so the look must follow the
    // finger's place and not wait for the lift.
    move(60, 60);
    EXPECT_COLOR_NEAR(pixel(), Color4B(255, 0, 0, 255), 0) << "slid off: the normal picture";
    up(60, 60);
    EXPECT_TRUE(calls.empty()) << "lifted outside: nothing";
    EXPECT_COLOR_NEAR(pixel(), Color4B(255, 0, 0, 255), 0);

    down(25, 25);
    up(35, 35);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], item);
    EXPECT_COLOR_NEAR(pixel(), Color4B(255, 0, 0, 255), 0);

    item->setEnabled(false);
    EXPECT_COLOR_NEAR(pixel(), Color4B(0, 0, 255, 255), 0);
    down(25, 25);
    up(25, 25);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RenderMenuTest, ImageItemWithoutSomePicturesFallsBackAndRefusesMissingFiles) {
    const std::string normal = writePng("normal.png", {255, 0, 0, 255}, 10, 10);
    auto* item = MenuItemImage::create(normal, "", nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    item->selected();
    EXPECT_TRUE(item->getNormalImage()->isVisible()) << "no pressed picture: the normal one stays";
    item->setEnabled(false);
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    engine::setLogObserver([](const std::string&) {});
    // A pressed picture that is named but cannot be loaded fails the whole creation, unlike one
    // left out, which falls back to the normal picture.
    EXPECT_EQ(MenuItemImage::create(normal, folder + "/missing.png", nullptr), nullptr);
    EXPECT_EQ(MenuItemImage::create(folder + "/missing.png", normal, nullptr), nullptr);
}

namespace {
/// A game-style button: the pressed look is the selected picture darkened.
class DarkenedButton : public MenuItemImage {
public:
    static DarkenedButton* create(const std::string& normal, const std::string& selected) {
        auto* b = new DarkenedButton();
        if (b->initWithNormalImage(normal, selected, "", nullptr)) {
            b->autorelease();
            return b;
        }
        // Not yet handed to the autorelease pool at this point, so a failed object has to be
        // deleted here.
        delete b;
        return nullptr;
    }
    // Replaces the base class's way of building the looks: it makes the sprites itself and passes
    // them on. The disabled picture's name is ignored and no disabled sprite is supplied.
    bool initWithNormalImage(const std::string& normal, const std::string& selected,
                             const std::string&, const Callback& callback) override {
        Sprite* pressed = Sprite::create(selected);
        // The tint multiplies each channel by 122 / 255, a little under half; the check guards
        // against a picture that did not load.
        if (pressed) pressed->setColor(Color3B(122, 122, 122));
        return initWithNormalSprite(Sprite::create(normal), pressed, nullptr, callback);
    }
};
}  // namespace

TEST_F(RenderMenuTest, DerivedImageItemBuildsItsOwnPressedLook) {
    // One file serves as both looks, so any difference on the screen comes from the tint alone.
    const std::string picture = writePng("button.png", {200, 200, 200, 255}, 20, 20);
    auto* button = DarkenedButton::create(picture, picture);
    ASSERT_NE(button, nullptr);
    button->setPosition(Vec2(30, 30));
    scene->addChild(Menu::create(button));
    down(30, 30);
    drawFrame(scene);
    EXPECT_COLOR_NEAR(screenAt(30, 30), Color4B(96, 96, 96, 255), 2);  // 200 × 122 / 255
    up(30, 30);
    drawFrame(scene);
    // Exactly 200 again: the tint belongs to the pressed sprite and must not reach the normal one
    // made from the same file.
    EXPECT_COLOR_NEAR(screenAt(30, 30), Color4B(200, 200, 200, 255), 0);
}
