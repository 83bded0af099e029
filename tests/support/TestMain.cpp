// The main of every GoogleTest suite: GoogleTest's own, plus the watch that fails a test on an
// engine assertion it did not expect.
#include <gtest/gtest.h>

#include "AssertionWatch.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new AssertionWatch);
    return RUN_ALL_TESTS();
}
