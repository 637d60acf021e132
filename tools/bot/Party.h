#pragma once

#include <string>
#include <vector>

#include "items/ChestKind.h"

// What the bot reads of the game in order to decide. Nothing here changes it.
namespace bot {

inline constexpr int kMaxLevel = 300;
// The four equipment slots by their item type, then the rune.
inline constexpr int kRuneSlot = 4;
inline constexpr int kSlotCount = 5;
inline constexpr int kNobody = -1;

// A piece of equipment or a rune of the mercenaries.
struct Gear {
    std::string key;
    int slot = 0;
    int level = 0;
    double rate = 0;  // for each level
    int wearer = kNobody;

    bool IsRune() const { return slot == kRuneSlot; }
    ChestKind Kind() const { return IsRune() ? ChestKind::Rune : ChestKind::Equip; }
};

std::vector<Gear> AllGear();
// The hired mercenaries, by falling base damage.
std::vector<int> Ranking();
// Those of them that are worth dressing.
std::vector<int> Favourites();

double Points(ChestKind kind);
double BossSeconds();
double BossHitPoints(int stage);
double PartyDamagePerSecond();
// How often a skill can be used in that time, if it is ready at the start.
int SkillUses(int skill, double seconds);
// What the mounted skills deal in that time, as their cool-downs stand or as if all were ready.
double SkillDamageAtHand(double seconds);
double SkillDamage(double seconds);
// The damage of a whole boss fight.
double Power();
// What one more point of the mercenaries' damage a second is worth, in that measure. It counts once for the
// fight and once more for the gold that it earns, which skills do not.
double WorthOfPartyDamage();

}  // namespace bot
