/*
 * Lets a picture be dragged by touch while part of its visible pixels stays on the screen. onEnter
 * registers one touch listener, whose callbacks claim a touch inside the bounding box, move the
 * piece with the finger and play a sound on release. Each move passes through keptOnScreen, which
 * measures the opaque area found by shownPart and corrects the position. That area is worked out
 * on the first drag and cached, because it means decoding the picture file.
 */
#include "Classes/widgets/MyButton.h"

#include <algorithm>
#include <new>

#include "Classes/saved/GameSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

const char* const MyButton::kReleaseEffect = "Audios/add.mp3";

namespace {

// A pixel at least this opaque is seen; softer edges and shadows do not count.
const uint8_t kSeenAlpha = 64;

/// The bounds of the seen pixels of image, in its pixels with y up; empty when none is seen.
engine::Rect seenPixels(const engine::Image& image) {
    // Minimums start past the last index and maximums at -1, so the first seen pixel sets all
    // four, and maxX stays -1 when there is none. Pixels are read as four bytes with alpha last.
    const int w = image.getWidth(), h = image.getHeight();
    const uint8_t* px = image.getData();
    int minX = w, maxX = -1, minRow = h, maxRow = -1;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            if (px[4 * (row * w + x) + 3] >= kSeenAlpha) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
    if (maxX < 0) return engine::Rect();
    // Rows count downwards, so the lowest seen row gives the bottom edge: in a picture 10 high
    // with rows 2 to 5 seen, y is 10 - 1 - 5 = 4 and the height is 4.
    return engine::Rect(static_cast<float>(minX), static_cast<float>(h - 1 - maxRow), static_cast<float>(maxX - minX + 1),
                        static_cast<float>(maxRow - minRow + 1));
}

/// How far an extent [lo, hi] must move so that keep of it lies inside [min, max].
float shiftToKeep(float lo, float hi, float min, float max) {
    // An extent shorter than the margin has to stay inside whole. With a keep of 40 and min 0, the
    // extent [-50, 10] shifts by 0 + 40 - 10 = 30 to [-20, 40], leaving exactly 40 inside.
    const float keep = std::min(MyButton::kKeptOnScreen, hi - lo);
    if (hi < min + keep) return min + keep - hi;
    if (lo > max - keep) return max - keep - lo;
    return 0.f;
}

}  // namespace

MyButton* MyButton::create(const std::string& path, const std::string& atlas) {
    auto* piece = new (std::nothrow) MyButton();
    // An empty atlas name means path is loaded as a picture file of its own; otherwise path is
    // looked up within the atlas.
    if (piece && (atlas.empty() ? piece->initWithFile(path) : piece->initInAtlas(atlas, path))) {
        piece->autorelease();
        return piece;
    }
    delete piece;
    return nullptr;
}

void MyButton::onEnter() {
    Sprite::onEnter();
    // The decoration scene comes back after the grill or the result screen is popped: its
    // pieces enter again, and one listener each is enough.
    if (_listener) return;
    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    eventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void MyButton::onExit() { Sprite::onExit(); }

void MyButton::cleanup() {
    Sprite::cleanup();
    // Forgetting the listener lets a later onEnter register a new one. onExit leaves it set, so
    // leaving and re-entering without cleanup keeps the first.
    _listener = nullptr;
}

bool MyButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* parent = getParent();
    if (!parent) return false;
    // The bounding box is in the parent's space, so the touch is converted to that space before
    // the test.
    return getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

void MyButton::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Adding the finger's step, rather than jumping to its location, keeps the piece held at the
    // point where it was grabbed.
    setPosition(keptOnScreen(getPosition() + (touch->getLocation() - touch->getPreviousLocation())));
}

const engine::Rect& MyButton::shownPart() {
    if (_shownPartKnown) return _shownPart;
    // Set before the file is read, so a picture that cannot be decoded is not tried again on every
    // move; the whole content area then stands in for it.
    _shownPartKnown = true;
    const engine::Size content = getContentSize();
    _shownPart = engine::Rect(0.f, 0.f, content.width, content.height);
    const std::string file = getPictureFile();
    engine::Image image;
    if (file.empty() || !image.initWithImageFile(file)) return _shownPart;
    const engine::Rect seen = seenPixels(image);
    if (seen.size.width <= 0.f) return _shownPart;
    // The file may be a density copy: its pixels map onto the content size.
    const float sx = content.width / static_cast<float>(image.getWidth());
    const float sy = content.height / static_cast<float>(image.getHeight());
    // For example, a 200 pixel wide file shown 100 wide has sx 0.5, so seen pixels from 20 with
    // width 120 become 10 and 60.
    _shownPart = engine::Rect(seen.origin.x * sx, seen.origin.y * sy, seen.size.width * sx, seen.size.height * sy);
    return _shownPart;
}

engine::Vec2 MyButton::keptOnScreen(const engine::Vec2& position) {
    engine::Node* parent = getParent();
    if (!parent) return position;
    const engine::Vec2 before = getPosition();
    // The piece is moved to the wanted place just long enough to read its transform, so rotation
    // and scale count in the measured box, and is then put back; the caller does the real move.
    setPosition(position);
    const engine::Rect shown = getNodeToParentTransform().apply(shownPart());
    setPosition(before);
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Vec2 low = parent->convertToNodeSpace(origin);
    const engine::Vec2 high = parent->convertToNodeSpace(origin + engine::Vec2(director->getVisibleSize().width,
                                                                               director->getVisibleSize().height));
    return position + engine::Vec2(shiftToKeep(shown.getMinX(), shown.getMaxX(), low.x, high.x),
                                   shiftToKeep(shown.getMinY(), shown.getMaxY(), low.y, high.y));
}

void MyButton::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!GameSettings::isSoundOff())
        engine::AudioEngine::getInstance()->playEffect(kReleaseEffect, false, 1.0f, 0.0f, 1.0f);
}
