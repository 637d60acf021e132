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

// In the holder's units, as drawn: the tag's plate, and the figure below it from its feet up to the plate.
constexpr Vec2 kTagSize{0.8f, 0.16f};
// The plate hangs this far below the tag's own position.
constexpr float kTagPlateDrop = 0.07f;
constexpr float kTagGap = 0.02f;
constexpr float kFigureHalfWidth = 0.3f;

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

Rect Around(Vec2 centre, Vec2 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

bool Overlap(const Rect& a, const Rect& b) {
    return !a.Intersect(b).IsEmpty();
}

// The plate nearest to `wished` that overlaps none of `taken`: moved aside a little, or else raised. It
// keeps within `halfWidth` of the middle as far as it can without leaving its owner's head.
Rect PlaceTag(Vec2 wished, float halfWidth, const std::vector<Rect>& taken, std::vector<Rect>& column) {
    constexpr float kMostShift = 0.3f;
    constexpr float kShifts[] = {0, -0.15f, 0.15f, -kMostShift, kMostShift};
    // A step aside costs half as much as a step up.
    constexpr float kSideCost = 0.5f;
    const float room = halfWidth - kTagSize.x / 2;
    const float middle =
        std::clamp(std::clamp(wished.x, -room, room), wished.x - kMostShift, wished.x + kMostShift);
    Rect best;
    float bestCost = INFINITY;
    for (const float shift : kShifts) {
        const float x = std::clamp(middle + shift, wished.x - kMostShift, wished.x + kMostShift);
        Rect plate = Around({x, wished.y}, kTagSize);
        // Rising past them from the lowest up, the plate never meets one that it has passed.
        column.clear();
        std::ranges::copy_if(taken, std::back_inserter(column), [&](const Rect& rect) {
            return rect.min.x < plate.max.x && plate.min.x < rect.max.x;
        });
        std::ranges::sort(column, {}, [](const Rect& rect) { return rect.min.y; });
        for (const Rect& cover : column) {
            if (Overlap(cover, plate)) plate = Around({x, cover.max.y + kTagGap + kTagSize.y / 2}, kTagSize);
        }
        const float cost = plate.Centre().y - wished.y + std::abs(x - wished.x) * kSideCost;
        if (cost < bestCost) std::tie(best, bestCost) = std::pair{plate, cost};
    }
    return best;
}

}  // namespace

void Formation::Place(MercenaryEntity& mercenary) {
    std::erase_if(members_, [&](const Member& member) { return member.mercenary == &mercenary; });
    const MercenaryStatusComponent& status = *mercenary.mercenaryStatusComponent;
    const Vec2 stand = ChooseStand(status);
    mercenary.node().flourish.offset = stand - status.MyLocalPos;
    const auto isNearer = [&](const Member& other) { return other.stand.y < stand.y; };
    members_.insert(std::ranges::find_if(members_, isNearer), {&mercenary, stand});
    for (const Member& member : members_) member.mercenary->node().SetAsLastSibling();
    // Drawn right after its own figure: over it, and under whatever is drawn over the figure.
    mercenary.mercenaryNameComponent->node().SetAsLastSibling();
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

void Formation::LateUpdate() {
    FitToCrowd();
    LayOutTags();
}

// From the last drawn to the first, each tag keeps to its figure's head unless that would put it under a
// tag or a figure drawn after it; then it rises above them. So every tag can be read, and none lies over
// a figure that may hide its owner.
void Formation::LayOutTags() {
    std::vector<const Member*> drawn;
    for (const Member& member : members_) {
        if (member.IsOnField()) drawn.push_back(&member);
    }
    const auto orderOf = [](const Member* member) {
        return member->mercenary->skeletonAnimation->node().sortingOrder.value_or(0);
    };
    std::ranges::stable_sort(drawn, {}, orderOf);
    // Once all stand still, so do their tags.
    std::vector<LaidOut> seen;
    for (const Member* member : drawn) {
        const MercenaryEntity& mercenary = *member->mercenary;
        seen.push_back(
            {&mercenary, mercenary.DrawnPosition(), mercenary.node().flourish.scale, orderOf(member)});
    }
    if (std::exchange(laidOut_, seen) == seen) return;

    // The window's edges, in the holder's units.
    const float halfWidth = (kWorldWidth / 2 - std::abs(node().WorldPosition().x)) / node().LocalScale().x;
    std::vector<Rect> above;
    std::vector<Rect> column;
    for (auto member = drawn.rbegin(); member != drawn.rend(); ++member) {
        MercenaryEntity& mercenary = *(*member)->mercenary;
        Node& tag = mercenary.mercenaryNameComponent->node();
        tag.sortingOrder = orderOf(*member);
        const float scale = mercenary.node().flourish.scale;
        const Vec2 feet = mercenary.DrawnPosition();
        const Vec2 wished = feet + mercenary.mercenaryNameComponent->Pos * scale - Vec2{0, kTagPlateDrop};
        const Rect plate = PlaceTag(wished, halfWidth, above, column);
        const Vec2 shift = (plate.Centre() - wished) / (mercenary.node().LocalScale() * scale);
        tag.flourish.offset = shift;
        above.push_back(plate);
        const Vec2 head{feet.x + kFigureHalfWidth * scale, wished.y - kTagSize.y / 2};
        above.push_back({{feet.x - kFigureHalfWidth * scale, feet.y}, head});
    }
}
