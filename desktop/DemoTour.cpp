/*
 * Plays one whole game through the script driver, with finger presses and the back key, and saves
 * numbered pictures of the screens on the way. run() chains one method per screen, and each starts
 * on the screen where the one before it stopped, so they cannot be reordered or called alone. A
 * screen method finds its nodes by type in the running scene, acts through the small helpers at
 * the end, waits for the next screen to move in and confirms it with step(). The first failure
 * fills error and ends the tour.
 */
#include "DemoTour.h"

#include <filesystem>
#include <vector>

#include "Classes/grill/BakeHotDog.h"
#include "Classes/decoration/DecorateLayer.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/gallery/MyFavLayer.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/result/ShareLayer.h"
#include "Classes/chooser/StartLayer.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/automation/ScriptParser.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace fs = std::filesystem;

namespace hotdog {

namespace {

using Kind = engine::ScriptCommand::Kind;

// What the demo picks: a kind of hot dog and the pieces it puts on the plate, as (category,
// item) of the decoration catalogue (sauce, then veggies, a side and a background).
constexpr int kHotdogKind = 2;
// Categories 5, 7 and 8 lie on the right half of the bar and 4 on the left, so in this order the
// bar is paged only once. decoration() also uses the second row's category to choose when to
// picture the open grid.
constexpr int kPieces[][2] = {{4, 1}, {5, 0}, {7, 2}, {8, 3}};
// Categories above this one are on the right half of the decoration screen's bar.
constexpr int kLastCategoryOnTheLeft = 4;
// Each side of the small copies is divided by this: a shot of 1136x640 gives one of 284x160.
constexpr int kSmallFactor = 4;
// What the demo waits beyond a screen's move-in, so that the new screen shows settled.
constexpr double kSettleSeconds = 0.3;

// Every node of class T under root, depth-first in drawing order.
template <class T>
void collect(engine::Node* root, std::vector<T*>& out) {
    // A null root adds nothing, so a search with no running scene ends in an empty list. The cast
    // also accepts classes derived from T, and root itself can match.
    if (!root) return;
    if (T* t = dynamic_cast<T*>(root)) out.push_back(t);
    for (engine::Node* child : root->getChildren()) collect(child, out);
}

// Without a root the whole running scene is searched. A null root means the same, so a failed
// lookup passed in here widens the search instead of emptying it.
template <class T>
std::vector<T*> all(engine::Node* root = nullptr) {
    std::vector<T*> out;
    collect(root ? root : engine::Director::getInstance()->getRunningScene(), out);
    return out;
}

// A parent is collected before its children, so of two nested matches the outer one is returned.
template <class T>
T* first(engine::Node* root = nullptr) {
    std::vector<T*> found = all<T>(root);
    return found.empty() ? nullptr : found.front();
}

// Uses the box in world coordinates, since the point is handed on as a finger position and not
// read relative to the node's parent.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->getWorldBoundingBox();
    return engine::Vec2(box.getMidX(), box.getMidY());
}

}  // namespace

DemoTour::DemoTour(engine::ScriptDriver& driver, std::string shotsDir) : _driver(driver), _dir(std::move(shotsDir)) {
    // Reads the member and not the parameter, which has been moved from by now. shot() opens its
    // pictures from this same folder, so the driver must keep writing there.
    _driver.setShotsFolder(_dir);
}

bool DemoTour::run(std::string& error) {
    std::error_code ec;
    // Making the "small" folder also makes the shots folder above it, and folders that already
    // exist are no error.
    fs::create_directories(fs::path(_dir) / "small", ec);
    if (ec) {
        error = "cannot make the folder " + _dir + "/small: " + ec.message();
        return false;
    }
    // The && stops at the first screen that fails, and error keeps that screen's message.
    return home(error) && chooser(error) && grill(error) && decoration(error) && result(error) && gallery(error);
}

// ---- The screens --------------------------------------------------------------------------------

bool DemoTour::home(std::string& error) {
    // Half a second in, the loading picture is still expected to be up. The second wait ends 0.7 s
    // after kLoadingSeconds, counted from the start of the tour, which leaves room for the change
    // to the home screen.
    wait(0.5);
    if (!shot("loading", error)) return false;
    wait(HomeLayer::kLoadingSeconds + 0.2);
    return step(first<HomeLayer>() != nullptr, "the home screen", error) && shot("home", error);
}

