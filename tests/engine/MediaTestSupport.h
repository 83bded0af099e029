// Helpers shared by the storage and audio tests: a temporary folder, log capture and the seed
// of the tests that kill a child at a random moment.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace mediatest {

/// The seed of a test that kills a child at random moments: HOTDOG_TEST_SEED when set (to
/// replay a failure), else a fresh one. Printed on standard error, so a failed run shows it.
inline unsigned killSeed() {
    const char* given = std::getenv("HOTDOG_TEST_SEED");
    unsigned seed = given && *given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::fprintf(stderr, "random seed %u (replay with HOTDOG_TEST_SEED=%u)\n", seed, seed);
    return seed;
}

/// A fresh folder under /tmp, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/hotdog-media-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        _path = made ? made : "/tmp";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    /// The folder, without a trailing '/'.
    const std::string& path() const { return _path; }
    /// path() + "/" + name.
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

/// Collects the engine's log lines while alive.
class LogCapture {
public:
    LogCapture() {
        engine::setLogObserver([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogObserver({}); }
    /// True when some line contains every one of the given parts.
    bool has(std::initializer_list<std::string> parts) const {
        for (const auto& line : lines) {
            bool all = true;
            for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace mediatest
