/*
 * Drives a running game with random input from one seeded generator and stops at the first check
 * that fails. For each event, step reads the touchable boxes from the node tree, rolls for a kind
 * of input and hands it to a sender such as tap or hold; check then looks at the scene, the stack
 * and the new log lines. Touch senders pass their points through safe, round to two decimals and
 * write the script line before calling the host, so script and live run carry the same input. The
 * tree is read anew per event, since the last one may have changed the screen.
 */
#include "monkey/Monkey.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Classes/grill/BakeHotDog.h"
#include "Classes/home/HomeLayer.h"
#include "Classes/widgets/MyButton.h"
#include "Classes/widgets/ItemButton.h"
#include "Classes/grid/KDGridView.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Widget.h"
#include "game/GameHost.h"

namespace {

// More than this many scenes on the stack means scenes pile up game after game.
const std::size_t kMaxStack = 4;

// Demangles the dynamic type and keeps what follows the last "::", so engine::Scene becomes Scene.
// When demangling fails the raw type name goes through the same cut. The demangled buffer comes
// from malloc, hence free as the deleter.
std::string className(const engine::Node* node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status),
                                                std::free);
    std::string s = status == 0 && name ? name.get() : typeid(*node).name();
    std::size_t colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

// A node can be visible itself and still be hidden by an ancestor, so the whole parent chain has
// to agree.
bool shown(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Two decimals, as the script prints them, so the replay sends exactly the same points.
float rounded(float v) { return std::round(v * 100.f) / 100.f; }

// Callers pass as many numbers as the format has places; the surplus zeros are ignored by
// snprintf. Lines longer than 159 characters would be cut.
std::string fmt(const char* format, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0) {
    char line[160];
    std::snprintf(line, sizeof line, format, a, b, c, d, e);
    return line;
}

}  // namespace

Monkey::Monkey(GameHost& host, std::uint64_t seed, const std::string& scriptPath) : _host(host), _rng(seed) {
    _visible = host.visibleSize();
    if (!scriptPath.empty()) {
        _script.open(scriptPath);
        _script << "# monkey seed " << seed << ", design size " << _visible.width << "x" << _visible.height << "\n";
    }
    // Lines logged before the monkey existed are skipped, so an assertion from the start of the
    // game is not blamed on the first event.
    _logSeen = host.logLines().size();
    _lastScreen = screenName();
    ++_figures.arrivals[_lastScreen];
}

std::string Monkey::screenName() const {
    engine::Scene* scene = _host.scene();
    if (!scene) return "";
    // Tested before the children are looked at, because a transition is itself a scene and would
    // otherwise be named after its first child.
    if (dynamic_cast<engine::TransitionScene*>(scene)) return "transition";
    const engine::Vector<engine::Node>& children = scene->getChildren();
    return children.empty() ? "Scene" : className(children.at(0));
}

bool Monkey::run(long count) {
    for (long i = 0; i < count; ++i) {
        step();
        // Counted before check runs, so failure messages number events from 1 and the failing
        // event is included in the figures.
        ++_figures.events;
        if (!check()) return false;
    }
    _figures.frames = static_cast<long>(engine::Director::getInstance()->getTotalFrames());
    return true;
}

// ---- What can be touched -------------------------------------------------------------------

std::vector<Monkey::Target> Monkey::targets() const {
    std::vector<Target> out;
    if (engine::Scene* scene = _host.scene()) collect(scene, forbiddenBox(), out);
    return out;
}

void Monkey::collect(engine::Node* node, const engine::Rect& forbidden, std::vector<Target>& out) const {
    // Returning here drops the whole subtree: children of a hidden node are not shown either.
    if (!node->isVisible()) return;
    bool touchable = false;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        touchable = item->isEnabled();
    } else if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
        // A list view counts even with its own touch flag off.
        touchable = widget->isTouchEnabled() || dynamic_cast<engine::ListView*>(node);
    } else if (dynamic_cast<MyButton*>(node) || dynamic_cast<ItemButton*>(node) || dynamic_cast<KDGridView*>(node)) {
        touchable = true;
    } else if (auto* grill = dynamic_cast<BakeHotDog*>(node)) {
        // The fork is offered through its layer, as a plain sprite matches none of the kinds
        // above. The layer itself is not a target, but its children are still walked below.
        if (grill->getForkSprite() && shown(grill->getForkSprite()))
            out.push_back({grill->getForkSprite(), grill->getForkSprite()->getWorldBoundingBox()});
    }
    if (touchable) {
        engine::Rect box = node->getWorldBoundingBox();
        const engine::Rect screen(0, 0, _visible.width, _visible.height);
        // Exact comparison works because both boxes come from the same call on the same button.
        // This merely keeps the button from being picked; safe is what keeps points off it.
        if (box.intersectsRect(screen) && !(box == forbidden)) out.push_back({node, box});
    }
    // A menu item's pictures are its own children, not further targets.
    if (dynamic_cast<engine::MenuItem*>(node)) return;
    for (engine::Node* child : node->getChildren()) collect(child, forbidden, out);
}