bool DemoTour::chooser(std::string& error) {
    // The start button is known only by its place as the first MenuImage of the home screen, and
    // gallery() takes the second. A change in the order of those buttons changes what the demo
    // presses.
    std::vector<MenuImage*> buttons = all<MenuImage>(first<HomeLayer>());
    if (!step(!buttons.empty(), "the home screen's start button", error)) return false;
    tap(buttons.front());
    arrive(SceneFlow::Way::Start);
    StartLayer* chooser = first<StartLayer>();
    if (!step(chooser != nullptr, "the hot-dog chooser", error)) return false;
    MenuImage* kind = nullptr;
    // The next button is a MenuImage as well and might carry the same tag, so it is left out by
    // pointer.
    for (MenuImage* b : all<MenuImage>(chooser))
        if (b->getTag() == kHotdogKind && b != chooser->getNextButton()) kind = b;
    if (!step(kind != nullptr, "the chooser's hot-dog buttons", error)) return false;
    tap(kind);
    wait(0.3);
    return step(chooser->getNextButton() != nullptr, "the chooser's next button", error) && shot("chooser", error);
}

bool DemoTour::grill(std::string& error) {
    // Relies on chooser() having just succeeded: the StartLayer and its next button were checked
    // there and are not checked again.
    tap(first<StartLayer>()->getNextButton());
    arrive(SceneFlow::Way::ChooserNext);
    BakeHotDog* grill = first<BakeHotDog>();
    if (!step(grill && grill->getForkSprite() && grill->getFireSprite(), "the grill and its fork", error)) return false;
    if (!shot("grill", error)) return false;
    // A finger on the fork moves it so that its upper right corner, where the hot dog sits,
    // is in the flames, and holds it there until the hot dog is cooked.
    const engine::Sprite* fork = grill->getForkSprite();
    // The finger takes the fork by its middle, while the point that has to reach the flames is the
    // corner. Both are moved by the same vector, so the finger itself does not end in the flames.
    engine::Vec2 finger = centreOf(fork);
    // Half the content size from the position is the upper right corner as long as the sprite is
    // anchored at its centre and not scaled.
    const engine::Vec2 corner = fork->getPosition() + engine::Vec2(fork->getContentSize().width / 2,
                                                                   fork->getContentSize().height / 2);
    const engine::Vec2 flames = grill->getFireSprite()->getPosition() + engine::Vec2(0, 40);
    down(finger);
    const engine::Vec2 path = flames - corner;
    // Twenty equal moves make a drag instead of one jump. The last has i = 20, a factor of 1, and
    // so ends exactly at finger + path, the point where the finger is lifted later.
    for (int i = 1; i <= 20; ++i) move(finger + path * (static_cast<float>(i) / 20.f));
    finger = finger + path;
    // Holds the finger still for four ticks of the grill and a little more, so that the fourth
    // tick is not missed by a frame.
    wait(4 * BakeHotDog::kTickSeconds + 0.1);
    if (!shot("grill-cooked", error)) return false;
    // Lifted only after the picture, which therefore shows the hot dog still over the fire.
    up(finger);
    return step(grill->getNextItem() != nullptr && grill->getNextItem()->isVisible(), "the grill's next button", error);
}

bool DemoTour::decoration(std::string& error) {
    // Safe to follow without a check only because grill() ended by finding this button visible.
    tap(first<BakeHotDog>()->getNextItem());
    arrive(SceneFlow::Way::GrillNext);
    DecorateLayer* layer = first<DecorateLayer>();
    if (!step(layer && layer->getCategoryBar() && layer->getGrid(), "the decoration screen", error)) return false;
    if (!shot("decoration", error)) return false;
    for (const auto& piece : kPieces) {
        const int category = piece[0], item = piece[1];
        // The bar shows half of the categories: the first press of next or back pages it.
        const bool onRight = category > kLastCategoryOnTheLeft;
        // Taps only when the wanted half is not the one showing. Category 4 wants the left half
        // and stays if the page is not 1; category 5 then wants page 1 and presses next; 7 and 8
        // find the bar already there.
        if (onRight != (layer->getListPage() == 1)) {
            tap(onRight ? layer->getNextButton() : layer->getBackButton());
            wait(0.3);
        }
        engine::Widget* button = nullptr;
        for (engine::Widget* w : layer->getCategoryBar()->getItems())
            if (w->getTag() == category) button = w;
        if (!step(button != nullptr, "a category button", error)) return false;
        tap(button);
        wait(0.2);
        // Collected anew for each piece, after the category was pressed, because the cells of an
        // earlier grid may be gone. The item is a zero-based index in this list, so item 3 needs
        // at least four cells.
        std::vector<engine::MenuItemSprite*> cells = all<engine::MenuItemSprite>(layer->getGrid());
        if (!step(layer->getGrid()->isVisible() && static_cast<int>(cells.size()) > item, "the icon grid", error))
            return false;
        // True for one row of kPieces, category 5, so the open grid is pictured once. It has to
        // happen before the cell is tapped.
        if (category == kPieces[1][0]) {
            if (!shot("decoration-grid", error)) return false;
        }
        tap(cells[static_cast<std::size_t>(item)]);
        wait(0.3);
    }
    return shot("decorated", error);
}

