/*
 * Builds the hero's components and fills the hero's record from the table row of its level.
 */
#include "battle/HeroEntity.h"

void HeroStatusComponent::SetComponent() {
    spriteRenderer = &node().Add<SpriteRenderer>();
    spriteRenderer->sprite = LoadSprite("Sprites/01.Mercenary/01");
    heroStatusData = {};
    StartPos = {0, -950};
}

void HeroStatusComponent::InitData() {
    const auto* row =
        Dravik_HeroStatus::FindEntity([&](const auto& row) { return row.Lv == heroStatusData.Lv; });
    // The row is found by its Lv, not by its index; a level without a row leaves the record as it
    // was.
    if (!row) return;
    heroStatusData.GetCoin = row->GetCoin;
    heroStatusData.TouchGetCoin = row->GetCoin;
    heroStatusData.TouchDamage = row->TouchDamage;
    heroStatusData.DpsDamage = row->DamagerPerSec;
}

void HeroEntity::SetEntity() {
    heroStatusComponent = &node().Add<HeroStatusComponent>();
}
