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

// What one address or account may ask of the hosted service, as Limits.def lists it.
struct ServiceLimits {
    // The defaults, under what [service_limits] of the settings sets. Throws for a limit that is not in the
    // list, or below its least.
    static ServiceLimits From(const base::Settings& settings);

#define SERVICE_LIMIT(field, setting, flag, unit, byDefault, least, meaning, beyond) double field = byDefault;
#include "online/service/Limits.def"
#undef SERVICE_LIMIT
};

struct LimitInfo {
    std::string_view setting;
    std::string_view flag;
    std::string_view unit;
    double byDefault;
    double least;
    std::string_view meaning;
    std::string_view beyond;
    double ServiceLimits::*field;
};

inline constexpr LimitInfo kServiceLimits[] = {
#define SERVICE_LIMIT(field, setting, flag, unit, byDefault, least, meaning, beyond) \
    {setting, flag, unit, byDefault, least, meaning, beyond, &ServiceLimits::field},
#include "online/service/Limits.def"
#undef SERVICE_LIMIT
};

// The most any limit may be set to.
inline constexpr double kLargestLimit = 1e9;

std::chrono::milliseconds ToMilliseconds(double seconds);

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
