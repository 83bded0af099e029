// ItemButton: the delete mark in the top-right corner of a favourites-gallery cell while the
// gallery is in delete mode.
//
// DOES: claim a touch that lands on the mark, or within a finger's width round its middle
// (kFingerTarget), so that it neither scrolls the grid nor opens the picture; when the
// finger lifts, wherever that is, ask "  Are you sure you want to delete your hot dog?" on the
// gallery's screen; on yes delete the picture file behind the mark (its tag is
// the index into its copy of the gallery's paths), remove its cell and run the delete call,
// through which the gallery rebuilds itself.
// DOES NOT: renumber the remaining pictures or touch the "fileNumb" setting.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"

namespace engine {
class Touch;
class Event;
class EventListenerTouchOneByOne;
}  // namespace engine

/// A delete mark; owned by its cell.
class ItemButton : public engine::Sprite {
public:
    /// A new autoreleased mark showing picture, without paths; null when it cannot be loaded.
    static ItemButton* create(const std::string& picture);
    /// The same, keeping a copy of the gallery's picture paths in cell order.
    static ItemButton* create(const std::string& picture, const std::vector<std::string>& paths);
    bool initWithPicture(const std::string& picture, const std::vector<std::string>& paths);

    /// Stores what runs after a deletion.
    void clickDeleteItemCall(const std::function<void()>& call) { m_DeleteCall = call; }
    /// Deletes the picture file paths[tag], removes the cell and runs the delete call.
    void deleteHotdog();

    /// Joins the running scene and starts listening for touches (once per mark).
    void onEnter() override;
    void onExit() override;

    /// Claims the touch when it lands on the mark.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    /// Asks whether to delete, wherever the finger lifts.
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    ItemButton() = default;

private:
    std::function<void()> m_DeleteCall;
    std::vector<std::string> m_Paths;
    engine::EventListenerTouchOneByOne* m_pListener = nullptr;  // held by the event dispatcher
};
