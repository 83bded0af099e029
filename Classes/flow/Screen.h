// Screen: the wiring every screen of the game shares, so that each screen says what it shows
// and not how a scene, a back key, a question or the sound switch is put together.
//
// DOES: declare a screen's two factories (SCREEN_FACTORIES: create and the scene factory, a new
// scene with the screen's layer at z 0); register a screen's
// key listener once; open a yes/no question unless one with the same tag is already open; build
// the sound switch in its menu at the place every screen gives it.
// DOES NOT: decide what a key or an answer does, pause anything, or keep state: the screens'
// own callbacks (onKeyReleasedCallback, menuSoundCallback, …) still do that.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Create.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class MenuItemToggle;
class Node;
}  // namespace engine

class PopLayer;

class Screen {
public:
    /// What a screen does with a released key.
    using KeyHandler = std::function<void(engine::KeyCode, engine::Event*)>;

    /// A new autoreleased scene holding a new L (from L::create()) at z 0; null when either
    /// cannot be made.
    template <class L>
    static engine::Scene* sceneWith() {
        engine::Scene* scene = engine::Scene::create();
        L* layer = L::create();
        if (!scene || !layer) return nullptr;
        scene->addChild(layer, 0);
        return scene;
    }

    /// Registers a keyboard listener with owner's scene-graph priority that hands every
    /// released key to onReleased; it lives as long as owner. Call it once per node (from init,
    /// not from an enter hook, which runs again when the scene is popped back to).
    static engine::EventListenerKeyboard* listenToKeys(engine::Node* owner, KeyHandler onReleased);

    /// Opens a yes/no question with text on parent at z under tag, whose yes runs onYes; null
    /// (nothing opened) when a child with that tag is already there or the dialog cannot be
    /// built. The dialog belongs to parent.
    static PopLayer* askOnce(engine::Node* parent, int tag, int z, const std::string& text,
                             std::function<void()> onYes);

    /// The sound switch (first showing the muted or the on picture) in a menu of its own on
    /// parent at z, its centre one on-picture size in from the top-left corner; null (logged
    /// with screenName) when its pictures are missing. onToggle is called on every tap.
    static engine::MenuItemToggle* addSoundSwitch(engine::Node* parent, int z, bool muted,
                                                  const engine::MenuItem::Callback& onToggle,
                                                  const char* screenName);
};

/// Declares a screen's factories: `static T* create()` (constructor, then init(); autoreleased,
/// or null) and the scene factory `static engine::Scene* SCENE()`, a new scene holding a new T
/// at z 0 (null when either cannot be made).
#define SCREEN_FACTORIES(T, SCENE) \
    ENGINE_CREATE_FUNC(T)          \
    static engine::Scene* SCENE() { return Screen::sceneWith<T>(); }
