// Reference counting, the autorelease pool and the retaining vector.
#include <gtest/gtest.h>

#include "ExpectAssertions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace {

// Adds one to a counter owned by the test when it is destroyed, so that the test can tell when an
// object dies. The counter must outlive the probe.
class Probe : public engine::Ref {
public:
    explicit Probe(int* deaths) : _deaths(deaths) {}
    ~Probe() override { ++*_deaths; }

private:
    int* _deaths;
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    int deaths = 0;
    std::size_t before = engine::Ref::liveCount();
    {
        engine::AutoreleasePool pool;
        auto* p = new Probe(&deaths);
        p->autorelease();
        EXPECT_EQ(engine::Ref::liveCount(), before + 1);
        // The count goes from 1, which the pool owns, to 2. Clearing the pool takes it back to 1,
        // and the release below frees the probe before the pool itself goes out of scope.
        p->retain();
        pool.clear();
        EXPECT_EQ(deaths, 0) << "a retained object survives the drain";
        p->release();
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST(Ref, VectorHoldsOneReferencePerElementAndCopiesRetainAgain) {
    int deaths = 0;
    // new starts the count at 1, and this reference belongs to the test. Each vector adds one of
    // its own and gives it back when it is destroyed, so the count runs 2, 3, 2 and ends at 1.
    auto* p = new Probe(&deaths);
    {
        engine::Vector<Probe> v;
        v.pushBack(p);
        EXPECT_EQ(p->getReferenceCount(), 2u);
        engine::Vector<Probe> copy = v;
        EXPECT_EQ(p->getReferenceCount(), 3u);
        copy.eraseObject(p);
        EXPECT_EQ(p->getReferenceCount(), 2u);
    }
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->release();
    EXPECT_EQ(deaths, 1);
}

// A two-phase object whose init takes arguments, can fail, and can hand itself to a holder
// before it fails; its constructor is reachable only through the create helpers.
class Built : public engine::Ref {
public:
    // The holder gets a reference of its own, taken before the result is known. If init then
    // fails, the create helper may only release the object: deleting it would leave the holder
    // with a dangling pointer.
    bool initWith(int value, Built** holder) {
        _value = value;
        if (holder) {
            retain();
            *holder = this;
        }
        return value >= 0;
    }
    int value() const { return _value; }

private:
    Built() = default;
    friend struct engine::CreateAccess;
    int _value = 0;
};

TEST(Create, InitMemberDecidesAndAFailedObjectIsReleasedNotDeleted) {
    const std::size_t before = engine::Ref::liveCount();
    engine::AutoreleasePool pool;
    Built* made = engine::createAutoreleased<Built>(&Built::initWith, 7, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->value(), 7);
    EXPECT_EQ(made->getReferenceCount(), 1u) << "the pool's reference only";
    pool.clear();
    EXPECT_EQ(engine::Ref::liveCount(), before);

    EXPECT_EQ(engine::createAutoreleased<Built>(&Built::initWith, -1, nullptr), nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), before) << "a failed object is freed at once";

    Built* held = nullptr;
    EXPECT_EQ(engine::createAutoreleased<Built>(&Built::initWith, -1, &held), nullptr);
    ASSERT_NE(held, nullptr);
    // The count was 2 after init, and the helper gave up its own reference on failure.
    EXPECT_EQ(held->getReferenceCount(), 1u) << "what init handed out stays valid";
    held->release();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST(Geometry, AffineInverseUndoesScaleAndTranslation) {
    // The scale is applied first and the translation after it: x is 3 * 2 + 10 = 16 and y is 5 * 4
    // + 20 = 40. The other order would give 26 and 100.
    auto t = engine::AffineTransform::translation(10, 20).concat(engine::AffineTransform::scale(2, 4));
    engine::Vec2 p = t.apply(engine::Vec2(3, 5));
    EXPECT_FLOAT_EQ(p.x, 16);
    EXPECT_FLOAT_EQ(p.y, 40);
    engine::Vec2 back = t.inverse().apply(p);
    EXPECT_FLOAT_EQ(back.x, 3);
    EXPECT_FLOAT_EQ(back.y, 5);
}

TEST(Log, AssertionLogsAndGoesOn) {
    std::string seen;
    // The observer writes to a local string by reference, so it has to be removed before the test
    // returns.
    engine::setLogObserver([&](const std::string& line) { seen = line; });
    bool reached = false;
    // Without this expectation the assertion watch would fail the test for the very assertion it
    // provokes.
    ExpectAssertions expect("arithmetic is off");
    ENGINE_ASSERT(1 + 1 == 3, "arithmetic is off");
    reached = true;
    engine::setLogObserver({});
    EXPECT_TRUE(reached);
    EXPECT_NE(seen.find("arithmetic is off"), std::string::npos);
}

}  // namespace
