#pragma once

#include <deque>
#include <string>
#include <unordered_map>

namespace online {

// Which user each token stands for. Tokens live only in memory: after a restart clients sign in again.
class Sessions final {
public:
    // A new token. The user's oldest one lapses if there are several already.
    std::string Open(const std::string& user);
    // Empty if the token is unknown.
    std::string UserOf(const std::string& token) const;

private:
    // Keyed by hash, so that the time a look-up takes tells nothing about a token.
    std::unordered_map<std::string, std::string> userByHash_;
    std::unordered_map<std::string, std::deque<std::string>> hashesByUser_;
};

}  // namespace online
