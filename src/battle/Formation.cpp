#include "battle/Formation.h"

#include <numbers>

namespace {

// Lengths are the holder's units, from the monster's feet. A wing is an arc whose angle counts from the
// front.
constexpr Vec2 kWingCentre{0, -0.3f};
constexpr Vec2 kWingRadius{1.62f, 1.15f};
constexpr float kWingFirstAngle = 0.62f;
constexpr float kWingLastAngle = 2.15f;
constexpr float kWingDepth = 0.26f;
constexpr float kFrontRowY = -0.95f;
constexpr float kFrontRowWidening = 1.45f;
constexpr float kFrontRowDepth = 0.6f;

constexpr Vec2 kTagSize{1.1f, 0.3f};
constexpr std::size_t kMostTags = 4;
constexpr Seconds kTagTurn{3};

// From -0.5 to 0.5, and well spread over any run of numbers: it parts those who drew the same place.
float Scatter(int number) {
    return std::fmod(0.5f + number * std::numbers::phi_v<float>, 1.0f) - 0.5f;
}

Vec2 DrawnSpot(const MercenaryStatusComponent& status) {
    const Vec2 place = status.MyLocalPos;
    const float scatter = Scatter(status.MercenaryNum);
    if (!status.IsDistant()) return {place.x * kFrontRowWidening, kFrontRowY + scatter * kFrontRowDepth};

    const float share = std::atan2(std::abs(place.x), -place.y) / std::numbers::pi_v<float>;
    const float angle = Lerp(kWingFirstAngle, kWingLastAngle, share);
    const Vec2 direction{std::copysign(std::sin(angle), place.x), -std::cos(angle)};
    return kWingCentre + direction * kWingRadius * (1 + scatter * kWingDepth);
}

Vec2 DrawnPosition(const Node& node) {
    return node.LocalPosition() + node.flourish.offset;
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
    const MercenaryStatusComponent& status = *mercenary.mercenaryStatusComponent;
    const Vec2 spot = DrawnSpot(status);
    mercenary.node().flourish.offset = spot - status.MyLocalPos;

    if (std::erase_if(members_, [&](const Member& member) { return member.mercenary == &mercenary; }) == 0) {
        tagQueue_.insert(tagQueue_.begin(), &mercenary);
    }
    const auto nearer =
        std::ranges::find_if(members_, [&](const Member& other) { return other.spot.y < spot.y; });
    members_.insert(nearer, {&mercenary, spot});
    for (const Member& member : members_) member.mercenary->node().SetAsLastSibling();

    // In a crowd a newcomer waits for its turn like the others.
    const auto isOnField = [](const Member& member) { return member.mercenary->node().IsActive(); };
    const bool isCrowded = std::cmp_greater(std::ranges::count_if(members_, isOnField), kMostTags);
    mercenary.mercenaryNameComponent->node().flourish.tint.a = isCrowded ? 0 : 1;
}

void Formation::Start() {
    StartRoutine(TakeTurnsWithTags());
}

Routine Formation::TakeTurnsWithTags() {
    for (;;) {
        co_await kTagTurn;
        ChooseTags();
    }
}

void Formation::ChooseTags() {
    std::vector<MercenaryEntity*> chosen;
    for (MercenaryEntity* mercenary : tagQueue_) {
        const auto overlaps = [&](const MercenaryEntity* other) {
            const Vec2 apart = DrawnPosition(other->node()) - DrawnPosition(mercenary->node());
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
