#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

struct EquipData;
struct RuneData;

// Every battle and economy number. The formulas read the current state and save nothing; balance depends on
// their exact order of operations and on their single-precision constants, so do not tidy the arithmetic.
// Results marked "whole" are truncated toward zero; a double holds them exactly at any size.
class CalculatorSystem final : public Component {
public:
    enum class who { Player, Mercenary };

    static constexpr double sec = 1000.0;
    static constexpr double rate = 1000000.0;

    // Gold and monsters. Only GoldUp redraws the currency texts, and neither checks the balance.
    void GoldUp(double upgold, who Who);
    void GoldDown(double downgold);
    double HeroGetCoin() const;
    double MonsterHpCal() const;
    double BossMonsterHpCal() const;

    // The hero's damage, which only active skills deal.
    double TotalHeroTapDmg() const;
    double HeroLvDmg() const;
    double HeroEquipDmg() const;
    double HeroRuneDmg() const;
    double HeroPetDmg() const;
    double HeroPassiveSkillDmg() const;  // whole
    double HeroArtifactDmg() const;      // whole
    double HeroActiveSkillDmg(int skillNum) const;
    double SingleHeroRuneDmgTxt(int RuneListIndex) const;
    double HeroTapDmgCriticlaRate() const;
    double HeroTapCriticalDmgValue() const;
    double HeroTapGetCoinCriticalRate() const;
    double HeroTapGetCoinCriticalValue() const;  // whole
    double RankArtifactDmg(int ArtifactLv) const;
    double UiHeroPetDmg(int /*MyPetNum*/) const { return 0; }

    // One hit of a mercenary, and the sums over all of them.
    double TotalMercenaryAtk(int mercenaryNum) const;
    double MercenaryDpsDmg(int mercenaryNum) const;
    double MercenaryEquipDmg(int mercenaryIndex) const;
    double MercenaryRuneDmg(int mercenaryIndex) const;
    double MercenaryArtifactDmgPerSec() const;
    double MercenaryGetCoin(int mercenaryNum) const;
    double GetAllMercenaryAtk();
    double TotalMercenaryGetCoin() const;
    double MercenarySiegeWeaponDpsDmg() const;
    int MaxMercenaryEquipSlot() const;
    double MercenaryPassiveSkillDpsDmg(int mercenaryNum) const;  // whole
    double MercenaryLvgetCoinPerSec(int /*mercenaryNum*/) const { return 0; }
    void MercenaryPetDmg() const {}
    double MercenaryActiveSkillDmg() const { return 0; }

    // They keep the damage readouts up to date. Start them on an object of the play scene.
    Routine AutoDps();
    Routine HeroDps();

    // The price of the next level.
    double HeroLvUpgradePrice() const;  // whole
    double MercenaryLvUpgradeCost(int MercenaryIndexNum) const;
    double MercenaryLvUpPointCost(int MercenaryIndexNum) const;
    double SiegeWeaponLvUpgradeCost() const;
    double ArtifactLvUpgradeCost(int artifactNum) const;
    double PetLvUpgradeCost(int petNum) const;
    double EquipUpgradeCost(const std::string& itemKey) const;
    double RuneUpgradeCost(const std::string& itemKey) const;
    // The same for a piece of the hero's own lists.
    double EquipUpgradeCost(const EquipData& item) const;
    double RuneUpgradeCost(const RuneData& rune) const;
    double HeroSkillUpgradeCost() const;  // whole
    bool HeroRebirthUpgradeCost(int heroLv) const { return heroLv > 500; }
    double MercenarySkillLvUpgradeCost(int /*mercenaryNum*/, int /*skillNum*/) const { return 0; }

    // What a rebirth pays now, and what a purchase is worth.
    double HeroRebirthGetCoin() const;
    double HeroRebirthArtifactGetCoin() const;
    double HeroRebirthGetEquipPoint() const;
    double HeroRebirthGetRunePoint() const;
    double HeroRebirthGetMercenaryPoint() const;
    double heroRebirthGetPetPoint() const;
    double GiveVipExp(int price) const;

    // Tap damage gathered since the readout was last drawn.
    double HeroDpsAtk = 0;
    double AutoDpsAtk = 0;
    int CriT = 0;
    bool isCri = false;
    // The last GetAllMercenaryAtk; a tap's gold follows it.
    double CacheAllMercenaryDps = 0;
};

}  // namespace Quorvel::qox
