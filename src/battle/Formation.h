#pragma once

#include "battle/MercenaryEntity.h"

// Keeps a crowd of mercenaries readable; it lies on their holder. The ring that they walk to is narrower
// than a boss, so each is drawn at a free stand on its side of the monster. They shrink as the crowd grows,
// and their name tags take turns. All of this changes only what is drawn.
class Formation final : public Component {
public:
    // Call when the mercenary has been given a new place to walk to.
    void Place(MercenaryEntity& mercenary);

    void Start() override;

private:
    struct Member {
        MercenaryEntity* mercenary;
        Vec2 stand;

        bool IsOnField() const { return mercenary->node().IsActive(); }
    };

    Vec2 ChooseStand(const MercenaryStatusComponent& status) const;
    std::size_t CountOnField() const;
    void FitToCrowd();
    Routine TakeTurnsWithTags();
    void ChooseTags();

    // Back to front.
    std::vector<Member> members_;
    // The members whose tags have first pick at the next turn come first.
    std::vector<MercenaryEntity*> tagQueue_;
};
