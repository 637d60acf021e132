#pragma once

#include "battle/BattleRecords.h"
#include "frame/Fwd.h"

// Carries the hero's record. The hero is never seen on the field.
class HeroStatusComponent final : public Component {
public:
    void SetComponent();
    // Copies the numbers of the hero's level from Dravik_HeroStatus into the record.
    void InitData();

    HeroStatusData heroStatusData;
    SpriteRenderer* spriteRenderer = nullptr;
    Vec2 StartPos{0};
};

class HeroEntity final : public Component {
public:
    void SetEntity();

    HeroStatusComponent* heroStatusComponent = nullptr;
};
