// DecorateLayer: the decoration screen. The cooked hot dog lies on a plate; a bar of eight
// category buttons opens a grid of that category's icons; a tapped icon puts its picture on the
// dish (or replaces the plate, the bun or the background) and closes the grid; the pieces can be
// dragged. Reset clears the dish after a question, back returns to the campfire, next captures
// the dish into picture files for the result screen.
//
// DOES: build four layers (background z 0, dish z 10, extras z 15, top z 20) with the grid
// (tag 123, hidden), the reset, back and next buttons, the category bar and the sound switch;
// page the bar between its two ends, where it comes to rest after every drag, fling or
// cancelled touch (first back and next presses only page it, following the end it shows);
// place pictures by the catalogue's rules; write "hotdog%d.png" (and "extras%d.png" while the dish has extras)
// complete on disk before the result screen is opened, and tell the child with an alert when
// they cannot be written (the screen stays); ignore back and next for 0.2 s after an
// accepted press; start every scene with a cleared tap pair, so that the first tap on a category
// always opens the grid; let the textures of what the dish no longer shows (a replaced plate,
// bun or background, a reset dish) and of the grid's earlier category go at once; decode every
// category's first icons on helper threads from the start and keep them decoded while the screen
// lives (IconShelf), and build only the grid's cells near its window, so that no opening of a
// grid decodes what its cells show.
// DOES NOT: draw the background into any capture, keep the dish when the scene is freed, or
// answer the back key beyond a log line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/input/EventKeyboard.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/TextureKeeper.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace engine {
class MenuItem;
class MenuItemToggle;
class Scene;
}  // namespace engine

class BaseLayer;
class IconShelf;
class KDGridView;
class KSSimpleAdapter;
class MenuImage;
class MyButton;

class DecorateLayer : public engine::Layer, public engine::TextureKeeper {
public:
    /// Tag of the item grid on the top layer.
    static constexpr int kGridTag = 123;
    /// Tag of the reset question on the screen layer.
    static constexpr int kResetDialogTag = 999;
    /// Tags of the plate (dish layer) and the chosen background (background layer).
    static constexpr int kPlateTag = 111;
    static constexpr int kBackgroundTag = 888;
    /// The grid's window, in design points, and its columns.
    static constexpr float kGridWidth = 504.f;
    static constexpr float kGridHeight = 384.f;
    static constexpr int kGridColumns = 4;
    /// The category bar's window, in design points.
    static constexpr float kBarWidth = 656.f;
    static constexpr float kBarHeight = 77.f;
    /// A drag of the bar that began on a button right of this x (in the bar's content) sends
    /// the bar to its left end; one that began on another button but the first, to its right.
    static constexpr float kPagingThreshold = 492.f;
    /// A drag that began beside the buttons or on the first one pages the bar when it carried
    /// the bar this many points toward its other end; a shorter one lets it spring back.
    static constexpr float kPagingDragDistance = 10.f;
    /// Seconds the bar takes to reach an end.
    static constexpr float kPagingSeconds = 0.2f;
    /// Seconds back and next stay deaf after an accepted press.
    static constexpr float kNavigationGuardSeconds = 0.2f;
    /// The question of the reset button (with its two leading spaces).
    static const char* const kResetQuestion;
    /// The alert when next cannot write the dish (a full disk): the screen stays.
    static const char* const kDishFailedText;

    /// A new scene holding a new decoration screen at z 0.
    static engine::Scene* createScene();
    /// Starts decoding, on helper threads, the pictures a new decoration screen shows first
    /// (its background, plate, buttons), so that the tap that opens it only uploads them. For
    /// the screen before it, once that screen can lead here.
    static void decodeAhead();
    /// A new autoreleased screen, or null when it cannot be built.
    ENGINE_CREATE_FUNC(DecorateLayer)

    /// Reads the visible size and tells the game state that a new dish begins (plate 0,
    /// background 2, no extras, no dialog open).
    DecorateLayer();
    /// Logs the screen's end; the decoded icons go with it.
    ~DecorateLayer() override;

    bool init() override;
    /// Entering again (the grill or the result screen popped) shows the sound setting as it is
    /// now, which those screens may have changed.
    void onEnter() override;

    /// The four layers and the item grid with its adapter.
    void initLayer();
    /// The reset, back and next buttons, the dish and the category bar.
    void initScence();
    /// Plate 0 and the cooked hot dog (kind capped at 3) in the middle of the dish layer.
    void initHotdog();
    /// The category bar and its buttons.
    void createListView();
    /// Appends the eight category buttons to the bar.
    void createListButton();

    /// Gives the grid the icons of category, made as the grid builds their cells.
    void addData(int category);
    /// Keeps the decoded icons while decodes are under way.
    void update(float dt) override;
    /// Places item index of category by the catalogue's rule; gridTag and cell are not used.
    void addPicture(int category, int gridTag, engine::MenuItem* cell, int index);

