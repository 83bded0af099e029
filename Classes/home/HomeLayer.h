// HomeLayer: the first screen of the game and the one every start-over leads back to: the
// title picture with the start, favourites and more-games buttons.
//
// DOES: cover itself with the loading picture for 2 s on its first appearance in a run, then
// ask the host for its news blast (not when the screen is left before: leaving drops the
// timer); answer the back key with the exit question (one dialog at a time; a back key while
// the loading picture is up ends the loading first, so the question shows on top); on yes end
// the analytics session and the process.
// DOES NOT: play music or keep any state besides the visible size (the once-per-run flag of the
// loading picture is the game state's).
#pragma once

#include "Classes/flow/Screen.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class HomeLayer : public engine::Layer {
public:
    /// Tag of the exit dialog.
    static constexpr int kExitDialogTag = 123;
    /// Seconds the loading picture stays.
    static constexpr float kLoadingSeconds = 2.f;

    /// create() and createScene(): a new autoreleased home layer, or a new scene holding one.
    SCREEN_FACTORIES(HomeLayer, createScene)

    void onEnter() override;
    /// Leaving the running scene drops the loading picture's pending timer.
    void onExit() override;
    /// The same as soon as a transition starts to take the screen away.
    void onExitTransitionDidStart() override;
    bool init() override;

    /// Start: to the hot-dog chooser.
    void menuStartCallback(engine::Ref* sender);
    /// Favourites: to the gallery.
    void menuFavoriteCallback(engine::Ref* sender);
    /// More games: the host's page; the screen stays.
    void menuMoreGameCallback(engine::Ref* sender);
    /// The back key opens the exit question.
    void onKeyReleasedCallback(engine::KeyCode code, engine::Event* event);
    /// Shows the loading picture and starts its 2 s timer.
    void loadingPage();

    /// The exit dialog's yes: ends the analytics session, then the process with status 0.
    static void exitGame();

private:
    void listenToKeys();
    // The background and buttons, which the loading picture hides on the first appearance.
    void buildUnderLoading();
    void buildBackground();
    void buildButtons();
    /// Removes the loading picture and asks for the news blast (the end of the 2 s).
    void finishLoadingPage();
    /// Ends the loading picture now when its timer is still pending.
    void endLoadingPageEarly();
    void dropLoadingTimer();

    engine::Size _visibleSize;
    engine::Sprite* _loading = nullptr;  // the loading picture while it shows; held by this layer
};
