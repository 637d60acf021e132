#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "base/Json.h"

// What the client and the service agree on, whichever way the service is hosted. See docs/service.md.
namespace online {

inline constexpr std::string_view kPathPrefix = "/v1/";
inline constexpr std::string_view kBearerPrefix = "Bearer ";
inline constexpr std::size_t kMaxBodyBytes = 4 << 20;
// Keys, codes and the like.
inline constexpr std::size_t kMaxNameBytes = 128;
// The longest that a chat read may wait for news.
inline constexpr int kMostChatWaitSeconds = 25;

// The rewards that mail and coupons can carry, which the game pays. All but Coin and CashFree are whole
// numbers that fit 32 bits.
inline constexpr std::array<std::string_view, 8> kRewardCodes = {
    "Coin",     "SkillPoint",     "ArtifactPoint", "RefreshCard",
    "PetPoint", "MercenaryPoint", "EquipPoint",    "CashFree"};

// The most of a reward that one mail or coupon may carry: what the game reads into its balance exactly and
// what its balance can hold. Gold is a double and diamonds a float, counted in their exact whole numbers;
// the points are read as 32-bit numbers, and refresh tickets are a 32-bit balance. 0 for a code the game
// does not pay.
constexpr std::int64_t LargestRewardCount(std::string_view code) {
    if (code == "Coin") return std::int64_t{1} << std::numeric_limits<double>::digits;
    if (code == "CashFree") return std::int64_t{1} << std::numeric_limits<float>::digits;
    if (std::ranges::find(kRewardCodes, code) == kRewardCodes.end()) return 0;
    return std::numeric_limits<std::int32_t>::max();
}

enum HttpStatus {
    kNoReply = 0,
    kOk = 200,
    kBadRequest = 400,
    kUnauthorized = 401,
    kForbidden = 403,
    kNotFound = 404,
    kMethodNotAllowed = 405,
    kLengthRequired = 411,
    kTooLarge = 413,
    kUnsupportedType = 415,
    kTooManyRequests = 429,
    kInternalError = 500,
    kServiceUnavailable = 503,
};

struct Request {
    std::string operation;
    std::string token;
    std::string body;
    // The caller's network address, where the service is hosted; empty inside the game.
    std::string address;
};

struct Reply {
    int status = kNoReply;
    std::string body;
    // With a 429 or a 503: how long the client is to wait before it asks again.
    int retryAfterSeconds = 0;
};

// Invalid UTF-8 is replaced.
std::string ToJsonText(const Json& json);
Reply ErrorReply(int status, std::string_view reason);
// Says so in the body too, so that a proxy's 404 cannot pass for "no such record".
Reply NotFoundReply(std::string_view reason);

}  // namespace online
