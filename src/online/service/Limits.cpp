/*
 * Turns the settings into checked limits, and enforces them by key: a token bucket for how often,
 * a tally for how many at once. Each bucket set or tally has its own mutex and map, takes an empty
 * key or a limit of zero or less as unlimited, and drops entries that no longer matter. A wait
 * from `Take` goes through `TooManyReply` to become whole seconds in the reply.
 */
#include "online/service/Limits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ranges>

#include "base/Assets.h"
#include "base/Settings.h"

namespace online {
namespace {

// Buckets that have filled up again are forgotten, so that many addresses cannot fill the memory.
constexpr std::size_t kPruneAbove = 4096;

}  // namespace

ServiceLimits ServiceLimits::From(const base::Settings& settings) {
    ServiceLimits limits;
    for (const auto& [setting, value] : settings.serviceLimits) {
        const auto info = std::ranges::find(kServiceLimits, setting, &LimitInfo::setting);
        if (info == std::end(kServiceLimits)) {
            throw base::FatalError(
                base::Refusal::BadSettings, "settings.toml",
                fmt::format("settings.toml: [service_limits] has no {}; it has {}", setting,
                            fmt::join(kServiceLimits | std::views::transform(&LimitInfo::setting), ", ")));
        }
        // Put as a negation so that NaN, which fails both comparisons, is refused too.
        if (!(value >= info->least && value <= kLargestLimit)) {
            throw base::FatalError(base::Refusal::BadSettings, "settings.toml",
                                   fmt::format("settings.toml: service_limits.{} must be from {} to {}",
                                               setting, info->least, kLargestLimit));
        }
        limits.*info->field = value;
    }
    return limits;
}

std::chrono::milliseconds ToMilliseconds(double seconds) {
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

RateLimit::Clock::duration RateLimit::Take(const std::string& key, Clock::time_point now) {
    if (perSecond_ <= 0 || key.empty()) return {};
    const std::lock_guard lock(mutex_);
    const auto refill = [&](Bucket& bucket) {
        const std::chrono::duration<double> passed = now - bucket.at;
        bucket.tokens = std::min(burst_, bucket.tokens + passed.count() * perSecond_);
        bucket.at = now;
    };
    // A bucket that is missing starts full, so forgetting one that has refilled changes no answer.
    if (buckets_.size() > kPruneAbove) {
        std::erase_if(buckets_, [&](const auto& entry) {
            const std::chrono::duration<double> passed = now - entry.second.at;
            return entry.second.tokens + passed.count() * perSecond_ >= burst_;
        });
    }
    auto [found, isNew] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& bucket = found->second;
    refill(bucket);
    if (bucket.tokens >= 1) {
        bucket.tokens -= 1;
        return {};
    }
    // Rounded up, since zero would mean admitted: with 0.25 tokens at 0.5 a second, the wait is
    // 0.75 / 0.5 = 1.5 s. A refused call spends nothing.
    return std::chrono::ceil<Clock::duration>(
        std::chrono::duration<double>((1 - bucket.tokens) / perSecond_));
}

Reply TooManyReply(RateLimit::Clock::duration wait, std::string_view reason) {
    Reply reply = ErrorReply(kTooManyRequests, reason);
    // 1.5 s becomes 2, so that a client that obeys doesn't return too early.
    reply.retryAfterSeconds =
        static_cast<int>(std::max<std::int64_t>(1, std::chrono::ceil<std::chrono::seconds>(wait).count()));
    return reply;
}

Reply BusyReply() {
    Reply reply = ErrorReply(kServiceUnavailable, "the service is busy; try again shortly");
    reply.retryAfterSeconds = 1;
    return reply;
}

bool ConnectionCount::Enter(const std::string& address) {
    if (most_ <= 0 || address.empty()) return true;
    const std::lock_guard lock(mutex_);
    int& count = counts_[address];
    // `most_` is above zero here, so a refusal only meets an entry that others hold, and leaves no
    // empty one behind.
    if (count >= most_) return false;
    ++count;
    return true;
}

// Only for an `Enter` that returned true: after a refusal it would give up another holder's place.
void ConnectionCount::Leave(const std::string& address) {
    if (most_ <= 0 || address.empty()) return;
    const std::lock_guard lock(mutex_);
    if (const auto found = counts_.find(address); found != counts_.end() && --found->second <= 0) {
        counts_.erase(found);
    }
}

}  // namespace online
