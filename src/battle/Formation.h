#pragma once

#include "battle/MercenaryEntity.h"

// Keeps a crowd of mercenaries readable; it lies on their holder. The ring that they walk to is narrower
// than a boss, so each is drawn at a free stand on its side of the monster. They shrink as the crowd grows,
// and each name tag stays above its own figure, clear of the others. All of this changes only what is drawn.
class Formation final : public Component {
public:
    // Call when the mercenary has been given a new place to walk to.
    void Place(MercenaryEntity& mercenary);

    void LateUpdate() override;

private:
    struct Member {
        MercenaryEntity* mercenary;
        Vec2 stand;

        bool IsOnField() const { return mercenary->node().IsActive(); }
    };

    // What the tags were last laid out for.
    struct LaidOut {
        const MercenaryEntity* mercenary;
        Vec2 feet;
        float scale;
        int order;

        bool operator==(const LaidOut&) const = default;
    };

    Vec2 ChooseStand(const MercenaryStatusComponent& status) const;
    std::size_t CountOnField() const;
    void FitToCrowd();
    void LayOutTags();

    // Back to front, as they are drawn within one sorting order.
    std::vector<Member> members_;
    std::vector<LaidOut> laidOut_;
};
