#pragma once

#include <array>

#include "frame/Game.h"
#include "screens/hero/MercenaryItemInfoP.h"

// Equipment and runes seen as one thing, so that the gear popup has each of its rules once.
namespace gear {

using Kind = MercenaryEquipIcon::ItemKind;

// What sets the two kinds apart.
struct KindInfo {
    const char* word;
    SaveKey saveKey;
    double PlayerData::*points;
    PlayUiManager::GoodsKind pointsPicture;
};

const KindInfo& InfoOf(Kind kind);
// The kind of that number, if there is one.
std::optional<Kind> KindOf(int number);

// One of a mercenary's five slots.
struct Slot {
    Kind kind;
    std::string MercenaryData::*key;
    ItemInfoComponent* MercenaryItemInfoP::*widget;
};

// Equipment in the order of EquipData::ItemType, then the rune.
inline constexpr std::array<Slot, 5> kSlots{{
    {Kind::equipment, &MercenaryData::WeaponKey, &MercenaryItemInfoP::WeaponEquipSlot},
    {Kind::equipment, &MercenaryData::HelmetKey, &MercenaryItemInfoP::HelmetEquipSlot},
    {Kind::equipment, &MercenaryData::ArmorKey, &MercenaryItemInfoP::ArmorEquipSlot},
    {Kind::equipment, &MercenaryData::GloveKey, &MercenaryItemInfoP::GloveEquipSlot},
    {Kind::rune, &MercenaryData::RuneKey, &MercenaryItemInfoP::RuneEquipSlot},
}};

// Null for a type that has no slot. Runes of every class share one.
const Slot* SlotFor(Kind kind, int itemType);

// An entry of EquipDic or RuneDic with its table row. Valid until the entry is removed.
struct Item {
    std::string_view key;
    int* Lv;
    bool isWorn;
    int num;
    int type;  // the equipment's slot or the rune's class
    std::string_view name;
    int grade;
    int rate;
    double pointsPerLv;
    Sprite picture;
    Sprite frame;
};

std::optional<Item> Find(Kind kind, const std::string& key);
// Worn ones included.
std::size_t Count(Kind kind);
// What nobody wears, best first: by grade, then damage per level, then level.
std::vector<Item> FreeItems(Kind kind);
double UpgradeCost(Kind kind, const std::string& key);
void Remove(Kind kind, const std::string& key);

// Puts the item of that key into the slot, or nothing for an empty key, and frees what was there. The one
// place that changes who wears what.
void Wear(MercenaryData& mercenary, const Slot& slot, const std::string& key);

}  // namespace gear
