#pragma once

#include <string>

// The saved state of the battle. Yes is 0 in all of these flags, so a new record reads "yes".

namespace Quorvel::qox {

struct MercenaryData {
    enum class IsBuy { Y, N };
    enum class IsEquip { Y, N };

    int MercenaryNum = 0;
    int Lv = 0;
    int Piece = 0;
    IsBuy isBuy{};
    IsEquip isEquip{};
    // Keys of EquipDic and RuneDic; empty for an empty slot.
    std::string ArmorKey;
    std::string HelmetKey;
    std::string GloveKey;
    std::string WeaponKey;
    std::string RuneKey;

    bool IsHired() const { return isBuy == IsBuy::Y; }
    bool IsPlaced() const { return isEquip == IsEquip::Y; }
    bool operator==(const MercenaryData&) const = default;
};

struct SiegeWeaponData {
    int Lv = 0;
    int TotalLoadMercenaryCount = 0;

    bool operator==(const SiegeWeaponData&) const = default;
};

}  // namespace Quorvel::qox

// Each slot names what is worn twice, by table row and by position in the hero's list; both are -1 when
// it is empty.
struct HeroStatusData {
    int Lv = 1;
    int MyPet = -1;
    int MyWeapon = -1;
    int MyWeaponListIndex = -1;
    int MyHelmet = -1;
    int MyHelmetListIndex = -1;
    int MyGloves = -1;
    int MyGloveListIndex = -1;
    int MyArmor = -1;
    int MyArmorListIndex = -1;
    int MyRune = -1;
    int MyruneListIndex = -1;
    double TouchDamage = 0;
    double DpsDamage = 0;
    double CriPer = 0;
    double CriDamage = 0;
    double TouchGetCoin = 0;
    double CurrentExp = 0;
    double NeedExp = 0;
    double GetCoin = 0;

    bool operator==(const HeroStatusData&) const = default;
};

struct SkillData {
    enum class SkillType { P, A };  // passive, active
    enum class IsActive { Y, N };

    std::string Skillname;
    int idNum = 0;
    float SkillLv = 0;
    SkillType skillType{};
    IsActive isActive{};

    bool IsMounted() const { return isActive == IsActive::Y; }
    bool operator==(const SkillData&) const = default;
};

// The damage and gold of one hit, cached so that a hit evaluates no formula. Not saved.
struct MercenaryCalculateData {
    double MercenaryTotalAtk = 0;
    double MercenaryTotalGetCoin = 0;
};

struct MercenarySkillData {
    int SkillNum = 0;
    int SkillLv = 0;
    std::string SkillName;
};
