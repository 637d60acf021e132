#include "battle/Formation.h"

#include <numbers>

namespace {

// Lengths are the holder's units, from the monster's feet. The stands lie in staggered rows, back to front.
struct StandRow {
    float y;
    // No stand is nearer to the middle than this: the monster is there.
    float gap;
    // Within this of the middle stand the close-range mercenaries, who are drawn over all others.
    float closeRange;
};

constexpr StandRow kRows[] = {
    {0.56f, 1.3f, 0}, {0.2f, 1.1f, 0},   {-0.16f, 1.1f, 0}, {-0.56f, 0, 0},
    {-0.9f, 0, 0},    {-1.24f, 0, 1.2f}, {-1.58f, 0, 1.4f},
};
constexpr int kStandsPerRow = 9;
constexpr float kStandSpacing = 0.46f;

// The ring of the distant mercenaries opens into two arcs, whose angles count from the front.
constexpr Vec2 kWingCentre{0, -0.2f};
constexpr Vec2 kWingRadius{1.6f, 0.9f};
constexpr float kWingFirstAngle = 0.7f;
constexpr float kWingLastAngle = 2.0f;

constexpr float kLoneScale = 1.15f;
constexpr float kCrowdedScale = 0.8f;

constexpr Vec2 kTagSize{0.9f, 0.3f};
constexpr std::size_t kMostTags = 4;
constexpr Seconds kTagTurn{3};

std::vector<Vec2> StandsFor(bool isDistant) {
    std::vector<Vec2> stands;
    bool isStaggered = false;
    for (const StandRow& row : kRows) {
        const int count = kStandsPerRow - isStaggered;
        isStaggered = !isStaggered;
        for (int i = 0; i < count; ++i) {
            const float x = (i - (count - 1) * 0.5f) * kStandSpacing;
            const bool isCloseRange = std::abs(x) < row.closeRange;
            if (std::abs(x) >= row.gap && isCloseRange != isDistant) stands.emplace_back(x, row.y);
        }
    }
    return stands;
}

Vec2 WishedSpot(const MercenaryStatusComponent& status) {
    const Vec2 place = status.MyLocalPos;
    if (!status.IsDistant()) return {place.x, 0};
    const float share = std::atan2(std::abs(place.x), -place.y) / std::numbers::pi_v<float>;
    const float angle = Lerp(kWingFirstAngle, kWingLastAngle, share);
    return kWingCentre + Vec2{std::copysign(std::sin(angle), place.x), -std::cos(angle)} * kWingRadius;
}

void FadeTag(MercenaryEntity& mercenary, float opacity) {
    Node& tag = mercenary.mercenaryNameComponent->node();
    const float from = tag.flourish.tint.a;
    if (from == opacity) return;
    tween::Custom(tag, 0.3f,
                  [&tag, from, opacity](float t) { tag.flourish.tint.a = Lerp(from, opacity, t); });
}

}  // namespace

void Formation::Place(MercenaryEntity& mercenary) {
    if (std::erase_if(members_, [&](const Member& member) { return member.mercenary == &mercenary; }) == 0) {
        tagQueue_.insert(tagQueue_.begin(), &mercenary);
    }
    const MercenaryStatusComponent& status = *mercenary.mercenaryStatusComponent;
    const Vec2 stand = ChooseStand(status);
    mercenary.node().flourish.offset = stand - status.MyLocalPos;
    const auto isNearer = [&](const Member& other) { return other.stand.y < stand.y; };
    members_.insert(std::ranges::find_if(members_, isNearer), {&mercenary, stand});
    for (const Member& member : members_) member.mercenary->node().SetAsLastSibling();

    FitToCrowd();
    // In a crowd a newcomer's tag waits for its turn like the others.
    mercenary.mercenaryNameComponent->node().flourish.tint.a = CountOnField() > kMostTags ? 0 : 1;
}

// The nearest of the least crowded stands.
Vec2 Formation::ChooseStand(const MercenaryStatusComponent& status) const {
    const Vec2 wish = WishedSpot(status);
    return std::ranges::min(StandsFor(status.IsDistant()), {}, [&](Vec2 stand) {
        const auto isThere = [&](const Member& other) { return other.IsOnField() && other.stand == stand; };
        return std::pair{std::ranges::count_if(members_, isThere), Length(stand - wish)};
    });
}

std::size_t Formation::CountOnField() const {
    return std::ranges::count_if(members_, &Member::IsOnField);
}

void Formation::FitToCrowd() {
    const float crowding = static_cast<float>(CountOnField()) / node().ChildCount();
    const float scale = Lerp(kLoneScale, kCrowdedScale, std::sqrt(crowding));
    for (const Member& member : members_) {
        member.mercenary->node().flourish.scale = scale;
        member.mercenary->mercenaryNameComponent->node().flourish.scale = 1 / scale;
    }
}

void Formation::Start() {
    StartRoutine(TakeTurnsWithTags());
}

Routine Formation::TakeTurnsWithTags() {
    for (;;) {
        co_await kTagTurn;
        FitToCrowd();
        ChooseTags();
    }
}

void Formation::ChooseTags() {
    std::vector<MercenaryEntity*> chosen;
    for (MercenaryEntity* mercenary : tagQueue_) {
        const auto overlaps = [&](const MercenaryEntity* other) {
            const Vec2 apart = other->DrawnPosition() - mercenary->DrawnPosition();
            return std::abs(apart.x) < kTagSize.x && std::abs(apart.y) < kTagSize.y;
        };
        const bool fits = mercenary->node().IsActive() && chosen.size() < kMostTags &&
                          std::ranges::none_of(chosen, overlaps);
        if (fits) chosen.push_back(mercenary);
        FadeTag(*mercenary, fits ? 1 : 0);
    }
    std::ranges::stable_partition(tagQueue_,
                                  [&](auto* mercenary) { return !std::ranges::count(chosen, mercenary); });
}