engine::Rect Monkey::forbiddenBox() const {
    HomeLayer* home = _host.first<HomeLayer>();
    if (!home) return engine::Rect();
    auto* dialog = dynamic_cast<PopLayer*>(home->getChildByTag(HomeLayer::kExitDialogTag));
    if (!dialog) return engine::Rect();
    // No, then yes (a plain button when its picture failed to load).
    std::vector<engine::MenuItem*> buttons = _host.all<engine::MenuItem>(dialog);
    if (buttons.size() >= 2) return buttons[1]->getWorldBoundingBox();
    // Without its buttons keep off the whole screen: only the back key may close it.
    return engine::Rect(0, 0, _visible.width, _visible.height);
}

// An empty box means nothing is forbidden. Otherwise it grows by 4 on each side: a button from x
// 100 to 150 rules out 96 to 154.
bool Monkey::allowed(const engine::Vec2& p) const {
    const engine::Rect box = forbiddenBox();
    // A margin: a drag ending beside the button must not slide onto it either.
    return box.size.width <= 0 || !engine::Rect(box.getMinX() - 4, box.getMinY() - 4, box.size.width + 8,
                                                 box.size.height + 8)
                                       .containsPoint(p);
}

engine::Vec2 Monkey::randomPoint() {
    std::uniform_real_distribution<float> x(0.f, _visible.width), y(0.f, _visible.height);
    return engine::Vec2(x(_rng), y(_rng));
}

// Stays within the middle 60 % of the box in both directions: for x from 100 to 150 the point
// falls between 110 and 140, clear of the edges.
engine::Vec2 Monkey::pointIn(const engine::Rect& box) {
    std::uniform_real_distribution<float> fx(0.2f, 0.8f), fy(0.2f, 0.8f);
    return engine::Vec2(box.getMinX() + fx(_rng) * box.size.width, box.getMinY() + fy(_rng) * box.size.height);
}

// Redraws a forbidden point up to 20 times, then settles for the corner at 1,1, which also ends
// the search when the whole screen is forbidden. Rounding comes last and shifts a point by about
// 0.005 at most, far less than the margin in allowed.
engine::Vec2 Monkey::safe(engine::Vec2 p) {
    for (int tries = 0; tries < 20 && !allowed(p); ++tries) p = randomPoint();
    if (!allowed(p)) p = engine::Vec2(1, 1);
    return engine::Vec2(rounded(p.x), rounded(p.y));
}

// ---- Events --------------------------------------------------------------------------------

void Monkey::step() {
    std::vector<Target> onScreen = targets();
    std::uniform_int_distribution<int> percent(0, 99);
    // One roll picks the event by cumulative limits: 55 to 67 is a drag, so 13 in 100. Below 12
    // the grill is tried first; when cookOnGrill returns false, the same roll falls through to a
    // tap on a target.
    const int roll = percent(_rng);
    auto target = [&]() -> engine::Vec2 {
        if (onScreen.empty()) return randomPoint();
        std::uniform_int_distribution<std::size_t> pick(0, onScreen.size() - 1);
        return pointIn(onScreen[pick(_rng)].box);
    };
    std::uniform_real_distribution<double> shortTime(0.05, 0.6), longTime(0.3, 3.0);

    if (roll < 12 && cookOnGrill()) return;
    if (roll < 55) {
        tap(target());
    } else if (roll < 68) {
        drag(target(), randomPoint(), shortTime(_rng));
    } else if (roll < 75) {
        // Two separate draws, so the finger may go down on one target and come up on another.
        hold(target(), target(), longTime(_rng));
    } else if (roll < 82) {
        tap(randomPoint());
    } else if (roll < 86) {
        drag(randomPoint(), randomPoint(), shortTime(_rng));
    } else if (roll < 93) {
        keyBack();
    } else if (roll < 97) {
        wait(longTime(_rng));
    } else {
        visitBackground();
    }
}

void Monkey::visitBackground() {
    // The app goes to the background (another app, the home key) while a finger is on the
    // screen or comes down there, and returns; the frames in between run as the host runs them.
    record("background");
    _host.background();
    std::uniform_int_distribution<int> touches(0, 3);
    std::uniform_real_distribution<double> shortTime(0.05, 0.4);
    // Counting down mixes the kinds: 3 gives tap, drag, tap; 2 gives drag, tap; 0 sends no touch
    // at all.
    for (int n = touches(_rng); n > 0; --n) {
        if (n % 2) tap(randomPoint());
        else drag(randomPoint(), randomPoint(), shortTime(_rng));
    }
    record("foreground");
    _host.foreground();
    // The loop goes on after the foreground hook: one frame, so that a visit before the first
    // frame (the game launched straight into the background) has its first scene running too.
    record("frames 1");
    _host.frames(1);
    ++_figures.backgroundVisits;
}

