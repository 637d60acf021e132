#pragma once

#include <array>

#include "battle/BattleRecords.h"

// The two fields of the hero's record that name what is worn in one slot.
struct HeroSlot {
    int HeroStatusData::*tableRow;
    int HeroStatusData::*listPosition;

    void Wear(HeroStatusData& hero, int row, int position) const {
        hero.*tableRow = row;
        hero.*listPosition = position;
    }
    void Clear(HeroStatusData& hero) const { Wear(hero, -1, -1); }
};

// By EquipData::ItemType.
inline constexpr std::array<HeroSlot, 4> kHeroEquipSlots{{
    {&HeroStatusData::MyWeapon, &HeroStatusData::MyWeaponListIndex},
    {&HeroStatusData::MyHelmet, &HeroStatusData::MyHelmetListIndex},
    {&HeroStatusData::MyArmor, &HeroStatusData::MyArmorListIndex},
    {&HeroStatusData::MyGloves, &HeroStatusData::MyGloveListIndex},
}};

inline constexpr HeroSlot kHeroRuneSlot{&HeroStatusData::MyRune, &HeroStatusData::MyruneListIndex};
