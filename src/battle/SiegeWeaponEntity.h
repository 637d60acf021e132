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

    // Spare: nothing uses these yet.
    std::string SiegeWeaponName;
    std::array<Vec2, 6> FloorPos{{{-524, -660}, {-524, 0}, {-524, 660}, {786, -660}, {786, 0}, {786, 660}}};
};

class SiegeWeaponEntity final : public Component {
public:
    void SetEntity();

    SiegeWeaponStatusComponent* siegeWeaponStatusComponent = nullptr;
};

}  // namespace Quorvel::qox