bool Monkey::cookOnGrill() {
    BakeHotDog* grill = _host.first<BakeHotDog>();
    // The name test also turns away a grill seen during a transition, when screenName gives
    // "transition". Nothing has been sent or drawn from the generator at this point, so step can
    // go on with another event.
    if (!grill || !grill->getForkSprite() || !grill->getFireSprite() || screenName() != SceneFlow::layerName(SceneFlow::Stop::Grill)) return false;
    const engine::Sprite* fork = grill->getForkSprite();
    engine::Vec2 finger = safe(GameHost::centreOf(fork));
    const engine::Size size = fork->getContentSize();
    const engine::Vec2 corner = fork->getPosition() + engine::Vec2(size.width / 2, size.height / 2);
    const engine::Vec2 fire = grill->getFireSprite()->getPosition() + engine::Vec2(0, 40);
    std::uniform_real_distribution<double> seconds(1.0, 10.0);
    // Moves the finger by the distance from the fork's corner to the flames, not to the flames
    // themselves. With the fork at 300,200 sized 100 by 60, the corner is 350,230; a fire at
    // 500,100 gives the goal 500,140, so the finger shifts by 150,-90.
    hold(finger, safe(finger + (fire - corner)), seconds(_rng));
    return true;
}

void Monkey::tap(engine::Vec2 p) {
    p = safe(p);
    record(fmt("tap %.2f %.2f", p.x, p.y));
    _host.tap(p.x, p.y);
}

void Monkey::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    from = safe(from);
    to = safe(to);
    // Rounded before both uses, so 0.237 is written and played as 0.24.
    seconds = std::round(seconds * 100) / 100;
    record(fmt("drag %.2f %.2f %.2f %.2f %.2f", from.x, from.y, to.x, to.y, seconds));
    _host.drag(from.x, from.y, to.x, to.y, seconds);
}

void Monkey::hold(engine::Vec2 at, engine::Vec2 to, double seconds) {
    at = safe(at);
    to = safe(to);
    seconds = std::round(seconds * 100) / 100;
    // Written as four script lines, one before each host call, so a crash halfway leaves the steps
    // up to the one that caused it.
    record(fmt("down %.2f %.2f", at.x, at.y));
    _host.down(at.x, at.y);
    record(fmt("move %.2f %.2f", to.x, to.y));
    _host.move(to.x, to.y);
    record(fmt("wait %.2f", seconds));
    _host.wait(seconds);
    record(fmt("up %.2f %.2f", to.x, to.y));
    _host.up(to.x, to.y);
}

void Monkey::wait(double seconds) {
    seconds = std::round(seconds * 100) / 100;
    record(fmt("wait %.2f", seconds));
    _host.wait(seconds);
}

void Monkey::keyBack() {
    record("key back");
    _host.keyBack();
}

void Monkey::record(const std::string& line) {
    if (!_script.is_open()) return;
    // Flushed at once: a crash must leave the script that led to it.
    _script << line << "\n" << std::flush;
}

// ---- Checks --------------------------------------------------------------------------------

void Monkey::noteScreen() {
    const std::string name = screenName();
    // Transitions leave _lastScreen alone, so going from a screen through a transition back to the
    // same screen adds no arrival.
    if (name != _lastScreen && name != "transition") {
        ++_figures.arrivals[name];
        _lastScreen = name;
    }
    // Runs after the event, so the event is credited to the screen it led to, transitions
    // included.
    ++_figures.eventsOn[screenName()];
}

bool Monkey::check() {
    noteScreen();
    engine::Director* director = engine::Director::getInstance();
    _figures.deepestStack = std::max(_figures.deepestStack, director->getSceneStackSize());
    const std::string at = "event " + std::to_string(_figures.events) + ": ";
    if (!_host.scene()) _failure = at + "no running scene";
    else if (director->getSceneStackSize() > kMaxStack)
        _failure = at + "scene stack at " + std::to_string(director->getSceneStackSize());
    const std::vector<std::string>& log = _host.logLines();
    // Resumes where the last check stopped, so old lines are not searched again. An earlier
    // failure keeps the loop from starting, and the first assertion found ends it, so the first
    // cause is the one reported.
    for (; _logSeen < log.size() && _failure.empty(); ++_logSeen)
        if (log[_logSeen].find("Assert failed") != std::string::npos) _failure = at + log[_logSeen];
    return _failure.empty();
}
