// The thread rule: engine objects belong to the director's thread. Helper threads may make and
// free objects of their own (a decoded picture), which must keep the live count exact; anything
// else they do with a shared object is reported where it happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "ExpectAssertions.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace {

// Runs engine object calls on helper threads and checks the outcome from the test's own thread.
// Private objects may be made and freed anywhere, so only the live count is compared. For shared
// nodes, each call runs on a fresh helper while a log observer collects lines, which are searched
// once the helper has joined. The last test covers the state with no director.
class Plain : public engine::Ref {
public:
    Plain() = default;
    ~Plain() override = default;
};

using EngineThread = enginetest::EngineFixture;

TEST_F(EngineThread, HelpersMakingAndFreeingTheirOwnObjectsKeepTheLiveCountExact) {
    // Compared against this baseline rather than zero, so objects already alive do not matter.
    const std::size_t before = engine::Ref::liveCount();
    std::vector<std::thread> helpers;
    for (int t = 0; t < 4; ++t)
        helpers.emplace_back([] {
            for (int i = 0; i < 20000; ++i) delete new Plain();
        });
    // Runs while the helpers do, so five threads make 100000 create and delete pairs in all; one
    // lost update would shift the final count.
    for (int i = 0; i < 20000; ++i) delete new Plain();
    for (std::thread& helper : helpers) helper.join();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(EngineThread, CountingOrChangingTheTreeOffTheDirectorsThreadIsReported) {
    engine::Node* node = engine::Node::create();
    node->retain();
    engine::Node* child = engine::Node::create();
    child->retain();
    EXPECT_TRUE(engine::onEngineThread());
    struct Case {
        const char* reported;
        std::function<void()> call;
    };
    // Order matters: release undoes retain and removeChild undoes addChild, so the node's count
    // can be compared with its starting value after the loop.
    const Case cases[] = {
        {"retain() must run on the director's thread", [&] { node->retain(); }},
        {"release() must run on the director's thread", [&] { node->release(); }},
        {"Node::addChild must run on the director's thread", [&] { node->addChild(child); }},
        {"removing a child must run on the director's thread", [&] { node->removeChild(child, true); }},
    };
    const unsigned countBefore = node->getReferenceCount();
    for (const Case& c : cases) {
        ExpectAssertions expect("must run on the director's thread");
        std::vector<std::string> lines;
        std::mutex linesMutex;
        // The callback runs on whichever thread logs, hence the lock. It holds references to this
        // iteration's locals, so it must be removed before they go out of scope.
        const engine::LogObserverId watch = engine::addLogObserver([&](const std::string& line) {
            std::lock_guard<std::mutex> lock(linesMutex);
            lines.push_back(line);
        });
        bool offThread = true;
        std::thread helper([&] {
            offThread = !engine::onEngineThread();
            c.call();
        });
        // Joining first means the helper's lines and offThread are complete before they are read
        // without the lock.
        helper.join();
        engine::removeLogObserver(watch);
        EXPECT_TRUE(offThread);
        const bool reported = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(c.reported) != std::string::npos;
        });
        EXPECT_TRUE(reported) << c.reported;
    }
    EXPECT_EQ(node->getReferenceCount(), countBefore) << "the helper's retain and release still counted";
    child->release();
    node->release();
}

TEST(EngineThreadWithoutDirector, EveryThreadPassesWhileNoDirectorIsBound) {
    // With a director alive the helper's answer would mean something else, so the test stops here.
    ASSERT_EQ(engine::Director::peekInstance(), nullptr);
    bool passes = false;
    std::thread helper([&] { passes = engine::onEngineThread(); });
    helper.join();
    EXPECT_TRUE(passes);
}

}  // namespace
