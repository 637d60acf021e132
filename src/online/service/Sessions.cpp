/*
 * Keeps two tables in step under one mutex: sessions by token hash, and each user's hashes in the
 * order they were opened. Opening adds to both, a look-up renews the session's last use, and
 * Forget removes from both. Only the caller of Open gets the token itself.
 */
#include "online/service/Sessions.h"

#include <algorithm>
#include <vector>

#include "online/Secrets.h"

namespace online {

std::string Sessions::Open(const std::string& user, Clock::time_point now) {
    constexpr std::size_t kMaxPerUser = 4;
    std::string token = RandomHex(kSecretDigits);
    std::string hash = HashSecret(token);
    const std::lock_guard lock(mutex_);
    // The sweep precedes taking `hashes`, since Forget may erase a user's whole list. If 1500
    // sessions survive, the next sweep comes at 3000.
    if (byHash_.size() >= sweepAt_) {
        std::vector<std::string> idle;
        for (const auto& [key, session] : byHash_) {
            if (IsIdle(session, now)) idle.push_back(key);
        }
        for (const std::string& key : idle) Forget(key);
        sweepAt_ = std::max<std::size_t>(1024, 2 * byHash_.size());
    }
    auto& hashes = hashesByUser_[user];
    // The fifth session drops the first opened, however recently used. Three hashes remain, so
    // Forget leaves the list that `hashes` refers to.
    if (hashes.size() >= kMaxPerUser) Forget(hashes.front());
    hashes.push_back(hash);
    byHash_[hash] = {user, now};
    return token;
}

std::string Sessions::UserOf(const std::string& token, Clock::time_point now) {
    const std::string hash = HashSecret(token);
    const std::lock_guard lock(mutex_);
    const auto found = byHash_.find(hash);
    if (found == byHash_.end()) return {};
    if (IsIdle(found->second, now)) {
        Forget(hash);
        return {};
    }
    found->second.lastUse = now;
    return found->second.user;
}

bool Sessions::IsIdle(const Session& session, Clock::time_point now) const {
    return idleLimit_ > Clock::duration::zero() && now - session.lastUse > idleLimit_;
}

// Needs the mutex held. The hash comes by value because Open passes an element of the very list
// erased from here.
void Sessions::Forget(std::string hash) {
    const auto found = byHash_.find(hash);
    if (found == byHash_.end()) return;
    const auto user = hashesByUser_.find(found->second.user);
    std::erase(user->second, hash);
    if (user->second.empty()) hashesByUser_.erase(user);
    byHash_.erase(found);
}

}  // namespace online
