// The seeded monkey on the real game: random taps, drags, holds and back keys on every screen,
// and the memory of many whole games.
//
// Environment (the long run by hand, scripts/monkey):
//   HOTDOG_TEST_SEED=N       replay seed N (printed by every run)
//   HOTDOG_MONKEY_EVENTS=N   events of the monkey run (default 3000)
//   HOTDOG_MONKEY_SIZE=WxH   frame size (default 1136x640)
//   HOTDOG_MONKEY_GAMES=N    games of the memory run (default 12; the hand run uses 100)
//   HOTDOG_MONKEY_KEEP_SCRIPT=1  keep the replay script of a run that passed
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "Classes/flow/SceneFlow.h"
#include "monkey/Monkey.h"
#include "game/WholeGame.h"
#include "engine/base/Ref.h"
#include "engine/render/TextureCache.h"
#include "game/GameHost.h"

namespace {

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::uint64_t seedForRun() {
    const char* v = std::getenv("HOTDOG_TEST_SEED");
    std::uint64_t seed = v && *v ? std::strtoull(v, nullptr, 10) : std::random_device{}();
    std::fprintf(stderr, "monkey seed %llu (HOTDOG_TEST_SEED=%llu replays it)\n",
                 static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    return seed;
}

GameHost::Options sizedOptions() {
    GameHost::Options options;
    if (const char* size = std::getenv("HOTDOG_MONKEY_SIZE"))
        std::sscanf(size, "%dx%d", &options.width, &options.height);
    return options;
}

/// Resident memory of this process in KiB.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(Monkey, RandomEventsOnEveryScreenKeepTheGameRunning) {
    const std::uint64_t seed = seedForRun();
    const long events = envNumber("HOTDOG_MONKEY_EVENTS", 3000);
    GameHost::Options options = sizedOptions();
    GameHost host(options);
    ASSERT_TRUE(host.started());
    const std::string script = "/tmp/hotdog-monkey-" + std::to_string(seed) + ".script";
    Monkey monkey(host, seed, script);

    const auto start = std::chrono::steady_clock::now();
    const bool ok = monkey.run(events);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const Monkey::Figures& f = monkey.figures();
    std::fprintf(stderr, "monkey: %ld events, %ld frames, %.1f s, deepest scene stack %zu\n", f.events, f.frames,
                 seconds, f.deepestStack);
    std::fprintf(stderr, "monkey: %ld visits to the background\n", f.backgroundVisits);
    for (const auto& [screen, count] : f.eventsOn)
        std::fprintf(stderr, "monkey:   %-16s %7ld events, %5ld arrivals\n", screen.c_str(), count,
                     f.arrivals.count(screen) ? f.arrivals.at(screen) : 0L);
    if (!ok) {
        ADD_FAILURE() << "seed " << seed << ", " << monkey.failure() << "\nreplay: hotdog --headless --size "
                      << options.width << "x" << options.height << " --script " << script;
        return;
    }
    // HOTDOG_MONKEY_KEEP_SCRIPT keeps the script of a run that passed (to replay it by hand).
    if (std::getenv("HOTDOG_MONKEY_KEEP_SCRIPT")) {
        std::fprintf(stderr, "monkey: ends on %s; script %s\n", monkey.screenName().c_str(), script.c_str());
    } else {
        std::remove(script.c_str());
    }
    // A run that never left the home screen tested nothing: a few thousand events reach every
    // screen, the result screen at the end of the road included.
    if (events >= 2000) {
        for (std::size_t stop = 0; stop < SceneFlow::kStops; ++stop) {
            const char* screen = SceneFlow::layerName(static_cast<SceneFlow::Stop>(stop));
            EXPECT_GT(f.arrivals.count(screen), 0u) << screen << " never reached with seed " << seed;
        }
    }
}

TEST(Monkey, WholeGamesLeaveNothingBehind) {
    const long games = envNumber("HOTDOG_MONKEY_GAMES", 12);
    GameHost host(sizedOptions());
    ASSERT_TRUE(host.started());
    const long early = std::min(10L, std::max(6L, games / 2));
    std::size_t refsEarly = 0;
    long memoryEarly = 0;
    for (long game = 1; game <= games; ++game) {
        // Six different games in turn: after the first six every picture they show is cached.
        ASSERT_TRUE(whole::playGame(host, static_cast<int>(game % 6), static_cast<int>(game % 2))) << "game " << game;
        if (game == early) {
            refsEarly = engine::Ref::liveCount();
            memoryEarly = residentKiB();
        }
    }
    const std::size_t refsLate = engine::Ref::liveCount();
    const long memoryLate = residentKiB();
    std::fprintf(stderr,
                 "whole games: after %ld: %zu objects, %ld KiB; after %ld: %zu objects, %ld KiB (%+.1f %%), "
                 "%zu textures cached\n",
                 early, refsEarly, memoryEarly, games, refsLate, memoryLate,
                 100.0 * (memoryLate - memoryEarly) / memoryEarly, engine::TextureCache::getInstance()->count());
    // Every game ends on a fresh home screen, so the same objects are alive after each.
    EXPECT_EQ(refsLate, refsEarly);
    // Resident memory too, over a long run (scripts/monkey: 100 games): the host keeps
    // screen-sized buffers out of the heap, whose freed holes the allocator would otherwise hold
    // on to (some 30 % more after 100 games than after 10). Over a dozen games it moves by a
    // few per cent with the driver's and the allocator's own pools, so it is only printed.
    if (games >= 50) {
        EXPECT_LE(memoryLate, memoryEarly * 105 / 100);
    }
}

}  // namespace
