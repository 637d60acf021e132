#include <nlohmann/json.hpp>

#include "online/service/Service.h"

// The claims that the service granted and the game has yet to confirm, so that a game that lost its own list
// of them can tell what it is owed.
namespace online {

Json Service::UnconfirmedClaims(const std::string& user, int limit) {
    Json list = Json::array();
    for (const GrantedClaim& claim : database_.UnconfirmedClaims(user, limit)) {
        list.push_back({{"claim", claim.claim},
                        {"kind", claim.kind},
                        {"target", claim.target},
                        {"item_code", claim.reward.code},
                        {"item_count", claim.reward.count}});
    }
    return {{"claims", std::move(list)}};
}

// Claims of another account, or none at all, are passed over.
Json Service::Confirm(const std::string& user, const std::vector<std::string>& claims) {
    database_.ConfirmClaims(user, claims);
    return {};
}

}  // namespace online
