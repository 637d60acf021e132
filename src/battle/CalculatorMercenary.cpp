/*
 * Works out the damage and gold of one mercenary and of the whole team. TotalMercenaryAtk builds
 * on MercenaryDpsDmg with equipment, rune and artifacts, and MercenaryGetCoin derives gold from
 * that total. GetAllMercenaryAtk and TotalMercenaryGetCoin evaluate no formula but add up
 * MercenaryAtkCalList, so its entries have to be brought up to date before these are called.
 */
#include "battle/Formula.h"
#include "battle/MonsterEntity.h"
#include "frame/Game.h"

using namespace formula;

namespace Quorvel::qox {
namespace {

using Condition = bool (MercenaryData::*)() const;

// Adds up term(number) over the mercenaries that meet the condition.
template <class Term>
double SumOver(Condition condition, Term term) {
    const std::vector<MercenaryData>& mercenaries = Play().MercenaryDataList;
    double sum = 0;
    for (int i = 0; i < std::ssize(mercenaries); ++i) {
        // Hands over the number, not the record, because the terms use it to index other lists in
        // step with this one.
        if ((mercenaries[i].*condition)()) sum += term(i);
    }
    return sum;
}

}  // namespace

double CalculatorSystem::TotalMercenaryAtk(int mercenaryNum) const {
    const double artifacts = MercenaryArtifactDmgPerSec();
    const double base = MercenaryDpsDmg(mercenaryNum);
    const double equipment = MercenaryEquipDmg(mercenaryNum);
    const double rune = MercenaryRuneDmg(mercenaryNum);
    const double sum = base + equipment + rune;
    // The artifacts are a fraction that is not truncated: 0.5 turns 200 into 300.
    const double total = sum + artifacts * sum;
    Log("20201006={}({}* ({}+ {}+ {})) ", mercenaryNum, artifacts, base, equipment, rune);
    Log("20201006 TotalValue= {}", total);
    return total;
}

double CalculatorSystem::MercenaryDpsDmg(int mercenaryNum) const {
    const int level = Play().MercenaryDataList.at(mercenaryNum).Lv;
    // Half the level goes into Growth, while MercenaryLvUpgradeCost uses the whole level.
    return Dravik_Mercenary::At(mercenaryNum).UpCoefficientRate / kMillion *
           (Growth(level * 0.5) * Tuning("Mercenary_DPS_Upgrade_Coeff"));
}

double CalculatorSystem::MercenaryEquipDmg(int mercenaryIndex) const {
    const MercenaryData& wearer = Play().MercenaryDataList.at(mercenaryIndex);
    const double base = MercenaryDpsDmg(mercenaryIndex);
    double sum = 0;
    for (const std::string* key :
         {&wearer.ArmorKey, &wearer.WeaponKey, &wearer.GloveKey, &wearer.HelmetKey}) {
        // Empty slots have to be skipped before EquipDic is asked for the key.
        if (key->empty()) continue;
        const EquipData& piece = Play().EquipDic.at(*key);
        // 200 base damage, level 2 and a rate of 250000 add 200 * 2 * 0.25 = 100.
        const double part = base * piece.Lv * (Dravik_Weapon::At(piece.Num).HeroTapDmgRate / kMillion);
        Log("MercenaryEquipDmg= {}", part);
        sum += part;
    }
    return sum;
}

double CalculatorSystem::MercenaryRuneDmg(int mercenaryIndex) const {
    const std::string& key = Play().MercenaryDataList.at(mercenaryIndex).RuneKey;
    if (key.empty()) return 0;
    const RuneData& rune = Play().RuneDic.at(key);
    return Dravik_Rune::At(rune.idNum).HeroTapDmgRate / kMillion * rune.Lv;
}

double CalculatorSystem::MercenaryArtifactDmgPerSec() const {
    return ArtifactRate(&Dravik_Artifact::MDpsRate);
}

double CalculatorSystem::MercenaryGetCoin(int mercenaryNum) const {
    // A skill can leave the monster standing at or below 0, which must not make hits cost gold.
    const MonsterStatusComponent& monster = MonsterStatus();
    const double cap = monster.MonsterHp > 0 ? monster.MonsterHp : monster.maxMonserHp;
    // A hit of 500 on a monster with 300 left pays 600, so overkill earns nothing.
    return 2 * std::min(TotalMercenaryAtk(mercenaryNum), cap);
}

double CalculatorSystem::GetAllMercenaryAtk() {
    // Not const: the sum is also kept in AutoDpsAtk. All hired mercenaries count, placed or not.
    return AutoDpsAtk = SumOver(&MercenaryData::IsHired,
                                [](int i) { return Play().MercenaryAtkCalList.at(i).MercenaryTotalAtk; });
}

double CalculatorSystem::TotalMercenaryGetCoin() const {
    const double sum = SumOver(&MercenaryData::IsPlaced,
                               [](int i) { return Play().MercenaryAtkCalList.at(i).MercenaryTotalGetCoin; });
    Log("TotalMercenaryGetCoin= {}", sum);
    return sum;
}

double CalculatorSystem::MercenarySiegeWeaponDpsDmg() const {
    const double placed = SumOver(&MercenaryData::IsPlaced, [this](int i) { return MercenaryDpsDmg(i); });
    // Uses base damage without equipment, rune or artifacts; at siege level 0 the result is 0.
    return placed * SiegeRecord().Lv * Tuning("Mercenary_Slot_AllDPS_Coeff");
}

int CalculatorSystem::MaxMercenaryEquipSlot() const {
    constexpr int kLevelsPerSlot = 10;
    constexpr int kMostSlots = 100;
    // Level 57 gives 5 slots, below 10 none, and 1000 or more gives 100.
    const int slots = std::clamp(SiegeRecord().Lv / kLevelsPerSlot, 0, kMostSlots);
    if (slots > 0 && slots < kMostSlots) Log("ableEquipMercenaryCount{}", slots);
    return slots;
}

double CalculatorSystem::MercenaryPassiveSkillDpsDmg(int mercenaryNum) const {
    return std::trunc(MercenaryDpsDmg(mercenaryNum));
}

}  // namespace Quorvel::qox
