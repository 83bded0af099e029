// Opening the result screen as the decoration screen leaves it behind: capture files with known
// pixels in the data folder, the game state set, the screen pushed over a plain scene; and the
// pixels the screen should show where it is bitten.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/saved/DataManager.h"
#include "Classes/widgets/MenuImage.h"
#include "Classes/widgets/PopLayer.h"
#include "Classes/flow/SceneFlow.h"
#include "Classes/result/ShareLayer.h"
#include "Classes/saved/StoredPictures.h"
#include "engine/base/Color.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/RenderFixture.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/GameFlow.h"
#include "game/GameHost.h"
#include "Classes/scribble/ScribbleTouchNode.h"

namespace result {

/// Tag of the layer of the plain scene the result screen is pushed on.
constexpr int kUnderneathTag = 4242;
/// The dish capture's colour (no asset has it) and the extras square's.
const engine::Color4B kDish(200, 0, 200, 255);
const engine::Color4B kExtras(0, 200, 200, 255);
/// Half the side of the extras square.
constexpr int kExtrasHalf = 30;

/// What the decoration screen leaves for the result screen.
struct Dish {
    int imageNum = 0;
    int extrasNum = 0;
    bool extras = false;
    int plate = 0;
    int background = 2;
};

/// Centre of the extras square: right of and above the middle, on the plate.
inline engine::Vec2 extrasCentre(const GameHost& host) {
    const engine::Size v = host.visibleSize();
    return engine::Vec2(std::floor(v.width / 2) + 150, std::floor(v.height / 2) + 80);
}

/// Writes a picture of the visible size (whole pixels) as name into the data folder; colour
/// gives the straight colour at each design point (x, y), origin at the bottom left.
template <class F>
bool writeCapture(const GameHost& host, const std::string& name, F colour) {
    const int w = static_cast<int>(host.visibleSize().width), h = static_cast<int>(host.visibleSize().height);
    std::vector<uint8_t> px;
    px.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            engine::Color4B c = colour(x, h - 1 - row);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    engine::Image image;
    return image.initWithRawData(px.data(), w, h) && image.saveToFile(host.dataDir() + name);
}

/// The dish capture: opaque dish colour over the whole screen, as if the dish covered it all.
inline bool writeDish(const GameHost& host, int number) {
    return writeCapture(host, StoredPictures::dishName(number), [](int, int) { return kDish; });
}

/// The extras capture: one opaque square around extrasCentre, transparent elsewhere.
inline bool writeExtras(const GameHost& host, int number) {
    const engine::Vec2 c = extrasCentre(host);
    return writeCapture(host, StoredPictures::extrasName(number), [c](int x, int y) {
        bool inside = std::abs(x - c.x) < kExtrasHalf && std::abs(y - c.y) < kExtrasHalf;
        return inside ? kExtras : engine::Color4B(0, 0, 0, 0);
    });
}

/// Sets the game state as the decoration screen does before it pushes the result screen.
inline void setState(const Dish& dish) {
    DataManager* state = DataManager::getInstance();
    state->setImageNum(dish.imageNum);
    state->setExtrasNum(dish.extrasNum);
    state->setIsHadExtras(dish.extras);
    state->setPlate(dish.plate, 0, 0);
    state->setBgIndex(dish.background);
    state->setIsHadPop(true);
}

/// Makes a plain scene (one layer tagged kUnderneathTag) the running one.
inline void runPlainScene(GameHost& host) {
    engine::Scene* plain = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    plain->addChild(layer, 0, kUnderneathTag);
    SceneFlow::replace(plain);
    host.frames(1);
}

/// Pushes a new result screen on the running scene the way the decoration screen's next does,
/// and waits until it has moved in; null when it is not running then.
inline ShareLayer* pushResult(GameHost& host, const Dish& dish) {
    setState(dish);
    SceneFlow::go(SceneFlow::Way::DishNext);
    flow::arrive(host, SceneFlow::Way::DishNext);
    return host.first<ShareLayer>();
}

/// Writes the captures of dish (the extras only when it has them), runs a plain scene and
/// pushes the result screen on it.
inline ShareLayer* open(GameHost& host, const Dish& dish = Dish()) {
    if (!writeDish(host, dish.imageNum)) return nullptr;
    if (dish.extras && !writeExtras(host, dish.extrasNum)) return nullptr;
    runPlainScene(host);
    return pushResult(host, dish);
}

/// The straight colour of a picture drawn centred on centre at the screen pixel (x, y)
/// (design points at scale 1), or transparent outside it.
inline engine::Color4B pictureAt(const engine::Image& picture, engine::Vec2 centre, int x, int y) {
    const float left = centre.x - picture.getWidth() / 2.f, top = centre.y + picture.getHeight() / 2.f;
    const int column = static_cast<int>(std::floor(x + 0.5f - left));
    const int row = static_cast<int>(std::floor(top - (y + 0.5f)));
    return picture.getPixel(column, row);
}

/// Decodes a picture of the generated assets into image.
inline void loadAsset(engine::Image& image, const std::string& path) {
    EXPECT_TRUE(image.initWithImageFile(std::string(HOTDOG_ASSET_DIR) + "/" + path)) << path;
}

/// top (straight alpha) over an opaque bottom.
inline engine::Color4B over(engine::Color4B top, engine::Color4B bottom) {
    auto mix = [&](int t, int b) { return static_cast<uint8_t>((t * top.a + b * (255 - top.a) + 127) / 255); };
    return engine::Color4B(mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255);
}

/// The canvas pixel at design point (x, y) (origin bottom left; the canvas covers the screen).
inline engine::Color4B canvasAt(ShareLayer* screen, int x, int y) {
    engine::RenderTexture* canvas = screen->getCanvas()->getCanvas();
    engine::Image* image = canvas->newImage();
    if (!image) return engine::Color4B();
    engine::Color4B c = image->getPixel(x, canvas->getPixelsHigh() - 1 - y);
    image->release();
    return c;
}

/// The yes (or no) button of the open dialog, or null.
inline engine::Node* dialogButton(GameHost& host, bool yes) {
    PopLayer* dialog = host.first<PopLayer>();
    if (!dialog) return nullptr;
    std::vector<MenuImage*> buttons = host.all<MenuImage>(dialog);
    if (buttons.size() != 2) return nullptr;
    return yes ? buttons[1] : buttons[0];
}

}  // namespace result
