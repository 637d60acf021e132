#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace online {

// Which user each token stands for. Tokens live only in memory: after a restart clients sign in again, as
// they do when a token has gone unused for longer than its idle limit. Thread-safe.
class Sessions final {
public:
    using Clock = std::chrono::steady_clock;

    // A limit of zero keeps tokens for as long as the service runs.
    explicit Sessions(Clock::duration idleLimit = {}) : idleLimit_(idleLimit) {}

    // A new token. The user's oldest one lapses if there are several already.
    std::string Open(const std::string& user, Clock::time_point now = Clock::now());
    // Empty if the token is unknown or has lapsed; otherwise it is kept for another idle limit.
    std::string UserOf(const std::string& token, Clock::time_point now = Clock::now());

private:
    struct Session {
        std::string user;
        Clock::time_point lastUse;
    };

    bool IsIdle(const Session& session, Clock::time_point now) const;
    void Forget(std::string hash);

    const Clock::duration idleLimit_;
    std::mutex mutex_;
    // Keyed by hash, so that the time a look-up takes tells nothing about a token.
    std::unordered_map<std::string, Session> byHash_;
    std::unordered_map<std::string, std::deque<std::string>> hashesByUser_;
    // Lapsed tokens are swept out whenever the table has doubled since the last sweep.
    std::size_t sweepAt_ = 1024;
};

}  // namespace online