bool DemoTour::result(std::string& error) {
    DecorateLayer* layer = first<DecorateLayer>();
    // Next on the bar's right half writes the dish and opens the result screen.
    if (layer->getListPage() != 1) {
        tap(layer->getNextButton());
        wait(0.3);
    }
    tap(layer->getNextButton());
    arrive(SceneFlow::Way::DishNext);
    ShareLayer* screen = first<ShareLayer>();
    if (!step(screen && screen->getCanvas(), "the result screen", error)) return false;
    if (!shot("result", error)) return false;
    // A few bites along the hot dog, which lies across the middle of the screen.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The points are fractions of the visible width: at a width of 1000 the bites land at 400, 520
    // and 640, at half the height.
    for (float along : {0.40f, 0.52f, 0.64f}) {
        const engine::Vec2 bite(visible.width * along, visible.height / 2);
        down(bite);
        up(bite);
        wait(0.2);
    }
    if (!shot("result-eaten", error)) return false;
    // Kept as a favourite for the gallery (yes to the question; the answer is an alert).
    MenuImage* favourite = screen->getActionButton(ShareLayer::Favourite);
    if (!step(favourite != nullptr, "the result screen's favourite button", error)) return false;
    tap(favourite);
    wait(0.2);
    // The favourite must be kept before the game is left, because gallery() later opens a
    // thumbnail and a fresh data folder holds none.
    if (!step(answerYes(), "the favourite question", error)) return false;
    wait(0.3);
    // The back key asks whether to start over; yes goes home.
    keyBack();
    wait(0.2);
    if (!step(answerYes(), "the result screen's start-over question", error)) return false;
    arrive(SceneFlow::Way::ResultStartOver);
    return step(first<HomeLayer>() != nullptr, "the home screen after the game", error);
}

bool DemoTour::gallery(std::string& error) {
    // Works on the home screen that result() returned to, a new search, since the nodes found at
    // the start of the tour may no longer exist.
    std::vector<MenuImage*> buttons = all<MenuImage>(first<HomeLayer>());
    if (!step(buttons.size() >= 2, "the home screen's favourites button", error)) return false;
    tap(buttons[1]);
    arrive(SceneFlow::Way::Favourites);
    MyFavLayer* gallery = first<MyFavLayer>();
    if (!step(gallery != nullptr, "the favourites gallery", error)) return false;
    if (!shot("gallery", error)) return false;
    // The favourite just kept, opened large, then closed again by the back key's way home.
    auto* grid = dynamic_cast<KDGridView*>(gallery->getChildByTag(MyFavLayer::kGridTag));
    // An empty menu is caught here, so the front() below has an element to return.
    if (!step(grid && grid->getMenu() && !grid->getMenu()->getChildren().empty(), "the favourite's thumbnail", error))
        return false;
    tap(grid->getMenu()->getChildren().front());
    wait(0.3);
    if (!step(gallery->getChildByTag(MyFavLayer::kLargeViewTag) != nullptr, "the favourite opened large", error))
        return false;
    if (!shot("favourite", error)) return false;
    // One press is expected to leave the gallery even with the large view open, so the wait is
    // that of the whole way home.
    keyBack();
    arrive(SceneFlow::Way::GalleryBackKey);
    return step(first<HomeLayer>() != nullptr, "the home screen after the gallery", error);
}

// ---- Steps --------------------------------------------------------------------------------------

bool DemoTour::step(bool ok, const char* what, std::string& error) {
    // Hands ok back unchanged, so callers can chain it with && or return it. The null tests in its
    // argument are what allow the pointers to be used afterwards.
    if (!ok) error = std::string("demo: ") + what + " did not show up";
    return ok;
}

