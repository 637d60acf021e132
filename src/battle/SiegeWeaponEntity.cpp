/*
 * Builds the siege weapon's component and its picture. SetComponent adds a renderer on each call,
 * so it should run just once per object.
 */
#include "battle/SiegeWeaponEntity.h"

namespace Quorvel::qox {

void SiegeWeaponStatusComponent::SetComponent() {
    siegeWeaponData = {};
    SiegeWeaponSpriteRenderer = &node().Add<SpriteRenderer>();
    SiegeWeaponSpriteRenderer->sprite = LoadSprite("Sprites/04.SiegeWeapon/01");
    node().sortingOrder = -51;
    StartPos = {0, 0};
    Scale = {1, 1};
}

void SiegeWeaponEntity::SetEntity() {
    siegeWeaponStatusComponent = &node().Add<SiegeWeaponStatusComponent>();
}

}  // namespace Quorvel::qox
