#pragma once

#include "battle/BattleRecords.h"
#include "frame/Fwd.h"

namespace Quorvel::qox {

// Carries the siege weapon's record and its picture.
class SiegeWeaponStatusComponent final : public Component {
public:
    void SetComponent();

    SiegeWeaponData siegeWeaponData;
    Vec2 StartPos{0};
    Vec2 Scale{0};
    SpriteRenderer* SiegeWeaponSpriteRenderer = nullptr;
};

class SiegeWeaponEntity final : public Component {
public:
    void SetEntity();

    SiegeWeaponStatusComponent* siegeWeaponStatusComponent = nullptr;
};

}  // namespace Quorvel::qox
