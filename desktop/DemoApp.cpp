/*
 * Runs a small scene in which a box can be dragged and the back key slides in a new copy of the
 * scene. At launch the delegate fits the design area to the frame and then starts the scene, in
 * that order because the layer centres its box by the visible area it reads in init.
 */
#include "DemoApp.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionMoveInL.h"

namespace hotdog {

namespace {

// A layer with one box: dragging inside the box moves it; the back key brings a new layer.
class DemoLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(DemoLayer)

    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        if (scene) scene->addChild(DemoLayer::create());
        return scene;
    }

    // The box is added to the layer before the listeners, as one of them is registered on the
    // box's own place in the scene.
    bool init() override {
        if (!Layer::init()) return false;
        engine::Director* d = engine::Director::getInstance();
        engine::Size visible = d->getVisibleSize();
        engine::Vec2 origin = d->getVisibleOrigin();
        _box = engine::Node::create();
        _box->setContentSize(engine::Size(120, 120));
        _box->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        _box->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        _box->setTag(1);
        addChild(_box, 1);

        auto* touch = engine::EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        // Returning true claims the touch, and moves then follow for it. The bounding box is in
        // the layer's coordinates, so the touch is converted to the layer's space, not the box's.
        touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            return _box->getBoundingBox().containsPoint(convertToNodeSpace(t->getLocation()));
        };
        // Adding the finger's step, rather than jumping to the finger, keeps the box held at the
        // point where it was grabbed.
        touch->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            _box->setPosition(_box->getPosition() + t->getDelta());
        };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, _box);

        auto* keys = engine::EventListenerKeyboard::create();
        // Captures nothing, so the handler does not depend on the layer that is being replaced.
        keys->onKeyReleased = [](engine::KeyCode code, engine::Event*) {
            if (code == engine::KeyCode::BACK)
                engine::Director::getInstance()->replaceScene(
                    engine::TransitionMoveInL::create(0.2f, createScene()));
        };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }

private:
    engine::Node* _box = nullptr;
};

}  // namespace

bool DemoApp::applicationDidFinishLaunching() {
    engine::Director* d = engine::Director::getInstance();
    engine::Size frame = d->getView()->getFrameSize();
    // The design area keeps the frame's aspect ratio and is at least 960 x 640.
    float scale = std::min(frame.width / 960.f, frame.height / 640.f);
    // A 1920x1280 frame has scale 2 and a 960x640 design area; 800x600 has scale 0.833 and gets
    // 960x720. Both sides are divided by the same scale, so NO_BORDER has nothing to crop.
    d->getView()->setDesignResolutionSize(frame.width / scale, frame.height / scale,
                                          engine::ResolutionPolicy::NO_BORDER);
    d->setAnimationInterval(1.0 / 60.0);
    d->setDisplayStats(false);
    d->runWithScene(DemoLayer::createScene());
    return true;
}

void DemoApp::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void DemoApp::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }

}  // namespace hotdog
