/*
 * Adds one log observer at program start and removes it by its id at the end.
 */
#include "AssertionWatch.h"

#include "ExpectAssertions.h"

void AssertionWatch::OnTestProgramStart(const ::testing::UnitTest&) {
    _observer = engine::addLogObserver([](const std::string& line) {
        // The marker is tested first, so that ordinary log lines cannot count towards an
        // expectation.
        if (line.find(kMarker) == std::string::npos || ExpectAssertions::claim(line)) return;
        ADD_FAILURE() << "unexpected engine assertion: " << line
                      << "\n(a test that provokes it on purpose says so with ExpectAssertions)";
    });
}

void AssertionWatch::OnTestProgramEnd(const ::testing::UnitTest&) {
    engine::removeLogObserver(_observer);
    _observer = 0;
}