    /// Touches of a category button: a tap switches the category, a drag pages the bar.
    void menuToolCallback(engine::Ref* sender, engine::Widget::TouchEventType type);
    /// Scroll events of the category bar.
    void listViewScrollCallback(engine::Ref* sender, engine::ListView::EventType type);
    /// Sends the bar to the end a drag asked for (if a drag began on a button).
    void ListViewPosition();

    void menuResetCallback(engine::Ref* sender);
    void menuPreCallback(engine::Ref* sender);
    void menuNextCallback(engine::Ref* sender);
    void menuMusicCallback(engine::Ref* sender);
    /// Any released key: a log line only.
    virtual void onKeyReleasedCallback(engine::KeyCode code, engine::Event* event);

    // What tests and the tree need to see of the screen.
    BaseLayer* getBackgroundLayer() const { return _backgroundLayer; }
    engine::Layer* getTopLayer() const { return _topLayer; }
    engine::Layer* getDishLayer() const { return m_pGridLayer; }
    engine::Layer* getExtrasLayer() const { return _extrasLayer; }
    MyButton* getHotdog() const { return _hotdog; }
    KDGridView* getGrid() const { return _grid; }
    engine::ListView* getCategoryBar() const { return _categoryBar; }
    MenuImage* getResetButton() const { return _resetButton; }
    MenuImage* getBackButton() const { return _backButton; }
    MenuImage* getNextButton() const { return _nextButton; }
    engine::MenuItemToggle* getSoundToggle() const { return _soundToggle; }
    /// 0 while the bar shows or heads for its left end, 1 for its right end.
    int getListPage() const { return _listPage; }
    bool isNavigationEnabled() const { return _navigationEnabled; }
    /// The render texture the dish is captured into, while next writes the captures (none
    /// otherwise).
    std::vector<engine::Texture2D*> texturesKeptForWork() const override;

private:
    /// The end of a drag of the bar that no button paged: the bar goes to one of its ends.
    void restBarAfterDrag();
    /// Scrolls the bar to its left (0) or right (1) end and counts it as shown.
    void showBarEnd(int page);
    /// Tap on category button c: opens its grid, or closes the grid when c repeats the last tap.
    void switchCategory(int category);
    /// Lets the icons of category go (its grid shows another category now).
    void letIconsGo(int category) const;
    /// True when category's icons are in (PictureSupply); asks for them if not.
    static bool picturesIn(int category);
    /// Opens category from a timer once its pictures are in.
    void holdCategory(int category);
    /// The picture files of the sprites among node's children (for letting them go).
    static std::vector<std::string> picturesOf(const engine::Node* node);
    /// The layer a placement rule targets.
    engine::Node* layerFor(int category) const;
    /// Where a new side stands, its lower left corner a quarter up: the first place along the
    /// plate's foot where what it shows meets no side already on layer (the left edge, the right
    /// edge, then beside the sides from the left and from the right); the left edge when the
    /// foot is full.
    engine::Vec2 freePlaceForSide(MyButton* side, const engine::Node* layer, int tag) const;
    /// Draws node into the render texture and saves it as name; true when the file is on disk.
    bool capture(engine::Node* node, const std::string& name);
    /// Writes the dish (and the extras) for the result screen; false when the dish failed.
    bool writeCaptures();
    /// Opens the result screen over this one.
    void openResult();
    /// The reset question's yes: the dish as at the start.
    void resetDish();
    /// Back and next stay deaf until the guard time has passed.
    void holdNavigation();
    void playEffect(const char* path) const;
    MenuImage* addButton(engine::Vector<engine::MenuItem>& items, const char* picture,
                         void (DecorateLayer::*callback)(engine::Ref*));

    BaseLayer* _backgroundLayer = nullptr;
    engine::Layer* _topLayer = nullptr;
    engine::Layer* m_pGridLayer = nullptr;  // the dish layer
    engine::Layer* _extrasLayer = nullptr;
    MyButton* _hotdog = nullptr;
    KDGridView* _grid = nullptr;
    KSSimpleAdapter* _adapter = nullptr;  // held by the grid
    std::unique_ptr<IconShelf> _iconShelf;
    engine::RefPtr<engine::RenderTexture> _renderTexture;
    engine::ListView* _categoryBar = nullptr;
    int _listPage = 0;
    bool _muted = false;
    bool _mutedAtStart = false;  // which picture the switch showed first
    bool _navigationEnabled = true;
    float _dragStartX = 0.f;
    engine::Size _screenSize;
    engine::MenuItemToggle* _soundToggle = nullptr;
    MenuImage* _resetButton = nullptr;
    MenuImage* _backButton = nullptr;
    MenuImage* _nextButton = nullptr;
    // The category numbers of the last two taps on category buttons, and where the next goes.
    int _tapPair[2] = {0, 0};
    int _tapWriteIndex = 0;
    int _iconsCategory = 0;  // whose icons the grid shows (0: none yet)
};
