#pragma once

#include <string_view>

// The words by which each table names what it gives, as the game pays them (screens/menus/RewardCodes): a
// text that names none of its table's words pays nothing.
namespace data {

// A quest's RewardKind pays every one of these that it contains.
inline constexpr std::string_view kQuestRewards[] = {
    "EquipPoint", "MercenaryPoint", "SkillPoint", "RunePoint", "PetPoint", "FreeCash", "Coin"};
// An achievement pays diamonds if its RewardKind contains this, and nothing otherwise.
inline constexpr std::string_view kAchievementReward = "FreeCash";
// A calendar day's RewardCode is either exactly this, a piece of equipment, or pays every one of the
// others that it contains. The calendar pays no gold.
inline constexpr std::string_view kCalendarEquipment = "Equip";
inline constexpr std::string_view kCalendarRewards[] = {
    "EquipPoint", "MercenaryPoint", "SkillPoint", "PetPoint", "CashFree", "ArtifactPoint", "RefreshCard"};

}  // namespace data
