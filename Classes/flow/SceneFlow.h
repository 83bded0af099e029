// SceneFlow: the route of the game in one place: which screen follows which, whether the next
// one replaces the running scene, is pushed on it, pops back or starts the game over, and how it
// comes in. The screens take a way of the route by name (go), and the demo, the test walks, the
// monkey and the screen benchmark read the same table to know where a step leads and how long
// its move-in lasts.
//
// DOES: hold the route table and use the screens' factories that the application hands it at
// launch (useScreens: the flow sits below the screens, which take its ways, so it cannot build
// them itself); replace the running scene,
// optionally under a move-in transition; start over: make the new scene the only one on the
// stack, so that scenes pushed earlier (a decoration screen under its result screen) are freed
// instead of piling up game after game; push and pop.
// DOES NOT: decide when a way is taken (the screens' buttons, keys and questions do), keep the
// facts a screen hands to the next (DataManager), or block double presses (the screens'
// one-shot flags do).
#pragma once

#include <cstddef>

namespace engine {
class Scene;
}

class SceneFlow {
public:
    /// How the next scene comes in.
    enum class Move { None, FromLeft, FromRight };
    /// What a way does to the scene stack.
    enum class Change {
        Replace,    ///< the next screen takes the running one's place
        Push,       ///< the next screen covers the running one, which waits beneath as it was left
        Pop,        ///< back to the screen beneath, as it was left
        StartOver,  ///< the next screen becomes the only one on the stack
    };
    /// The screens of the game (Gallery last: the number of screens is taken from it).
    enum class Stop { Home, Chooser, Grill, Decoration, Result, Gallery };
    /// Every way from one screen to another: one line of the route each.
    /// The last way is GalleryBackKey: the build checks the route's length against it.
    enum class Way {
        Start,
        Favourites,
        ChooserNext,
        ChooserStartOver,
        GrillNext,
        CampfireNext,
        GrillStartOver,
        DishBack,
        DishNext,
        ResultBack,
        ResultNewGame,
        ResultStartOver,
        GalleryHome,
        GalleryBackKey,
    };
    /// One line of the route.
    struct Leg {
        Way way;
        Stop from;
        Stop to;  ///< for a pop: the screen beneath, the one that pushed
        Change change;
        Move move;
        float seconds;   ///< how long the move-in lasts (0 without one)
        const char* by;  ///< what takes it, in the child's words
    };

    /// The screen a game begins on.
    static constexpr Stop kFirst = Stop::Home;

    /// The route, in the order of the Way enumeration (the build checks it).
    static constexpr Leg kRoute[] = {
        {Way::Start, Stop::Home, Stop::Chooser, Change::Replace, Move::FromLeft, 0.2f, "the home screen's start button"},
        {Way::Favourites, Stop::Home, Stop::Gallery, Change::Replace, Move::FromRight, 0.2f,
         "the home screen's favourites button"},
        {Way::ChooserNext, Stop::Chooser, Stop::Grill, Change::Replace, Move::FromLeft, 0.1f,
         "the chooser's next, once a hot dog is picked"},
        {Way::ChooserStartOver, Stop::Chooser, Stop::Home, Change::StartOver, Move::None, 0.f,
         "yes to the chooser's back-key question"},
        {Way::GrillNext, Stop::Grill, Stop::Decoration, Change::Replace, Move::FromLeft, 0.2f,
         "the grill's next, once the hot dog is cooked"},
        {Way::CampfireNext, Stop::Grill, Stop::Decoration, Change::Pop, Move::None, 0.f,
         "the next of the campfire visited from the dish (the grill without fork)"},
        {Way::GrillStartOver, Stop::Grill, Stop::Home, Change::StartOver, Move::None, 0.f,
         "yes to the grill's back-key question"},
        {Way::DishBack, Stop::Decoration, Stop::Grill, Change::Push, Move::None, 0.f,
         "back on the left half of the decoration screen's bar: the campfire, to look"},
        {Way::DishNext, Stop::Decoration, Stop::Result, Change::Push, Move::FromRight, 0.1f,
         "next on the right half of the bar, once the dish is written"},
        {Way::ResultBack, Stop::Result, Stop::Decoration, Change::Pop, Move::None, 0.f,
         "the result screen's back button"},
        {Way::ResultNewGame, Stop::Result, Stop::Home, Change::StartOver, Move::FromRight, 0.1f,
         "yes to the result screen's new-game question"},
        {Way::ResultStartOver, Stop::Result, Stop::Home, Change::StartOver, Move::None, 0.f,
         "yes to the result screen's back-key question"},
        {Way::GalleryHome, Stop::Gallery, Stop::Home, Change::Replace, Move::FromRight, 0.1f,
         "the gallery's home button"},
        {Way::GalleryBackKey, Stop::Gallery, Stop::Home, Change::Replace, Move::None, 0.f, "the back key in the gallery"},
    };
    static constexpr std::size_t kWays = sizeof kRoute / sizeof kRoute[0];
    static constexpr std::size_t kStops = static_cast<std::size_t>(Stop::Gallery) + 1;

    /// One screen: its layer's class name (as the node tree prints it) and its scene factory.
    struct ScreenKind {
        Stop stop;
        const char* layer;
        engine::Scene* (*scene)();
        /// Decodes what the screen shows as it opens, ahead of its opening (null: nothing).
        void (*ahead)() = nullptr;
    };
    /// Takes the screens' table, one line a screen in the order of Stop (the application
    /// checks that order at build time); it must outlive every use of the flow.
    static void useScreens(const ScreenKind (&screens)[kStops]);

    /// The route's line for way.
    static const Leg& leg(Way way);
    /// The class name of a screen's layer ("HomeLayer", …), as the node tree prints it; "" before
    /// useScreens.
    static const char* layerName(Stop stop);
    /// A new autoreleased scene holding a new screen of that kind; null when it cannot be built
    /// (or before useScreens).
    static engine::Scene* sceneFor(Stop stop);

    /// Lets the screen way leads to decode what it shows as it opens, while the running screen
    /// goes on, so that the tap that takes the way waits for none of it (its table line's ahead).
    static void prepare(Way way);

    /// Takes way: builds the next screen (unless it pops back to one) and changes the scene
    /// stack as the route says. A screen that cannot be built leaves the running one (logged).
    /// A screen whose pictures are not all in yet (PictureSupply) is built once they are: the
    /// way is kept on the running screen, and dropped if the child leaves it meanwhile.
    static void go(Way way);

    /// Replaces the running scene with scene, moving in over seconds.
    static void replace(engine::Scene* scene, Move move = Move::None, float seconds = 0.f);
    /// Makes scene the only scene on the stack, moving in over seconds; every scene beneath the
    /// running one is released at once, the running one when the change takes effect.
    static void startOver(engine::Scene* scene, Move move = Move::None, float seconds = 0.f);
    /// Pushes scene on the running one, moving in over seconds.
    static void push(engine::Scene* scene, Move move = Move::None, float seconds = 0.f);
    /// Returns to the scene beneath the running one, as it was left.
    static void pop();

private:
    /// Takes way from a timer of the running scene once its next screen's pictures are in.
    static void holdUntilReady(Way way);
};
