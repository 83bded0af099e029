// TransitionScene: a scene that shows one scene replacing another over a duration.
//
// DOES: enter the incoming scene at the start, exit the outgoing one at the end, block input
// meanwhile, then hand the incoming scene to the director as the running scene.
// DOES NOT: decide how the scenes move (subclasses do) or draw (the renderer visits the two
// scenes: the outgoing first, the incoming on top).
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

/// Base of the move-in transitions.
class TransitionScene : public Scene {
public:
    /// Seconds, ≥ 0, and the incoming scene (retained), or false for a null scene.
    bool initWithDuration(float seconds, Scene* incoming);
    /// The incoming scene.
    Scene* getInScene() const { return _inScene; }
    /// The outgoing scene (null while not running).
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    /// True once the move has ended and the director is about to take over.
    bool isFinished() const { return _finished; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

    /// Given by the director before onEnter: the scene that was running (retained).
    void setOutScene(Scene* outgoing);
    /// Called by the director once the incoming scene runs on its own: the outgoing scene
    /// leaves (and is cleaned up when it left the stack), the incoming one is told the
    /// transition is over.
    void handOver();
    /// Ends the transition at once, the incoming scene at its place, as if its time had run out
    /// (the director does this when a scene is pushed over a transition that has not ended).
    void finishNow();

protected:
    TransitionScene() = default;
    ~TransitionScene() override;
    /// Starts the movement of the two scenes; subclasses call finish() when it has ended.
    virtual void startTransition() = 0;
    /// Ends the transition: the outgoing scene leaves, the incoming one takes over.
    void finish();
    /// Stops the movement and puts the scenes where it would have left them; nothing here.
    virtual void jumpToEnd();

private:
    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.f;
    bool _finished = false;
};

}  // namespace engine
