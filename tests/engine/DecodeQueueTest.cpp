// The helper-thread decode queue: every posted job comes back once, with the log lines
// its decode wrote written by the collecting thread; a cancelled job never comes back; a key
// posted twice is decoded once.
#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/DecodeQueue.h"

using engine::DecodeQueue;
using engine::Image;

namespace {

// Collects until n results came back (or two seconds passed).
std::vector<DecodeQueue::Result> collectAll(DecodeQueue& queue, std::size_t n) {
    std::vector<DecodeQueue::Result> all;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (all.size() < n && std::chrono::steady_clock::now() < end) {
        for (auto& r : queue.collect()) all.push_back(std::move(r));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return all;
}

}  // namespace

TEST(DecodeQueue, DecodesInTurnOffTheCallersThreadAndDropsWhatIsCancelled) {
    std::vector<std::string> logged;
    engine::setLogObserver([&](const std::string& line) { logged.push_back(line); });
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> decodes{0};
    std::atomic<bool> release{false}, started{false};
    DecodeQueue queue;
    // The first jobs hold every helper until released, so that the later ones wait in the queue.
    for (unsigned i = 0; i < DecodeQueue::kThreads; ++i) {
        queue.post("held" + std::to_string(i), [&](Image& into) {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const uint8_t px[4] = {1, 2, 3, 4};
            return into.initWithRawData(px, 1, 1);
        });
    }
    for (const char* key : {"a", "gone", "b", "a"}) {
        queue.post(key, [&, key = std::string(key)](Image& into) {
            ++decodes;
#ifndef __EMSCRIPTEN__  // the browser decodes while collecting, on the caller's thread
            if (std::this_thread::get_id() == caller) engine::log("decoded %s on the caller's thread", key.c_str());
#endif
            engine::log("decoding %s", key.c_str());
            if (key == "b") return false;
            const uint8_t px[4] = {9, 9, 9, 255};
            return into.initWithRawData(px, 1, 1);
        });
    }
    queue.cancel("gone");
    EXPECT_TRUE(queue.isPending("a"));
    EXPECT_FALSE(queue.isPending("gone"));
    release = true;

    std::vector<DecodeQueue::Result> results = collectAll(queue, DecodeQueue::kThreads + 2);
    engine::setLogObserver({});
    // Several helpers may finish in any order.
    std::map<std::string, DecodeQueue::Result*> byKey;
    for (auto& r : results) byKey[r.key] = &r;
    ASSERT_EQ(results.size(), DecodeQueue::kThreads + 2);
    ASSERT_EQ(byKey.size(), DecodeQueue::kThreads + 2);
    ASSERT_TRUE(byKey["held0"]->ok);
    EXPECT_EQ(byKey["held0"]->image->getPixel(0, 0).a, 4);
    EXPECT_TRUE(byKey["a"]->ok);
    ASSERT_NE(byKey.count("b"), 0u);
    EXPECT_FALSE(byKey["b"]->ok);
    EXPECT_EQ(byKey["b"]->image, nullptr);
    EXPECT_EQ(decodes, 2) << "a key posted while queued is decoded once, a cancelled one never";
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(logged, (std::vector<std::string>{"decoding a", "decoding b"}));
    EXPECT_FALSE(queue.isPending("a"));
    EXPECT_TRUE(queue.collect().empty());
}

#ifndef __EMSCRIPTEN__  // a second thread releases the decode under way
// A picture needed now is taken at once: waited for behind the decode under way, or decoded on
// the caller's thread if still queued; what was taken does not come back from collect. A decode
// that outlasts the limit (a file that blocks) leaves the caller late, and comes through collect.
TEST(DecodeQueue, TakeGivesAPictureNowWhereverItsDecodeStands) {
    std::atomic<bool> release{false}, started{false};
    DecodeQueue queue;
    auto onePixel = [](uint8_t a) {
        return [a](Image& into) {
            const uint8_t px[4] = {0, 0, 0, a};
            return into.initWithRawData(px, 1, 1);
        };
    };
    queue.post("slow", [&](Image& into) {
        started = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const uint8_t px[4] = {0, 0, 0, 1};
        return into.initWithRawData(px, 1, 1);
    });
    queue.post("queued", onePixel(2));
    const auto limit = std::chrono::seconds(5);
    DecodeQueue::Result queued = queue.take("queued", limit);
    EXPECT_EQ(queued.key, "queued");
    ASSERT_TRUE(queued.ok);
    EXPECT_EQ(queued.image->getPixel(0, 0).a, 2);
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // on a helper now
    const auto asked = std::chrono::steady_clock::now();
    DecodeQueue::Result late = queue.take("slow", std::chrono::milliseconds(30));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
    EXPECT_TRUE(late.late);
    EXPECT_EQ(late.key, "slow");
    EXPECT_FALSE(late.image);
    EXPECT_TRUE(queue.isPending("slow"));
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    DecodeQueue::Result slow = queue.take("slow", limit);
    later.join();
    ASSERT_TRUE(slow.ok);
    EXPECT_FALSE(slow.late);
    EXPECT_EQ(slow.image->getPixel(0, 0).a, 1);
    EXPECT_TRUE(queue.take("never posted", limit).key.empty());
    EXPECT_TRUE(collectAll(queue, 1).empty());
}
#endif