// Time passes by letting the driver run a wait command. Its result is dropped here and in the
// finger and key helpers; a press that had no effect shows at the next step() or shot().
void DemoTour::wait(double seconds) {
    engine::ScriptCommand c{Kind::WAIT, 0, {seconds}, {}};
    std::string ignored;
    _driver.run({c}, ignored);
}

// A leg of 0.5 s, for example, waits 0.8 s. The length comes from SceneFlow, so a changed
// transition needs no change here.
void DemoTour::arrive(SceneFlow::Way way) { wait(SceneFlow::leg(way).seconds + kSettleSeconds); }

// The centre is worked out once, before the press, so the node is not read again after down(),
// which might already have removed it.
void DemoTour::tap(const engine::Node* node) {
    const engine::Vec2 p = centreOf(node);
    down(p);
    up(p);
}

void DemoTour::down(const engine::Vec2& p) {
    std::string ignored;
    _driver.run({engine::ScriptCommand{Kind::DOWN, 0, {p.x, p.y}, {}}}, ignored);
}

void DemoTour::move(const engine::Vec2& p) {
    std::string ignored;
    _driver.run({engine::ScriptCommand{Kind::MOVE, 0, {p.x, p.y}, {}}}, ignored);
}

void DemoTour::up(const engine::Vec2& p) {
    std::string ignored;
    _driver.run({engine::ScriptCommand{Kind::UP, 0, {p.x, p.y}, {}}}, ignored);
}

void DemoTour::keyBack() {
    std::string ignored;
    _driver.run({engine::ScriptCommand{Kind::KEY_BACK, 0, {}, {}}}, ignored);
}

// Insists on exactly two buttons, so that an alert of another shape is reported as a failure
// instead of being answered by position.
bool DemoTour::answerYes() {
    PopLayer* question = first<PopLayer>();
    if (!question) return false;
    std::vector<MenuImage*> answers = all<MenuImage>(question);
    if (answers.size() != 2) return false;
    tap(answers[1]);  // no, yes
    return true;
}

bool DemoTour::shot(const std::string& name, std::string& error) {
    char number[8];
    // The number is one more than the shots kept so far, padded to two digits so that names sort
    // in order: "01-loading" up to "12-favourite". A shot is counted only after its small copy is
    // written.
    std::snprintf(number, sizeof number, "%02zu-", _shots.size() + 1);
    const std::string file = number + name;
    std::string failure;
    if (_driver.run({engine::ScriptCommand{Kind::SHOT, 0, {}, file}}, failure) != 0) {
        error = "demo: " + failure;
        return false;
    }
    // The driver was given the name without an ending, and this expects it to have written a PNG
    // under that name; the small copy is made from the file on disk.
    const std::string path = _dir + "/" + file + ".png";
    if (!writeSmallCopy(path, _dir + "/small/" + file + ".png", kSmallFactor)) {
        error = "demo: cannot write the small copy of " + path;
        return false;
    }
    _shots.push_back(file + ".png");
    return true;
}

// Shrinks by averaging squares of factor x factor pixels, each of the four channels on its own.
// Columns and rows that do not fill a square are dropped: a width of 1138 at factor 4 gives 284
// and leaves out the last two.
bool DemoTour::writeSmallCopy(const std::string& path, const std::string& smallPath, int factor) {
    engine::Image full;
    // The factor is tested first because the next line divides by it.
    if (factor < 1 || !full.initWithImageFile(path)) return false;
    const int w = full.getWidth() / factor, h = full.getHeight() / factor;
    if (w < 1 || h < 1) return false;
    std::vector<uint8_t> small(static_cast<std::size_t>(w) * h * 4);
    const uint8_t* src = full.getData();
    const int stride = full.getWidth() * 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += src[(y * factor + dy) * stride + (x * factor + dx) * 4 + c];
                // Adding half the divisor rounds to the nearest value instead of down: at factor 4
                // a sum of 24 is 1.5 on average, and (24 + 8) / 16 gives 2. The largest sum, 16
                // times 255, comes out as 255, so the cast loses nothing.
                small[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                    static_cast<uint8_t>((sum + factor * factor / 2) / (factor * factor));
            }
    engine::Image out;
    return out.initWithRawData(small.data(), w, h) && out.saveToFile(smallPath, engine::Image::Format::PNG);
}

}  // namespace hotdog
