// Monkey: a child who taps everywhere, driven by a seed.
//
// DOES: pick random events for the real game in a GameHost (taps, drags, holds, waits, back
// keys, and visits to the background with touches sent while there), weighted toward what can be touched on the running screen, read from the node tree
// (menu items, widgets, dish pieces, the grill's fork, grid cells); hold the fork in the flames
// long enough to cook, so that runs go on past the grill; never touch the home screen's exit
// yes (it ends the process); check after every event that a scene runs, the scene stack stays
// small and no assertion was logged; write every event as a line of the hotdog program's
// script language, so that a failing run can be replayed outside the test; count what it did.
// DOES NOT: judge what a screen shows, or end on its own: the caller says how many events.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class GameHost;
namespace engine {
class Node;
}

class Monkey {
public:
    /// What a run did.
    struct Figures {
        long events = 0;
        long frames = 0;
        /// Events sent while each screen (layer class, or "transition") was running.
        std::map<std::string, long> eventsOn;
        /// Times each screen became the running one.
        std::map<std::string, long> arrivals;
        std::size_t deepestStack = 0;
        /// Times the app went to the background and came back.
        long backgroundVisits = 0;
    };

    /// host must have started and outlive the monkey; scriptPath: where the replay script goes
    /// (empty: none is written).
    Monkey(GameHost& host, std::uint64_t seed, const std::string& scriptPath);

    /// Sends events until count have been sent or a check fails; false (failure set) on the first
    /// failed check.
    bool run(long count);
    /// The first failed check, with the event number.
    const std::string& failure() const { return _failure; }
    const Figures& figures() const { return _figures; }
    /// The class name of the running screen ("transition" while scenes change, "" without one).
    std::string screenName() const;

private:
    struct Target {
        engine::Node* node;
        engine::Rect box;
    };

    void step();
    std::vector<Target> targets() const;
    /// Adds the touchable nodes at and below node, except the one whose box is forbidden.
    void collect(engine::Node* node, const engine::Rect& forbidden, std::vector<Target>& out) const;
    /// The box the exit dialog's yes covers on the home screen, or an empty rect.
    engine::Rect forbiddenBox() const;
    bool allowed(const engine::Vec2& p) const;
    engine::Vec2 randomPoint();
    engine::Vec2 pointIn(const engine::Rect& box);
    engine::Vec2 safe(engine::Vec2 p);
    bool cookOnGrill();

    void tap(engine::Vec2 p);
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    void hold(engine::Vec2 at, engine::Vec2 to, double seconds);
    void wait(double seconds);
    void keyBack();
    void visitBackground();
    void record(const std::string& line);

    bool check();
    void noteScreen();

    GameHost& _host;
    std::mt19937_64 _rng;
    std::ofstream _script;
    Figures _figures;
    std::string _failure;
    std::string _lastScreen;
    std::size_t _logSeen = 0;
    engine::Size _visible;
};
