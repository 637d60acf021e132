/*
 * Works out the hero's tap damage, critical hits and gold bonuses from the saved state. HeroLvDmg
 * is the base that equipment, rune, pet and passive skills scale; TotalHeroTapDmg adds these parts
 * and applies the artifacts, and active skills and critical hits build on that total. The chances
 * and the gold bonuses go through Sum, which reads the columns that a Bonus names. A slot of -1 is
 * empty and has to be tested before it indexes a list or table.
 */
#include "battle/Formula.h"
#include "frame/Game.h"

using namespace formula;

namespace Quorvel::qox {
namespace {

// One bonus that everything the hero wears or owns adds to: its column in each table, and how it counts.
struct Bonus {
    int Dravik_Weapon::*equipment;
    int Dravik_Rune::*rune;
    int Dravik_Pet::*pet;
    int Dravik_Skill::*skill;
    int Dravik_Artifact::*artifact;
    // A rate is in millionths and grows with the equipment's level; other columns are summed as they are.
    bool isRate = false;
    // Both flags are bool and set by position, so swapping them would still compile.
    bool passiveSkillsOnly = false;
};

constexpr Bonus kCriticalChance{
    &Dravik_Weapon::HeroTapCriticalRate,
    &Dravik_Rune::HeroTapCriticalRate,
    &Dravik_Pet::heroTouchCriticalRate,
    &Dravik_Skill::HeroDmgRate,
    &Dravik_Artifact::HeroTapCriticalRate,
    /*isRate=*/true,
    /*passiveSkillsOnly=*/true,
};
constexpr Bonus kCriticalDamage{
    &Dravik_Weapon::HeroTapCriticalDmgValueRate,
    &Dravik_Rune::HeroTapCriticalValueRate,
    &Dravik_Pet::heroTouchCriticalValueRate,
    &Dravik_Skill::HeroDmgRate,
    &Dravik_Artifact::HeroTapCriticalDmgValueRate,
    /*isRate=*/true,
};
// Neither flag is set: values are added undivided and levels do not count.
constexpr Bonus kBigCoinChance{
    &Dravik_Weapon::HeroBigGetCoinRate,      &Dravik_Rune::HeroBigGetCoinRate,
    &Dravik_Pet::HeroBigGetCoinRate,         &Dravik_Skill::LvGetCoinRate,
    &Dravik_Artifact::HeroTapBigGetCoinRate,
};
constexpr Bonus kBigCoinValue{
    &Dravik_Weapon::HeroBigGetCoinValueRate,      &Dravik_Rune::HeroBigGetCoinValueRate,
    &Dravik_Pet::HeroBigGetCoinValueRate,         &Dravik_Skill::HeroDmgRate,
    &Dravik_Artifact::HeroTapBigGetCoinValueRate,
};

bool IsMountedPassive(const SkillData& skill) {
    return skill.IsMounted() && skill.skillType == SkillData::SkillType::P;
}

double Sum(const Bonus& bonus) {
    const HeroStatusData& hero = HeroRecord();
    const double unit = bonus.isRate ? kMillion : 1;

    const auto slot = [&](int row, int position) -> double {
        if (row == -1) return 0;
        // The position serves to find the level, so it is not looked up for the other columns. A
        // rate of 20000 at level 3 adds 0.06.
        const int level = bonus.isRate ? Play().EquipList.at(position).Lv : 1;
        // Armor, helmet and gloves are rows of Dravik_Weapon too.
        return Dravik_Weapon::At(row).*bonus.equipment / unit * level;
    };
    const double equipment =
        slot(hero.MyWeapon, hero.MyWeaponListIndex) + slot(hero.MyArmor, hero.MyArmorListIndex) +
        slot(hero.MyHelmet, hero.MyHelmetListIndex) + slot(hero.MyGloves, hero.MyGloveListIndex);

    double runes = 0;
    for (const RuneData& rune : Play().MyRuneList) {
        // Rune and pet levels do not count here, unlike in HeroRuneDmg and HeroPetDmg.
        if (rune.IsWorn()) runes += Dravik_Rune::At(rune.idNum).*bonus.rune / unit;
    }
    const double pet = hero.MyPet == -1 ? 0 : Dravik_Pet::At(hero.MyPet).*bonus.pet / unit;
    const double skills = SumByRow<Dravik_Skill>(Play().HeroSkillList, [&](auto& skill, auto& row) {
        const bool counts = bonus.passiveSkillsOnly ? IsMountedPassive(skill) : skill.IsMounted();
        return counts ? row.*bonus.skill / unit : 0;
    });
    const double artifacts = SumByRow<Dravik_Artifact>(
        Play().MyArtifactDataList,
        [&](auto& owned, auto& row) { return owned.IsOwned() ? row.*bonus.artifact / unit : 0; });
    return equipment + runes + pet + skills + artifacts;
}

}  // namespace

double CalculatorSystem::TotalHeroTapDmg() const {
    const double sum = HeroLvDmg() + HeroEquipDmg() + HeroRuneDmg() + HeroPetDmg() + HeroPassiveSkillDmg();
    // An artifact value of 2 turns 100 into 300.
    return sum + sum * HeroArtifactDmg();
}

double CalculatorSystem::HeroLvDmg() const {
    // Half the level goes into Growth: level 20 gives Growth(10) * 10, the figure that
    // HeroLvUpgradePrice truncates at level 10.
    return Growth(HeroRecord().Lv * 0.5) * 10.0;
}

double CalculatorSystem::HeroEquipDmg() const {
    const HeroStatusData& hero = HeroRecord();
    double sum = 0;
    for (const int position :
         {hero.MyWeaponListIndex, hero.MyHelmetListIndex, hero.MyArmorListIndex, hero.MyGloveListIndex}) {
        if (position == -1) continue;
        const EquipData& piece = Play().EquipList.at(position);
        // With a base of 100, a level 3 piece at a rate of 50000 adds 15.
        sum += HeroLvDmg() * piece.Lv * Dravik_Weapon::At(piece.Num).HeroTapDmgRate / kMillion;
    }
    return sum;
}

double CalculatorSystem::HeroRuneDmg() const {
    const int position = HeroRecord().MyruneListIndex;
    if (position == -1) return 0;
    const RuneData& rune = Play().MyRuneList.at(position);
    const double perLevel = Dravik_Rune::At(rune.idNum).HeroTapDmgRate;
    return HeroLvDmg() * (perLevel * rune.Lv / kMillion);
}

double CalculatorSystem::HeroPetDmg() const {
    const int pet = HeroRecord().MyPet;
    if (pet == -1) return 0;
    // The pet's number is both its table row and its place in petDataList.
    return Dravik_Pet::At(pet).HeroTouchDmgRate / kMillion * (HeroLvDmg() * Play().petDataList.at(pet).PetLv);
}

double CalculatorSystem::HeroPassiveSkillDmg() const {
    const auto bonus = [base = HeroLvDmg()](const SkillData& skill, const Dravik_Skill& row) {
        const double level = skill.SkillLv;
        return IsMountedPassive(skill) ? base * (row.HeroDmgRate * level / kMillion) : 0;
    };
    // Truncated after adding, so 1.5 and 1.5 make 3, not 2.
    return std::trunc(SumByRow<Dravik_Skill>(Play().HeroSkillList, bonus));
}

double CalculatorSystem::HeroArtifactDmg() const {
    // Cut to a whole multiple: 1.8 counts as 1, and less than 1 adds nothing.
    return std::trunc(ArtifactRate(&Dravik_Artifact::HeroTapDmgRate));
}

double CalculatorSystem::HeroActiveSkillDmg(int skillNum) const {
    const double level = Play().HeroSkillList.at(skillNum).SkillLv;
    // The added 1 keeps the plain hit: a rate of 500000 at level 2 doubles the damage.
    return TotalHeroTapDmg() * (Dravik_Skill::At(skillNum).HeroDmgRate / kMillion * level + 1.0);
}

double CalculatorSystem::SingleHeroRuneDmgTxt(int RuneListIndex) const {
    const RuneData& rune = Play().MyRuneList.at(RuneListIndex);
    return Dravik_Rune::At(rune.idNum).HeroTapDmgRate / kMillion * rune.Lv;
}

double CalculatorSystem::HeroTapDmgCriticlaRate() const {
    // Float literals widened to double: 0.01f is slightly below 0.01 and 0.3f slightly above 0.3,
    // so dropping the suffix would shift the results.
    constexpr double kLeast = 0.01f;
    constexpr double kMost = 0.3f;
    return std::min(Sum(kCriticalChance) + kLeast, kMost);
}

double CalculatorSystem::HeroTapCriticalDmgValue() const {
    // The bonus is capped at 5, so a critical hit deals at most 6 times the normal damage.
    const double bonus = std::min(Sum(kCriticalDamage), 5.0);
    const double damage = (bonus + 1.0) * TotalHeroTapDmg();
    Log("TotalRate{}", bonus);
    Log("HeroTapCriticalDmgValue{}", damage);
    Log("================================HeroNormalAtk===========================================\n{}",
        Play().TotalHeroAtk);
    return damage;
}

double CalculatorSystem::HeroTapGetCoinCriticalRate() const {
    return Sum(kBigCoinChance) + 1.0;
}

double CalculatorSystem::HeroTapGetCoinCriticalValue() const {
    // Tap damage is added, not multiplied: a sum of 4 and 100.5 damage give 105.
    return std::trunc(Sum(kBigCoinValue) + 1.0 + TotalHeroTapDmg());
}

double CalculatorSystem::RankArtifactDmg(int ArtifactLv) const {
    return static_cast<double>(Dravik_Artifact::At(ArtifactLv).HeroTapDmgRate) * ArtifactLv / kMillion;
}

}  // namespace Quorvel::qox
