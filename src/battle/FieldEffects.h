#pragma once

#include "engine/motion/Animator.h"
#include "engine/motion/Body.h"
#include "frame/Fwd.h"

// The components of the pooled pieces on the field. ObjectPoolSystem hands the pieces out.

// One coin of a tap's shower.
class EnemyComponent final : public Component {
public:
    Body* rig = nullptr;
    SpriteRenderer* spriteRenderer = nullptr;
};

// Flies a projectile.
class EffectComponent final : public Component {
public:
    void SetComponent();
    Routine GotoTarget(Node* targetTr);

    SpriteRenderer* spriteRenderer = nullptr;
    Animator* animator = nullptr;
};

namespace Quorvel::qox {

// One floating damage number.
class TextThrowEffect final : public Component {
public:
    Text* textMesh = nullptr;
    Body* rig = nullptr;
};

// A tap, critical or projectile effect, which parks itself a second after it is shown.
class EffectEntity final : public Component {
public:
    void SetEntity();
    // For the effect's animation to call when it is over.
    void EventAnimation();

    void OnEnable() override;

    EffectComponent* effectComponent = nullptr;

private:
    Routine ParkSoon();

    Routine parking_;
};

// Shows the touch effect wherever its object, which carries a Button, is pressed.
class UiTouchEffect final : public Component {
public:
    void Start() override;
};

}  // namespace Quorvel::qox
