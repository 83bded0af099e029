/*
 * Runs picture decodes away from the code that asks for them, one job per key, and hands back each
 * result with the log lines held during it. A posted job moves from the queued list to the running
 * list and then to the done list, all guarded by one mutex that is released while a decode runs.
 * Helper threads do this work; under Emscripten no helper is started, and collecting decodes in
 * short slices instead. A caller that needs one key at once can take it, waiting for a running
 * decode or doing a queued one itself.
 */
#include "engine/render/DecodeQueue.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

namespace {
#ifdef __EMSCRIPTEN__
// The browser decodes on the frame's own thread: this much of each frame at most (a decode
// started is finished, so at least one job runs per frame).
constexpr double kSliceSeconds = 0.006;
#else
// The helpers' nice value: below the frame's threads, which keep the default 0.
constexpr int kHelperNice = 10;
#endif
}  // namespace

DecodeQueue::~DecodeQueue() {
    {
        // Set under the lock, so a helper between testing its wait condition and falling asleep
        // cannot miss the wake-up. Queued jobs are dropped, but a decode already begun is finished
        // before its thread joins.
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        _queued.clear();
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) worker.join();
}

// The caller must hold the mutex. A cancelled decode does not count, so its key can be posted
// again while the old decode is still finishing.
bool DecodeQueue::isRunning(const std::string& key) const {
    for (const Running& r : _running)
        if (r.key == key && !r.cancelled) return true;
    return false;
}

DecodeQueue::Done DecodeQueue::run(Job& job) {
    Done done;
    done.result.key = job.key;
    done.result.image = std::make_unique<Image>();
    LogHold hold;
    done.result.ok = job.decode(*done.result.image);
    done.log = hold.lines();
    if (!done.result.ok) done.result.image.reset();
    return done;
}

void DecodeQueue::post(const std::string& key, Decode decode) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A key that is queued, running or done but not yet handed over is not decoded twice.
        if (isRunning(key)) return;
        for (const Job& job : _queued)
            if (job.key == key) return;
        for (const Done& d : _done)
            if (d.result.key == key) return;
        _queued.push_back(Job{key, std::move(decode)});
#ifndef __EMSCRIPTEN__
        if (_workers.empty()) {
            const unsigned cores = std::thread::hardware_concurrency();
            // One core is left free where possible: 2 cores give 1 helper, and an unknown count,
            // reported as 0, also gives 1.
            const unsigned threads = std::max(1u, std::min(kThreads, cores > 1 ? cores - 1 : 1u));
            for (unsigned i = 0; i < threads; ++i) _workers.emplace_back([this] { work(); });
        }
#endif
    }
    _wake.notify_one();
}

void DecodeQueue::cancel(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    _queued.erase(std::remove_if(_queued.begin(), _queued.end(), [&](const Job& job) { return job.key == key; }),
                  _queued.end());
    // A decode under way cannot be interrupted, so it is marked and its helper discards the
    // result.
    for (Running& r : _running)
        if (r.key == key) r.cancelled = true;
    _done.erase(std::remove_if(_done.begin(), _done.end(), [&](const Done& d) { return d.result.key == key; }),
                _done.end());
}

bool DecodeQueue::isPending(const std::string& key) const {
    std::lock_guard<std::mutex> lock(_mutex);
    if (isRunning(key)) return true;
    for (const Job& job : _queued)
        if (job.key == key) return true;
    for (const Done& d : _done)
        if (d.result.key == key) return true;
    return false;
}

void DecodeQueue::work() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Behind the frame's threads (the renderer's own, the driver's rasterisers): a decode ahead
    // must not make the frames it overlaps longer. Linux takes a thread id for a nice value.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kHelperNice);
#endif
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queued.empty(); });
        if (_stopping) return;
        Job job = std::move(_queued.front());
        _queued.pop_front();
        // The key cannot identify the entry later, since a cancelled decode and its reposted
        // successor may run together.
        const unsigned long id = ++_lastId;
        _running.push_back(Running{job.key, id, false});
        lock.unlock();
        Done done = run(job);
        lock.lock();
        // Found again: other helpers may have changed the list meanwhile.
        auto mine = std::find_if(_running.begin(), _running.end(), [id](const Running& r) { return r.id == id; });
        if (mine != _running.end()) {
            if (!mine->cancelled) _done.push_back(std::move(done));
            _running.erase(mine);
        }
        // Wakes all takers, because each may be waiting for a different key.
        _finished.notify_all();
    }
}

std::vector<DecodeQueue::Result> DecodeQueue::collect() {
    std::vector<Done> done;
#ifdef __EMSCRIPTEN__
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_queued.empty()) break;
            job = std::move(_queued.front());
            _queued.pop_front();
        }
        done.push_back(run(job));
        // Tested after each job: with 4 ms decodes the second ends at 8 ms, past the 6 ms slice,
        // and the rest stay queued.
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kSliceSeconds) break;
    }
#endif
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (Done& d : _done) done.push_back(std::move(d));
        _done.clear();
    }
    std::vector<Result> results;
    results.reserve(done.size());
    for (Done& d : done) results.push_back(written(d));
    return results;
}

DecodeQueue::Result DecodeQueue::written(Done& done) {
    // Passed through "%s" so that a percent sign in a held line is not read as a format.
    for (const std::string& line : done.log) log("%s", line.c_str());
    return std::move(done.result);
}

DecodeQueue::Result DecodeQueue::take(const std::string& key, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(_mutex);
    // The limit bounds only this wait. On timeout the decode goes on, and its result can still be
    // collected later.
    if (!_finished.wait_for(lock, limit, [&] { return !isRunning(key); })) {
        Result late;
        late.key = key;
        late.late = true;
        return late;
    }
    for (auto it = _done.begin(); it != _done.end(); ++it) {
        if (it->result.key != key) continue;
        Done done = std::move(*it);
        _done.erase(it);
        lock.unlock();
        return written(done);
    }
    // Not begun yet, so the caller decodes it on its own thread, unlocked, rather than wait behind
    // other jobs.
    for (auto it = _queued.begin(); it != _queued.end(); ++it) {
        if (it->key != key) continue;
        Job job = std::move(*it);
        _queued.erase(it);
        lock.unlock();
        Done done = run(job);
        return written(done);
    }
    return Result();
}

}  // namespace engine
