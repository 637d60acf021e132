/*
 * Prices the upgrades of hero, mercenaries, equipment and the rest, and works out what a rebirth
 * pays. The prices are built from saved levels, table columns and tuning values; the rebirth
 * rewards start from the highest stage instead. The methods return the amounts and neither charge
 * nor pay them.
 */
#include "battle/Formula.h"
#include "frame/Game.h"

using namespace formula;

namespace Quorvel::qox {
namespace {

double Highest() {
    return Player().HighestStage;
}

// Rebirth points are paid once for each band of stages that the player has entered.
double RebirthPoints(double perBand) {
    // A band counts in full once begun, and the points per band lose their fraction first: with
    // bands of 100 stages and 7.9 points, stage 250 pays 3 * 7 = 21.
    return std::ceil(Highest() / Tuning("Rebirth_Reward_Point_Stage_Coeff")) * std::trunc(perBand);
}

// At stage 10 with a tuning value of 0.5 and bands of 5 stages, one band is worth 10 * 10 * 0.5 *
// 0.5 = 25, and two bands pay 50.
double SquaredRebirthPoints(std::string_view key) {
    // Halving is exact, so it may come anywhere in the product.
    return RebirthPoints(Highest() * Highest() * Tuning(key) * 0.5);
}

}  // namespace

double CalculatorSystem::HeroLvUpgradePrice() const {
    return std::trunc(Growth(HeroRecord().Lv) * 10.0);
}

double CalculatorSystem::MercenaryLvUpgradeCost(int MercenaryIndexNum) const {
    // The number is both the position in the saved list and the table row, so the two must keep
    // the same order.
    const int level = Play().MercenaryDataList.at(MercenaryIndexNum).Lv;
    return Dravik_Mercenary::At(MercenaryIndexNum).UpCoefficientRate / kMillion *
           (Growth(level) * Tuning("Mercenary_Upgrade_Need_Coin_Coeff"));
}

double CalculatorSystem::MercenaryLvUpPointCost(int MercenaryIndexNum) const {
    const int level = Play().MercenaryDataList.at(MercenaryIndexNum).Lv;
    return Tuning("Mercenary_Upgrade_Need_Point") * level *
           Dravik_Mercenary::At(MercenaryIndexNum).UpCoefficientRate / kMillion;
}

double CalculatorSystem::SiegeWeaponLvUpgradeCost() const {
    return Growth(SiegeRecord().Lv) * Tuning("MercenarySlot_Upgrade_Need_Coin_Coeff");
}

double CalculatorSystem::ArtifactLvUpgradeCost(int artifactNum) const {
    // The table value is cut to whole millions before it counts: 2500000 becomes 2.
    return Tuning("Artifact_Upgrade_Need_Point") * Play().MyArtifactDataList.at(artifactNum).Lv *
           std::trunc(Dravik_Artifact::At(artifactNum).NeedUpgradePoint / kMillion);
}

double CalculatorSystem::PetLvUpgradeCost(int petNum) const {
    return Dravik_Pet::At(petNum).HeroTouchDmgRate / kMillion *
           (Tuning("Pet_Upgrade_Need_Point") * Play().petDataList.at(petNum).PetLv);
}

double CalculatorSystem::EquipUpgradeCost(const std::string& itemKey) const {
    return EquipUpgradeCost(Play().EquipDic.at(itemKey));
}

double CalculatorSystem::RuneUpgradeCost(const std::string& itemKey) const {
    return RuneUpgradeCost(Play().RuneDic.at(itemKey));
}

double CalculatorSystem::EquipUpgradeCost(const EquipData& item) const {
    const float level = static_cast<float>(item.Lv);
    return Dravik_PublicData::Float("Equip_Upgrade_Need_Point") * level;
}

double CalculatorSystem::RuneUpgradeCost(const RuneData& rune) const {
    return Tuning("Rune_Upgrade_Need_Point") * rune.Lv * Dravik_Rune::At(rune.idNum).HeroTapDmgRate /
           kMillion;
}

double CalculatorSystem::HeroSkillUpgradeCost() const {
    double rates = 0;
    // Sums the whole table, whether or not the player has the skill, so the price is the same for
    // each skill.
    for (const Dravik_Skill& row : Dravik_Skill::All()) rates += row.HeroDmgRate;
    return std::trunc(HeroLvUpgradePrice() * rates / kMillion);
}

double CalculatorSystem::HeroRebirthGetCoin() const {
    return std::trunc(Growth(Highest()) * Tuning("Rebirth_Reward_Coin_Coeff"));
}

double CalculatorSystem::HeroRebirthArtifactGetCoin() const {
    return RebirthPoints(Tuning("Rebirth_Reward_Point_Coeff") * 0.5 * Highest());
}

double CalculatorSystem::HeroRebirthGetEquipPoint() const {
    return SquaredRebirthPoints("Rebirth_Reward_EquipPoint_Coeff");
}

double CalculatorSystem::HeroRebirthGetRunePoint() const {
    return SquaredRebirthPoints("Rebirth_Reward_RunePoint_Coeff");
}

double CalculatorSystem::HeroRebirthGetMercenaryPoint() const {
    return SquaredRebirthPoints("Rebirth_Reward_MercenaryPoint_Coeff");
}

double CalculatorSystem::heroRebirthGetPetPoint() const {
    return SquaredRebirthPoints("Rebirth_Reward_PetPoint_Coeff");
}

double CalculatorSystem::GiveVipExp(int price) const {
    constexpr int kWonPerPoint = 30;
    // Integer division drops the rest: 100 gives 3 points, and less than 30 gives none.
    return price / kWonPerPoint;
}

}  // namespace Quorvel::qox
