#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace online {

// A few threads that run jobs in turn, with a bounded queue in front of them. Thread-safe.
class WorkerPool final {
public:
    WorkerPool(int threads, std::size_t mostQueued) : mostQueued_(mostQueued) {
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this](const std::stop_token& stop) { Run(stop); });
    }

    // False if too many are waiting. A job that has not begun when the pool is destroyed is dropped.
    bool TryPost(std::function<void()> job) {
        const std::lock_guard lock(mutex_);
        if (jobs_.size() >= mostQueued_) return false;
        jobs_.push_back(std::move(job));
        wake_.notify_one();
        return true;
    }

private:
    void Run(const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        while (wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
        }
    }

    const std::size_t mostQueued_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::jthread> threads_;
};

}  // namespace online
