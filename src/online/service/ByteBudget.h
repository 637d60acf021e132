#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace online {

// Bytes of bodies and replies that are held at once, in all and by each address. A body is taken only if it
// fits both; a reply is added whatever its size, since its work is done, and keeps the next bodies out until
// it is sent. One address may hold a quarter, so that it takes at least four to keep the others' out.
class ByteBudget final {
public:
    explicit ByteBudget(std::size_t most) : most_(most), mostForOne_(most / 4) {}

    bool TryTake(const std::string& address, std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        std::size_t& byAddress = byAddress_[address];
        if (held_ + bytes > most_ || byAddress + bytes > mostForOne_) {
            if (byAddress == 0) byAddress_.erase(address);
            return false;
        }
        held_ += bytes;
        byAddress += bytes;
        return true;
    }
    void Take(const std::string& address, std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        held_ += bytes;
        byAddress_[address] += bytes;
    }
    void Give(const std::string& address, std::size_t bytes) {
        if (bytes == 0) return;
        const std::lock_guard lock(mutex_);
        held_ -= bytes;
        if (const auto found = byAddress_.find(address); (found->second -= bytes) == 0)
            byAddress_.erase(found);
    }

private:
    const std::size_t most_;
    const std::size_t mostForOne_;
    std::mutex mutex_;
    std::size_t held_ = 0;
    std::unordered_map<std::string, std::size_t> byAddress_;
};

// What one request holds of the budget, until it has been answered.
class Held final {
public:
    Held(ByteBudget& budget, const std::string& address) : budget_(budget), address_(address) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { budget_.Give(address_, bytes_); }

    bool TryTake(std::size_t bytes) {
        if (!budget_.TryTake(address_, bytes)) return false;
        bytes_ += bytes;
        return true;
    }
    void Take(std::size_t bytes) {
        budget_.Take(address_, bytes);
        bytes_ += bytes;
    }

private:
    ByteBudget& budget_;
    const std::string& address_;
    std::size_t bytes_ = 0;
};

}  // namespace online
