#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

// The balances that rewards raise, by the words that each table names them by, as the game pays them
// (items/RewardCodes): a text that names none of its table's words pays nothing.
namespace data {

// The goods pictures of the play screen, by position: a calendar day's GoodsSpriteNum and a mail code's
// GoodsIndex name one.
enum GoodsPicture {
    kGoldPicture,
    kCashPicture,
    kEquipPicture,
    kRunePicture,
    kMercenaryPicture,
    kPetPicture,
    kRefreshTicketPicture,
    kArtifactPicture,
    kCalendarWeaponPicture,  // of the calendar's piece of equipment
    kSkillPicture,
    kGoodsPictureCount
};

struct Balance {
    std::string_view questWord;  // in a quest's RewardKind, which pays every one that it contains; or empty
    std::string_view code;       // of mail, coupons and the calendar; empty if none of them pays it
    // The most that the balance holds in whole numbers, and so the most that one reward may pay into it.
    double most;
    GoodsPicture picture;
};

// Gold and the points are doubles, diamonds a float, refresh tickets 32 bits.
inline constexpr double kMostInDouble = std::int64_t{1} << std::numeric_limits<double>::digits;
inline constexpr Balance kBalances[] = {
    {"EquipPoint", "EquipPoint", kMostInDouble, kEquipPicture},
    {"MercenaryPoint", "MercenaryPoint", kMostInDouble, kMercenaryPicture},
    {"SkillPoint", "SkillPoint", kMostInDouble, kSkillPicture},
    {"RunePoint", "", kMostInDouble, kRunePicture},
    {"PetPoint", "PetPoint", kMostInDouble, kPetPicture},
    {"FreeCash", "CashFree", std::int64_t{1} << std::numeric_limits<float>::digits, kCashPicture},
    {"Coin", "Coin", kMostInDouble, kGoldPicture},
    {"", "ArtifactPoint", kMostInDouble, kArtifactPicture},
    {"", "RefreshCard", std::numeric_limits<std::int32_t>::max(), kRefreshTicketPicture},
};

// Null unless the word is a quest word or a code of a balance.
constexpr const Balance* FindBalance(std::string_view word) {
    for (const Balance& balance : kBalances) {
        if (!word.empty() && (balance.questWord == word || balance.code == word)) return &balance;
    }
    return nullptr;
}

// An achievement pays diamonds if its RewardKind contains this, and nothing otherwise.
inline constexpr std::string_view kAchievementReward = "FreeCash";
// A calendar day's RewardCode is either exactly this, a piece of equipment, or pays every code that it
// contains but this one: the calendar pays no gold.
inline constexpr std::string_view kCalendarEquipment = "Equip";
inline constexpr std::string_view kCalendarUnpaid = "Coin";

}  // namespace data
