#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class Work>
double SecondsFor(Work work) {
    const Clock::time_point start = Clock::now();
    work();
    return SecondsSince(start);
}

// Times in seconds. The targets are percentiles, which Google Benchmark does not take by itself.
class Samples final {
public:
    void Add(double seconds) { all_.push_back(seconds); }
    void Add(const Samples& more) { all_.insert(all_.end(), more.all_.begin(), more.all_.end()); }
    std::size_t Count() const { return all_.size(); }

    double Percentile(int percent) {
        std::ranges::sort(all_);
        return all_.empty() ? 0 : all_[all_.size() * percent / 100];
    }

private:
    std::vector<double> all_;
};

}  // namespace bench
