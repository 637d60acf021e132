#pragma once

#include "frame/Fwd.h"
#include "items/ItemRecords.h"

// The rows of the hero panel's lists and of the dismantle list.

class OnOffComponent;

namespace Quorvel::qox {

inline constexpr int kEquipSlotCount = 4;

// One skill, from "Prefabs/SkillEntity".
class SkillEntity final : public Component {
public:
    enum class SkillType { P, A };  // passive, active

    void SetSkillFrame();

    int SkillNum = 0;
    Image* SkillIcon = nullptr;
    Image* PassiveSkillImg = nullptr;
    Image* ActiveSkillImg = nullptr;
    Button* UpgradeB = nullptr;
    Text* UpgradeBTxt = nullptr;
    Button* MountB = nullptr;
    Text* MountTxt = nullptr;
    Text* CoolTimeTxt = nullptr;
    Text* SkillNameTxt = nullptr;
    Text* DescTxt = nullptr;
    SkillType skillType{};
};

// A row for passive skills alone. No list uses it yet.
class PassiveSkillEntity final : public Component {
public:
    Image* SkillIcon = nullptr;
    Button* UpgradeB = nullptr;
    Text* UpgradeBTxt = nullptr;
    Text* MountTxt = nullptr;
    Text* CoolTimeTxt = nullptr;
    Text* SkillNameTxt = nullptr;
    Text* DescTxt = nullptr;
};

// What the rows of the things that the hero can wear have in common.
class WearableRow : public Component {
public:
    // Takes the list position of the row's item.
    using Handler = void (HeroP::*)(int);

    // Moves the row into the list, with the buttons of a worn or a spare item.
    void MoveTo(Node& list, bool worn);
    // Replaces whatever the buttons did before.
    void BindButtons(HeroP& panel, int num, Handler equip, Handler unequip, Handler upgrade);

    Node* NewIcon = nullptr;
    double TapDmg = 0;  // the item's multiplier, and the key that its list is sorted by
    Image* Frame = nullptr;
    Button* EquipB = nullptr;
    Button* UnEquipB = nullptr;
    Button* UpgradeB = nullptr;
};

// One piece of the hero's equipment, from "Prefabs/MyEquipment".
class EquipmentEntity final : public WearableRow {
public:
    using ItemType = EquipData::ItemType;

    void SetEntity();

    Text* LvTxt = nullptr;
    Text* EquipmentNameText = nullptr;
    Text* DescTxt = nullptr;
    Text* DmgTxt = nullptr;
    Image* EquipImg = nullptr;
    Text* UpgradeTxt = nullptr;  // the points of the next level
    ItemType itemType{};
    OnOffComponent* onOffComponent = nullptr;

    // Spare: nothing uses this yet.
    Text* CoinTxt{};
};

// One of the hero's runes, from "Prefabs/MyRune".
class MyRuneUi final : public WearableRow {
public:
    Text* RuneNameTxt = nullptr;
    Image* RuneImg = nullptr;
    Text* RuneDescTxt = nullptr;
    Text* RuneLvTxt = nullptr;
    Text* RuneDmgTxt = nullptr;
    Text* UpgradeRuneCostTxt = nullptr;  // the points of the next level

    // Spare: nothing uses this yet.
    Text* RuneCoinTxt{};
};

// Leaves a row undrawn while it is far out of view.
void CullRow(Node& row);

}  // namespace Quorvel::qox

// One item of the dismantle list, from "Prefabs/MyTrashUi".
class MyTrashUi final : public Component {
public:
    Text* ItemNameTxt = nullptr;
    Text* ItemLvTxt = nullptr;
    Text* SpecificSpecValueTxt = nullptr;
    Image* Frame = nullptr;
    Image* itemImg = nullptr;
    Button* AddCardBtn = nullptr;
    Node* InCartMark = nullptr;
};
