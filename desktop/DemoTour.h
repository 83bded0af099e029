// DemoTour: the self-playing demo of `hotdog --demo DIR`.
//
// DOES: play one whole game through the real screens with the script driver's clock and input,
// finding every button in the running scene's node tree (so it follows the layout wherever
// the screens put things): home, the chooser, the grill (the fork held in the flames until
// the hot dog is cooked), the decoration screen (a few pieces placed), the result screen (a few
// bites, the dish kept as a favourite, start over), and the favourites gallery with that
// favourite opened large. It writes a shot of every
// screen as DIR/NN-NAME.png and a copy a quarter of the size as DIR/small/NN-NAME.png (the
// README's strip).
// DOES NOT: choose the backend or the folders (the program does), or judge the game: a step
// whose button is missing ends the tour with an error naming it.
#pragma once

#include <string>
#include <vector>

#include "Classes/flow/SceneFlow.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ScriptDriver;
}  // namespace engine

namespace hotdog {

/// One run of the demo over a started game.
class DemoTour {
public:
    /// driver: the running game's script driver (its shots folder is set to shotsDir).
    DemoTour(engine::ScriptDriver& driver, std::string shotsDir);
    /// Plays the game; false with error when a step could not be taken or a shot not written.
    bool run(std::string& error);
    /// The shots written so far, as file names in the shots folder.
    const std::vector<std::string>& shots() const { return _shots; }

    /// Writes an image of path shrunk by a whole factor (each pixel the mean of a factor ×
    /// factor block) to smallPath; false (logged) when it cannot be read or written.
    static bool writeSmallCopy(const std::string& path, const std::string& smallPath, int factor);

private:
    bool home(std::string& error);
    bool chooser(std::string& error);
    bool grill(std::string& error);
    bool decoration(std::string& error);
    bool result(std::string& error);
    bool gallery(std::string& error);

    bool step(bool ok, const char* what, std::string& error);
    void wait(double seconds);
    /// Waits until the screen that way leads to has moved in and settled.
    void arrive(SceneFlow::Way way);
    void tap(const engine::Node* node);
    void down(const engine::Vec2& p);
    void move(const engine::Vec2& p);
    void up(const engine::Vec2& p);
    void keyBack();
    bool answerYes();
    bool shot(const std::string& name, std::string& error);

    engine::ScriptDriver& _driver;
    std::string _dir;
    std::vector<std::string> _shots;
};

}  // namespace hotdog
