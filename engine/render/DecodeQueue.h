// DecodeQueue: pictures decoded on a few helper threads while the caller's thread goes on
// drawing frames, for screens that need many small pictures soon (the gallery's thumbnails as
// rows come near the window).
//
// DOES: decode posted jobs oldest first, on up to kThreads helper threads (fewer on a machine of
// fewer cores) started with the first post, so that decodes keep up with a quick scroll, at a
// lower priority than the frame's threads, so that decodes ahead do not lengthen the frames they
// overlap; hand the finished ones to the thread that collects, with the log lines their
// decodes wrote (held on the helper and written by the collector, in order, so that tests and
// logs see them as if the decode had run there); drop a job nobody wants any more (cancel): one
// not started is never decoded, one under way is dropped when it ends. In the browser build
// (no threads) collect itself decodes what is queued, within a small share of a frame's time,
// at least one job per call, so that the queue empties while frames go on.
// DOES NOT: upload (GL belongs to the context's thread), decode one key twice while it is
// queued, or keep results: what collect returns is the caller's.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

/// A queue of decodes and its helper threads; owned by whoever posts to it.
class DecodeQueue {
public:
    /// Decodes into the image it is given; true when a picture came out.
    using Decode = std::function<bool(Image& into)>;
    /// A finished decode: its key, and its picture (empty when the decode failed).
    struct Result {
        std::string key;
        std::unique_ptr<Image> image;
        bool ok = false;
        /// take only: the decode was still under way when its limit passed (a file that is slow
        /// to read); it goes on and comes through collect.
        bool late = false;
    };

    /// The most helper threads a queue starts (one core is left to the frame's thread).
    static constexpr unsigned kThreads = 3;

    DecodeQueue() = default;
    /// Drops what is queued and waits for the decode under way.
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    /// Queues decode under key; nothing when key is pending already (queued, under way, or
    /// finished and not yet collected).
    void post(const std::string& key, Decode decode);
    /// Forgets key: not decoded if not started, its result dropped if under way.
    void cancel(const std::string& key);
    /// True while key is queued or under way (not yet collected).
    bool isPending(const std::string& key) const;
    /// The decodes finished since the last call, in the order they finished; their log lines
    /// are written now.
    std::vector<Result> collect();
    /// The decode of key, now, for a picture that cannot wait: taken if finished, waited for at
    /// most limit if under way (then late, and still pending), run on this thread if still
    /// queued; its log lines written now. Empty (no key) when key is not pending.
    Result take(const std::string& key, std::chrono::milliseconds limit);

private:
    struct Job {
        std::string key;
        Decode decode;
    };
    struct Done {
        Result result;
        std::vector<std::string> log;
    };
    struct Running {
        std::string key;
        unsigned long id = 0;
        bool cancelled = false;
    };
    static Done run(Job& job);
    static Result written(Done& done);
    void work();
    /// True when key is under way and still wanted (under the lock).
    bool isRunning(const std::string& key) const;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::deque<Job> _queued;
    std::vector<Running> _running;  // the decodes under way
    unsigned long _lastId = 0;
    std::vector<Done> _done;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

}  // namespace engine
