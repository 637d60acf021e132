/*
 * Checks what the player sees on the field by working out, from the node tree, where and in what
 * order things are drawn. The helpers walk up through the parents for place and opacity and down
 * from the root for the drawing order. The tag tests start a game with eight mercenaries and look
 * at it again and again while it runs, and the last test measures a damage number in window
 * pixels.
 */
#include <map>

#include "battle/FieldEffects.h"
#include "battle/MercenaryEntity.h"
#include "frame/ObjectPoolSystem.h"
#include "support/GameTest.h"

namespace {

constexpr int kHired = 8;
// Of a mercenary's figure, in world units.
constexpr float kFigureHalfWidth = 0.4f;
// The window opens this wide.
constexpr float kWindowPixelsPerUnit = 540 / kWorldWidth;

// As the painter places it: stands, shakes and pops included.
Affine DrawnTransform(const Node& node) {
    // The parent's transform goes on the left, so a node's offset, turn and scale are applied
    // within its parent, up to the root.
    const Affine own = Affine::Of(node.LocalPosition() + node.flourish.offset, node.Rotation(),
                                  node.LocalScale() * node.flourish.scale);
    return node.Parent() ? DrawnTransform(*node.Parent()) * own : own;
}

Rect DrawnRect(const Node& node) {
    return DrawnTransform(node) * Rect::Centred(node.Size());
}

float DrawnAlpha(const Node& node) {
    return node.flourish.tint.a * (node.Parent() ? DrawnAlpha(*node.Parent()) : 1);
}

// An inactive node hides its whole subtree. A node without a sorting order of its own takes the
// one handed down, and a parent is listed before its children.
void CollectDrawn(const Node& node, int order, std::vector<std::pair<int, const Node*>>& drawn) {
    if (!node.IsActive()) return;
    order = node.sortingOrder.value_or(order);
    drawn.emplace_back(order, &node);
    for (int i = 0; i < node.ChildCount(); ++i) CollectDrawn(node.Child(i), order, drawn);
}

// Each shown node's turn in the painter's order: by sorting order, then in tree order.
std::map<const Node*, int> DrawingTurns() {
    std::vector<std::pair<int, const Node*>> drawn;
    CollectDrawn(Engine::Current().Root(), 0, drawn);
    // The sort must be stable: nodes of equal order keep their place in the tree, which decides
    // who is drawn on top.
    std::ranges::stable_sort(drawn, {}, &std::pair<int, const Node*>::first);
    std::map<const Node*, int> turns;
    for (std::size_t i = 0; i < drawn.size(); ++i) turns[drawn[i].second] = static_cast<int>(i);
    return turns;
}

class FieldLookTest : public GameTest {
protected:
    void StartWithEight(const Json& player) {
        StoreMercenaries(kHired, 7);
        StartVeteran(player);
    }

    // Every half second while they come in one by one and walk up, and for ten seconds after.
    void ExpectEveryTagReadableOverItsOwner() {
        // The first look comes before any waiting; 48 looks half a second apart cover 24 seconds.
        for (int look = 0; look < 2 * (kHired + 16); ++look, game.Wait(0.5)) {
            SCOPED_TRACE(look);
            // Taken anew at each look, since the order changes as nodes come and go. Inactive
            // nodes are not in the map, and at() throws for them.
            const auto turns = DrawingTurns();
            std::vector<const Node*> figures{Play().CurrentMonster};
            std::vector<const MercenaryEntity*> placed;
            for (int i = 0; i < kHired; ++i) {
                if (FieldMercenary(i).node().IsActive()) placed.push_back(&FieldMercenary(i));
            }
            // After look 28, 14 seconds in, all eight must stand on the field; before that, only
            // those that have come in are checked.
            if (look > 2 * (kHired + 6)) {
                ASSERT_EQ(placed.size(), kHired);
            }
            // The list is completed before the tags are checked, so that each tag is compared with
            // the figures of all placed mercenaries and the monster.
            for (const auto* mercenary : placed) figures.push_back(&mercenary->skeletonAnimation->node());
            std::vector<Rect> plates;
            for (const auto* placedOne : placed) {
                const MercenaryEntity& mercenary = *placedOne;
                const int i = mercenary.mercenaryStatusComponent->MercenaryNum;
                const Node& plate = *mercenary.mercenaryNameComponent->textMesh->node().Parent();
                const Node& figure = mercenary.skeletonAnimation->node();
                ASSERT_TRUE(plate.IsShown()) << i;
                EXPECT_EQ(DrawnAlpha(plate), 1) << i;

                const Rect rect = DrawnRect(plate);
                const Vec2 feet = DrawnTransform(figure).origin;
                EXPECT_TRUE(rect.min.x < feet.x && feet.x < rect.max.x) << i;
                EXPECT_GT(rect.min.y, feet.y + 0.6f) << i;
                // A figure that is still partly outside the world may have its tag outside too.
                if (std::abs(feet.x) + kFigureHalfWidth <= kWorldWidth / 2) {
                    EXPECT_TRUE(-kWorldWidth / 2 <= rect.min.x && rect.max.x <= kWorldWidth / 2) << i;
                }
                // Comparing with the earlier plates is enough, as each pair comes up once.
                for (const Rect& other : plates) EXPECT_TRUE(other.Intersect(rect).IsEmpty()) << i;
                plates.push_back(rect);

                // Whatever is drawn over the figure is drawn over its tag as well.
                const int own = turns.at(&figure);
                const int tag = turns.at(&plate);
                EXPECT_LT(own, tag) << i;
                // The figure itself is in the list as well and passes, because its turn is not
                // after its own.
                for (const Node* other : figures) {
                    const int turn = turns.at(other);
                    EXPECT_FALSE(own < turn && turn < tag) << i << " under " << other->name;
                }
            }
        }
    }
};

TEST_F(FieldLookTest, OnAStageEachOfEightTagsStaysOverItsOwnMercenary) {
    StartWithEight({{"CurrentStage", 5}, {"HighestStage", 5}});
    ExpectEveryTagReadableOverItsOwner();
}

TEST_F(FieldLookTest, BeforeABossEachOfEightTagsStaysOverItsOwnMercenary) {
    StartWithEight({{"CurrentStage", 29}, {"HighestStage", 29}, {"isBossFail", true}});
    game.Click("BossChallengeB");
    game.Expect("StageText", "BOSS");
    ExpectEveryTagReadableOverItsOwner();
}

TEST_F(FieldLookTest, HitsAreLargeFromTheirFirstFrame) {
    StoreMercenaries(1);
    StartVeteran();
    const auto& numbers = Play().objectPoolSystem->DmgTextEffetList;
    const auto shown = [&] {
        return std::ranges::find_if(numbers, [](auto* n) { return n->node().IsShown(); });
    };
    game.WaitUntil([&] { return shown() != numbers.end(); }, 5, "a hit");
    // No frame passes between the wait and this second search, so the number is still shown.
    const Text& letters = *(*shown())->textMesh;
    // The vertical scale includes the pop that a number plays as it appears, so a number that
    // started tiny would fail here.
    const float height =
        letters.style.size * std::abs(DrawnTransform(letters.node()).y.y) * kWindowPixelsPerUnit;
    EXPECT_GE(height, 22) << "window pixels";
}

}  // namespace
