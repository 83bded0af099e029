/*
 * Keeps a list of the living expectations, which claim searches for a match; one mutex guards the
 * list and the counts, since lines may be logged on other threads.
 */
#include "ExpectAssertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Expected {
    std::mutex mutex;
    std::vector<ExpectAssertions*> alive;
};

// Built on first use, so it exists before the first expectation joins it.
Expected& expected() {
    static Expected e;
    return e;
}

}  // namespace

ExpectAssertions::ExpectAssertions(std::string part) : _part(std::move(part)) {
    std::lock_guard<std::mutex> lock(expected().mutex);
    expected().alive.push_back(this);
}

ExpectAssertions::~ExpectAssertions() {
    int seen = 0;
    {
        // Once off the list, no claim can reach this object; the failure is reported after
        // unlocking.
        std::lock_guard<std::mutex> lock(expected().mutex);
        auto& alive = expected().alive;
        alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
        seen = _seen;
    }
    if (seen == 0) ADD_FAILURE() << "an engine assertion containing \"" << _part << "\" was expected, none was logged";
}

int ExpectAssertions::seen() const {
    std::lock_guard<std::mutex> lock(expected().mutex);
    return _seen;
}

bool ExpectAssertions::claim(const std::string& line) {
    std::lock_guard<std::mutex> lock(expected().mutex);
    // Oldest first, and one line counts for one expectation only.
    for (ExpectAssertions* e : expected().alive) {
        if (line.find(e->_part) != std::string::npos) {
            ++e->_seen;
            return true;
        }
    }
    return false;
}
