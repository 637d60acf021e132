#pragma once

#include "battle/BattleRecords.h"
#include "engine/motion/Figure.h"
#include "frame/Fwd.h"

// The components of a mercenary's field object.

namespace Quorvel::qox {
class MercenaryEntity;
}

// Who the mercenary is and where it is headed.
class MercenaryStatusComponent final : public Component {
public:
    void SetComponent(int num);
    bool IsDistant() const { return Dravik_Mercenary::At(MercenaryNum).Range == 1; }

    // A private copy, of which only Lv follows the saved list.
    MercenaryData mercenaryData;
    std::string job;
    int SkinNum = 0;
    int MercenaryNum = 0;
    Vec2 MyLocalPos{0};
};

// Makes the model.
class MercenaryObjComponent final : public Component {
public:
    void InstantiateMercenary(int num);
};

// Walks the mercenary to its place, facing the monster, and plays the sound of its attacks.
class MercenaryMoveComponent final : public Component {
public:
    void SetComponent();
    Routine MercenaryMove();
    void HandleEvent(const std::string& e);
    // Call before moving the object by hand, or the walk pulls it back.
    void StopWalking() { walk_.Kill(); }

    MercenaryEntity* mercenaryEntity = nullptr;

private:
    bool HasArrived() const;
    void TurnToMonster();
    void Walk();
    void Wander();

    Tween walk_;
};

namespace Quorvel::qox {

// The name tag above a mercenary.
class MercenaryNameComponent final : public Component {
public:
    void SetComponent();
    void SetMercenaryInfo(int num);

    Vec2 Pos{0};
    Text* textMesh = nullptr;
};

class MercenaryEntity final : public Component {
public:
    void SetEntity();
    void SetComponent();
    // Within the holder; see Formation.
    Vec2 DrawnPosition() const { return node().LocalPosition() + node().flourish.offset; }

    MercenaryStatusComponent* mercenaryStatusComponent = nullptr;
    MercenaryObjComponent* mercenaryObjComponent = nullptr;
    MercenaryMoveComponent* mercenaryMoveComponent = nullptr;
    Figure* skeletonAnimation = nullptr;
    MercenaryNameComponent* mercenaryNameComponent = nullptr;
};

}  // namespace Quorvel::qox

MercenaryEntity& FieldMercenary(int num);
