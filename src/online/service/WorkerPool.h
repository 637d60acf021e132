#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace online {

// A few threads that run jobs in turn, with a bounded queue in front of them. Thread-safe. Each job comes
// with what to do instead if it is refused: when too many wait, or once the pool refuses all. Jobs still
// queued when the pool is destroyed run before its threads end.
class WorkerPool final {
public:
    WorkerPool(int threads, std::size_t mostQueued) : mostQueued_(mostQueued) {
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this](const std::stop_token& stop) { Run(stop); });
    }

    // Runs `refuse` at once if the job cannot wait.
    void Post(std::function<void()> job, std::function<void()> refuse) {
        {
            const std::lock_guard lock(mutex_);
            if (!isRefusing_ && jobs_.size() < mostQueued_) {
                jobs_.push_back({std::move(job), std::move(refuse)});
                wake_.notify_one();
                return;
            }
        }
        refuse();
    }

    // From now on refuses every job that waits or comes. The jobs that have begun go on. How many waited.
    std::size_t RefuseAll() {
        std::deque<Job> waiting;
        {
            const std::lock_guard lock(mutex_);
            isRefusing_ = true;
            waiting.swap(jobs_);
        }
        for (Job& job : waiting) job.refuse();
        return waiting.size();
    }

private:
    struct Job {
        std::function<void()> run;
        std::function<void()> refuse;
    };

    void Run(const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        while (wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job.run();
            job = {};
            lock.lock();
        }
    }

    const std::size_t mostQueued_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Job> jobs_;
    bool isRefusing_ = false;
    std::vector<std::jthread> threads_;
};

}  // namespace online
