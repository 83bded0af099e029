// AssertionWatch: fails a test in which the engine logs an assertion the test did not expect.
//
// A GoogleTest listener that, for the whole test program, observes the engine's log beside any
// observer the tests set themselves; an "Assert failed" line not claimed by an ExpectAssertions
// becomes a failure of the running test, with the line. Every suite's main installs it.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Log.h"

class AssertionWatch : public ::testing::EmptyTestEventListener {
public:
    /// Starts watching the log.
    void OnTestProgramStart(const ::testing::UnitTest& unitTest) override;
    /// Stops watching it.
    void OnTestProgramEnd(const ::testing::UnitTest& unitTest) override;

    /// What the engine writes at the start of every assertion line.
    static constexpr const char* kMarker = "Assert failed";

private:
    engine::LogObserverId _observer = 0;
};
