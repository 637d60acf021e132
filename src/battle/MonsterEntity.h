#pragma once

#include "engine/motion/Figure.h"
#include "frame/Fwd.h"

// The state of the monster being fought.
class MonsterStatusComponent final : public Component {
public:
    void SetComponent();

    double MonsterHp = 0;
    double maxMonserHp = 0;
    // Where the holder rests, and its scale.
    Vec2 MonsterPos{0};
    Vec2 MonsterScale{0};

    // Spare: nothing uses these yet.
    std::string MonsterName;
    int MonsterNum = 0;
};

// The holder of all monster models.
class MonsterEntity final : public Component {
public:
    void SetEntity();

    MonsterStatusComponent* monsterStatusComponent = nullptr;
};

// Spins its object about the vertical axis, like a coin.
class Rotate final : public Component {
public:
    void Start() override;
    void Update() override;

    float angle = 0;  // degrees

private:
    float fullWidth_ = 1;
};

// The monster being fought, and the figure of its model.
MonsterStatusComponent& MonsterStatus();
Figure& MonsterFigure();
