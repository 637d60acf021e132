#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "online/Protocol.h"

namespace base {
struct Settings;
}

namespace online {

// What one address or account may ask of the hosted service. A limit of 0 is none.
struct HttpLimits {
    static HttpLimits From(const base::Settings& settings);

    std::chrono::milliseconds headTime{5000};
    std::chrono::milliseconds bodyTime{10000};
    int connectionsPerAddress = 16;
    double addressRequestsPerSecond = 40;
    double addressBurst = 240;
    double accountRequestsPerSecond = 10;
    double accountBurst = 60;
    // Connections held at once, over all addresses: what the open files allow. 0 is no limit.
    std::size_t mostConnections = 0;
};

// Requests per key, as a bucket that refills at a steady rate. Thread-safe.
class RateLimit final {
public:
    using Clock = std::chrono::steady_clock;

    RateLimit(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // Zero if the request may go, or else how long until one may.
    Clock::duration Take(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point at;
    };

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

// A 429 that says how long to wait, in whole seconds and at least one.
Reply TooManyReply(RateLimit::Clock::duration wait, std::string_view reason);
// A 503 that asks for a second's pause: the service cannot do this now, and has done nothing.
Reply BusyReply();

// Open connections per address. Thread-safe.
class ConnectionCount final {
public:
    explicit ConnectionCount(int most) : most_(most) {}

    // False, and not counted, if the address has its most already.
    bool Enter(const std::string& address);
    void Leave(const std::string& address);

private:
    int most_;
    std::mutex mutex_;
    std::unordered_map<std::string, int> counts_;
};

}  // namespace online
