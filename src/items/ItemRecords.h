/*
 * Plain records for equipment, runes, pets, artifacts, quests, achievements and buff cards,
 * compared field by field. Enumerators without explicit numbers count from 0, so the order in
 * which a flag lists Y and N decides both its saved number and its default. Reordering them would
 * change the meaning of existing saves.
 */
#pragma once

#include <string>

// What the player owns and has achieved. The flags are saved as numbers and do not share one order.

namespace Quorvel::qox {

struct EquipData {
    enum class ItemType { Weapon, Helmet, Armor, Gloves };
    enum class Grade { N, R, SR, SSR, UR, LR };
    // Y is 0 here, so a record made without setting the flags reads as bought and worn.
    // MakeEquipment therefore sets N for isEquip itself.
    enum class IsBuy { Y, N };
    enum class IsEquip { Y, N };

    int Num = 0;  // row of Dravik_Weapon
    std::string WeaponName;
    int Lv = 0;
    ItemType itemType{};
    Grade grade{};
    IsBuy isBuy{};
    IsEquip isEquip{};

    bool IsWorn() const { return isEquip == IsEquip::Y; }
    bool operator==(const EquipData&) const = default;
};

struct RuneData {
    enum class ClassType { One, Two, Three, Four, Five, Six };
    enum class IsBuy { Y, N };
    enum class IsEquip { Y, N };

    int idNum = 0;  // row of Dravik_Rune
    int Lv = 0;
    ClassType classType{};
    IsBuy isBuy{};
    IsEquip isEquip{};

    bool IsWorn() const { return isEquip == IsEquip::Y; }
    bool operator==(const RuneData&) const = default;
};

struct PetData {
    // N is 0 here, the reverse of EquipData, so a fresh record is neither owned nor worn;
    // SetPetList relies on this and sets neither flag.
    enum class IsBuy { N, Y };
    enum class IsEquip { N, Y };

    int PetLv = 0;
    std::string PetName;
    int Piece = 0;
    IsBuy isBuy{};
    IsEquip isEquip{};

    bool IsOwned() const { return isBuy == IsBuy::Y; }
    bool IsWorn() const { return isEquip == IsEquip::Y; }
    bool operator==(const PetData&) const = default;
};

struct ArtifactData {
    enum class IsGet { N, Y };

    int idNum = 0;
    int Lv = 0;
    std::string keyName;
    int Piece = 0;
    IsGet isGet{};

    bool IsOwned() const { return isGet == IsGet::Y; }
    bool operator==(const ArtifactData&) const = default;
};

struct QuestData {
    enum class IsFinish { N, Y };

    // Keeps growing past the quest's goal; isFinish is a separate flag that counting does not
    // change.
    double ProgressValue = 0;
    IsFinish isFinish{};

    bool operator==(const QuestData&) const = default;
};

struct AchivementData {
    int AchivementNum = 0;
    std::string AchivementName;
    double CurrentSuccessValue = 0;  // the goal of the current tier
    double CurrentAchiveProgress = 0;

    bool operator==(const AchivementData&) const = default;
};

}  // namespace Quorvel::qox

struct BuffCardData {
    // Y is 0 in both flags, so a card that is not worn needs an explicit N.
    enum class IsBuy { Y, N };
    enum class IsEquip { Y, N };

    int BuffCardNum = 0;
    std::string BuffCardName;
    int Lv = 0;
    IsBuy isBuy{};
    IsEquip isEquip{};

    bool operator==(const BuffCardData&) const = default;
};
