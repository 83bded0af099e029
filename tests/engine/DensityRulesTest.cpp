// The density rules the browser page and its packer are written from (web/density-rules.cpp):
// which density a screen's scale takes, and the copies it tries in turn.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Density.h"

namespace {

using engine::Density;

TEST(DensityRules, AScaleTakesTheNearestDensityAtOrAboveItAndTriesDenserThenLessDense) {
    struct Case {
        float scale;
        int preferred;
        std::vector<int> tries;
    };
    const Case cases[] = {
        {0.5f, 1, {1}},
        {1.0002f, 1, {1}},  // a 1137.8-point area on 1138 pixels is still 1x
        {1.02f, 2, {2, 3, 1}},
        {2.f, 2, {2, 3, 1}},
        {2.5f, 3, {3, 2, 1}},
        {3.f, 3, {3, 2, 1}},
        {4.f, 3, {3, 2, 1}},  // beyond the densest copy, the densest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(Density::preferredFor(c.scale), c.preferred);
        EXPECT_EQ(Density::searchOrder(c.preferred), c.tries);
    }
}

}  // namespace
