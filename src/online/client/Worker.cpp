/*
 * Runs queued jobs one at a time, in order, on a thread of its own, and passes each reply back
 * through the future that Add returns.
 */
#include "online/client/Worker.h"

namespace online {

Worker::Worker() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}

std::future<Reply> Worker::Add(Job job) {
    auto reply = job.get_future();
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    wake_.notify_one();
    return reply;
}

void Worker::Run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !jobs_.empty(); }) && !stop.stop_requested()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the job runs, so that Add can queue more.
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace online
