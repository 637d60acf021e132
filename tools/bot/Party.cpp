/*
 * Reads the game's records and tables and turns them into the figures that decisions rest on.
 * Power() joins the two sources of damage in a boss fight, the party's damage a second and the
 * skills' uses, and WorthOfPartyDamage() is derived from it. Nothing is cached, so each call
 * reflects the game as it stands.
 */
#include "bot/Party.h"

#include <algorithm>
#include <cmath>

#include "battle/CalculatorSystem.h"
#include "battle/SkillSystem.h"
#include "data/Tables.h"
#include "frame/Game.h"

namespace bot {
namespace {

// Their gear fills about half of the stock.
constexpr std::size_t kFavouriteCount = 12;
// Closing the panels and pressing the skills in turn costs some of a fight's time.
constexpr double kFumblingSeconds = 4;

// Looks through the keys that the mercenaries hold, since the item itself only tells that it is
// worn.
int WearerOf(const std::string& key) {
    const std::vector<MercenaryData>& all = Play().MercenaryDataList;
    for (int i = 0; i < std::ssize(all); ++i) {
        for (const auto* worn :
             {&all[i].WeaponKey, &all[i].HelmetKey, &all[i].ArmorKey, &all[i].GloveKey, &all[i].RuneKey}) {
            if (*worn == key) return i;
        }
    }
    return kNobody;
}

// Takes the seconds from the caller for each skill, so that one loop serves both ready and cooling
// skills. The first skills of the list are those with a button.
template <class Seconds>
double SumOfSkills(Seconds secondsFor) {
    double sum = 0;
    for (int skill = 0; skill < std::ssize(Play().SkillButtonObjList); ++skill) {
        if (Play().HeroSkillList[skill].IsMounted())
            sum += SkillUses(skill, secondsFor(skill)) * Calculator().HeroActiveSkillDmg(skill);
    }
    return sum;
}

double CoolDown(int skill) {
    return Dravik_Skill::At(skill).CoolTime / CalculatorSystem::sec;
}

}  // namespace

std::vector<Gear> AllGear() {
    std::vector<Gear> gear;
    const auto add = [&](const std::string& key, const auto& item, int slot, int rate) {
        // The tables hold rates as whole numbers, which are scaled down here.
        gear.push_back(
            {key, slot, item.Lv, rate / CalculatorSystem::rate, item.IsWorn() ? WearerOf(key) : kNobody});
    };
    for (const auto& [key, item] : Play().EquipDic)
        add(key, item, static_cast<int>(item.itemType), Dravik_Weapon::At(item.Num).HeroTapDmgRate);
    for (const auto& [key, item] : Play().RuneDic)
        add(key, item, kRuneSlot, Dravik_Rune::At(item.idNum).HeroTapDmgRate);
    // Best first, and in an order that does not depend on the keys.
    std::ranges::stable_sort(gear, std::greater{},
                             [](const Gear& g) { return std::tuple(g.rate, g.level, g.slot, g.wearer); });
    return gear;
}

std::vector<int> Ranking() {
    std::vector<std::pair<double, int>> hired;
    for (int i = 0; i < std::ssize(Play().MercenaryDataList); ++i) {
        if (Play().MercenaryDataList[i].IsHired()) hired.emplace_back(Calculator().MercenaryDpsDmg(i), i);
    }
    // Equal damage is settled by the higher index, so the order is the same each time.
    std::ranges::sort(hired, std::greater{});
    std::vector<int> ranking;
    for (const auto& entry : hired) ranking.push_back(entry.second);
    return ranking;
}

std::vector<int> Favourites() {
    std::vector<int> ranking = Ranking();
    // Only ever shortens the list, as a larger size would add mercenary 0 again and again.
    ranking.resize(std::min(ranking.size(), kFavouriteCount));
    return ranking;
}

double Points(ChestKind kind) {
    return Player().*InfoOf(kind).points;
}

double BossSeconds() {
    return Dravik_Monster::All().back().TimeLimit / CalculatorSystem::sec;
}

double BossHitPoints(int stage) {
    // Each stage multiplies by 1.1: two stages ahead means 1.21 times the present hit points.
    return Calculator().BossMonsterHpCal() * std::pow(1.1, stage - Player().CurrentStage);
}

double PartyDamagePerSecond() {
    return Calculator().CacheAllMercenaryDps;
}

int SkillUses(int skill, double seconds) {
    // Rounded up because the first use needs no cool-down: 30 seconds leave 26, and with a
    // cool-down of 10 that is 2.6, so 3 uses. Too little time gives 0.
    return static_cast<int>(std::ceil(std::max(0.0, seconds - kFumblingSeconds) / CoolDown(skill)));
}

double SkillDamageAtHand(double seconds) {
    return SumOfSkills([&](int skill) {
        const ActiveSkillEntity& button = *Play().SkillButtonObjList[skill]->Get<ActiveSkillEntity>();
        // A used skill loses what remains of its cool-down: with 5 of 20 seconds gone, a fight of
        // 30 has 15 left for it. A negative result is caught in SkillUses().
        return button.isTouched ? seconds - (CoolDown(skill) - button.T) : seconds;
    });
}

double SkillDamage(double seconds) {
    return SumOfSkills([&](int) { return seconds; });
}

double Power() {
    return PartyDamagePerSecond() * BossSeconds() + SkillDamage(BossSeconds());
}

double WorthOfPartyDamage() {
    // With a party damage of 100, 30 seconds and skills worth 1000, Power() is 4000 and the result
    // 30 + 40 = 70. The party's damage must be above zero.
    return BossSeconds() + Power() / PartyDamagePerSecond();
}

}  // namespace bot
