// The notification centre: delivery by name and changes to the observers during a post.
#include <gtest/gtest.h>

#include "engine/base/String.h"
#include "engine/storage/NotificationCenter.h"

namespace {

using engine::NotificationCenter;

// Posts to the shared centre while callbacks change the observer list or destroy the centre
// itself, then compares the calls recorded. An observer is identified by an address together with
// a name, so the local integers lend only their addresses and are never read.
TEST(NotificationCenter, ObserversChangingTheListDuringAPostAreHandledSafely) {
    NotificationCenter* centre = NotificationCenter::getInstance();
    std::vector<std::string> calls;
    int a, b, c, d;
    centre->addObserver(&a, "saved", [&](engine::Ref* object) {
        calls.push_back("a:" + static_cast<engine::String*>(object)->getString());
        centre->removeObserver(&a, "saved");  // itself
        centre->removeObserver(&b, "saved");  // a later one, not yet called
        // Added in the middle of a post, d is left out of that one and first called by the next.
        centre->addObserver(&d, "saved", [&](engine::Ref*) { calls.push_back("d"); });
    });
    centre->addObserver(&b, "saved", [&](engine::Ref*) { calls.push_back("b"); });
    centre->addObserver(&c, "saved", [&](engine::Ref*) { calls.push_back("c"); });
    // A second registration of the same address and name is ignored, so this callback never runs.
    centre->addObserver(&c, "saved", [&](engine::Ref*) { calls.push_back("c twice"); });
    centre->addObserver(&c, "other", [&](engine::Ref*) { calls.push_back("c other"); });

    engine::String* text = engine::String::create("x");
    text->retain();
    centre->postNotification("saved", text);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:x", "c"}));

    calls.clear();
    centre->postNotification("saved", text);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "d"}));

    calls.clear();
    // Drops c under both names, which leaves d alone.
    centre->removeAllObservers(&c);
    centre->postNotification("other");
    centre->postNotification("saved");
    EXPECT_EQ(calls, (std::vector<std::string>{"d"}));
    text->release();
    NotificationCenter::destroyInstance();
}

TEST(NotificationCenter, DestroyingTheCentreDuringAPostStopsDelivery) {
    std::vector<int> calls;
    int a, b;
    NotificationCenter::getInstance()->addObserver(&a, "quit", [&](engine::Ref*) {
        calls.push_back(1);
        // The post is still running here and must not go on to b.
        NotificationCenter::destroyInstance();
    });
    NotificationCenter::getInstance()->addObserver(&b, "quit", [&](engine::Ref*) { calls.push_back(2); });
    NotificationCenter::getInstance()->postNotification("quit");
    EXPECT_EQ(calls, std::vector<int>{1});
    // Asking for the instance again makes a new centre, which knows none of the old observers.
    EXPECT_FALSE(NotificationCenter::getInstance()->hasObserver(&b, "quit"));
}

}  // namespace

