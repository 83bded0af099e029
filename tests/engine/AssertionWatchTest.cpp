// The suites' assertion watch and the engine's check-and-return: an engine assertion fails the
// running test unless the test expects it, an expectation that sees none fails as well, and a
// failed check logs like an assertion and backs out with its value.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "ExpectAssertions.h"
#include "engine/base/Log.h"

namespace {

void provoke() { ENGINE_ASSERT(2 + 2 == 5, "the watched assertion"); }

void provokeAnother() { ENGINE_ASSERT(2 + 2 == 3, "another assertion"); }

int doubled(int x) {
    ENGINE_CHECK_RETURN(x > 0, -1, "doubled: x must be positive");
    return x * 2;
}

void store(int x, int& out) {
    ENGINE_CHECK_RETURN(x > 0, , "store: x must be positive");
    out = x;
}

}  // namespace

TEST(AssertionWatch, AnUnexpectedAssertionFailsTheRunningTest) {
    EXPECT_NONFATAL_FAILURE(provoke(), "unexpected engine assertion: Assert failed: the watched assertion");
}

TEST(AssertionWatch, AnExpectationCoversItsOwnLinesAndFailsWhenItSeesNone) {
    {
        ExpectAssertions expect("the watched assertion");
        provoke();
        provoke();
        EXPECT_EQ(expect.seen(), 2);
        EXPECT_NONFATAL_FAILURE(provokeAnother(), "unexpected engine assertion: Assert failed: another assertion");
    }
    EXPECT_NONFATAL_FAILURE({ ExpectAssertions never("never logged"); }, "\"never logged\" was expected, none was logged");
}

TEST(Log, CheckReturnLogsLikeAnAssertionAndReturnsItsValue) {
    ExpectAssertions expect("x must be positive");
    std::string seen;
    engine::setLogObserver([&](const std::string& line) { seen = line; });
    EXPECT_EQ(doubled(-3), -1);
    engine::setLogObserver({});
    EXPECT_EQ(seen.rfind("Assert failed: doubled: x must be positive (x > 0) at ", 0), 0u) << seen;
    EXPECT_EQ(doubled(4), 8);
    int out = 7;
    store(-1, out);
    EXPECT_EQ(out, 7) << "a failed check returns before the rest of the function";
    store(5, out);
    EXPECT_EQ(out, 5);
    EXPECT_EQ(expect.seen(), 2);
}
