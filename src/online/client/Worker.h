#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "online/Protocol.h"

namespace online {

// A thread that performs requests one after the other, so that they reach the service in order.
class Worker final {
public:
    using Job = std::packaged_task<Reply()>;

    Worker();

    std::future<Reply> Add(Job job);
    // Drops the jobs that have not begun.
    void Stop() { thread_.request_stop(); }

private:
    void Run(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Job> jobs_;
    std::jthread thread_;
};

}  // namespace online
