#include "online/service/Sessions.h"

#include "online/Secrets.h"

namespace online {

std::string Sessions::Open(const std::string& user) {
    constexpr std::size_t kMaxPerUser = 4;
    std::string token = RandomHex(kSecretDigits);
    auto& hashes = hashesByUser_[user];
    hashes.push_back(HashSecret(token));
    userByHash_[hashes.back()] = user;
    if (hashes.size() > kMaxPerUser) {
        userByHash_.erase(hashes.front());
        hashes.pop_front();
    }
    return token;
}

std::string Sessions::UserOf(const std::string& token) const {
    const auto found = userByHash_.find(HashSecret(token));
    return found == userByHash_.end() ? std::string() : found->second;
}

}  // namespace online
