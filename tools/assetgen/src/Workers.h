// runWorkers: the generator's threads. Runs task(i) for every i below count on a number of
// threads, each taking the next index. An exception thrown by a task does not end the process:
// its message goes to failed(i, message), and the other tasks still run.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace assetgen {

/// Runs task(i) (returning false on failure) for i in [0, count) on `threads` threads; calls
/// failed(i, message) from the worker's thread for a task that throws. True when every task
/// returned true.
template <typename Task, typename Failed>
bool runWorkers(unsigned threads, std::size_t count, Task task, Failed failed) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (std::size_t i; (i = next++) < count;) {
            try {
                if (!task(i)) ok = false;
            } catch (const std::exception& e) {
                ok = false;
                failed(i, std::string(e.what()));
            } catch (...) {
                ok = false;
                failed(i, std::string("unknown exception"));
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    return ok;
}

}  // namespace assetgen
