// SceneFlow: the scene changes of the game in one place, so that each screen says where it
// goes and not how the stack is kept.
//
// DOES: replace the running scene, optionally under a move-in transition; start over: make the
// new scene the only one on the stack, so that scenes pushed earlier (a decoration screen under
// its result screen) are freed instead of piling up game after game; push and pop.
// DOES NOT: build scenes (the screens' factories do) or block double presses (the screens'
// one-shot flags do).
#pragma once

namespace engine {
class Scene;
}

class SceneFlow {
public:
    /// How the next scene comes in.
    enum class Move { None, FromLeft, FromRight };

    /// Replaces the running scene with scene, moving in over seconds.
    static void replace(engine::Scene* scene, Move move = Move::None, float seconds = 0.f);
    /// Makes scene the only scene on the stack, moving in over seconds; every scene beneath the
    /// running one is released at once, the running one when the change takes effect.
    static void startOver(engine::Scene* scene, Move move = Move::None, float seconds = 0.f);
    /// Pushes scene on the running one, moving in over seconds.
    static void push(engine::Scene* scene, Move move = Move::None, float seconds = 0.f);
    /// Returns to the scene beneath the running one, as it was left.
    static void pop();
};
