// FingerTarget: the least a child's finger needs on the screen, one size for every widget and
// screen that gives a small picture a larger area to answer over.
#pragma once

/// In design points: the round buttons' size, about 10 mm on a 6-inch phone (a point is 0.1 mm
/// there at 2400 x 1080). Smaller marks answer over at least this much around their picture.
constexpr float kFingerTarget = 100.f;
