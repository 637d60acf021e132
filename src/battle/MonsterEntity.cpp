/*
 * Sets up the monster holder and gives shortcuts to the current monster's state and figure, which
 * need SetEntity and a chosen CurrentMonster first.
 */
#include "battle/MonsterEntity.h"

#include <numbers>

#include "frame/Game.h"

void MonsterStatusComponent::SetComponent() {
    MonsterPos = {0, -1.24f};
    MonsterScale = {0.5f, 0.5f};
}

void MonsterEntity::SetEntity() {
    monsterStatusComponent = &node().Add<MonsterStatusComponent>();
}

void Rotate::Start() {
    fullWidth_ = node().LocalScale().x;
}

void Rotate::Update() {
    constexpr float kDegreesPerSecond = 100;
    angle = std::fmod(angle + DeltaTime() * kDegreesPerSecond, 360.0f);
    // The cosine squeezes the width: half at 60 degrees, nothing at 90, mirrored at 180.
    const float width = fullWidth_ * std::cos(angle * std::numbers::pi_v<float> / 180);
    node().SetLocalScale({width, node().LocalScale().y});
}

MonsterStatusComponent& MonsterStatus() {
    return *Play().monsterEntity->monsterStatusComponent;
}

Figure& MonsterFigure() {
    return *Play().CurrentMonster->Get<Figure>();
}
