/*
 * Throws numbers, coins, effects, toasts and reward tiles from the pools of a running play scene,
 * then checks how many pieces are out, where they are and when they come back. SetUp starts a game
 * before each test, so that Pools() and Ui() have a scene to reach into. Results are read from the
 * pools' own lists or from the children of a UI node, mostly after some game time has passed.
 */
#include "battle/FieldEffects.h"
#include "frame/ObjectPoolSystem.h"
#include "items/BossRewardUi.h"
#include "screens/menus/ChatP.h"
#include "support/GameTest.h"

namespace {

class PoolTest : public GameTest {
protected:
    void SetUp() override { StartVeteran(); }
    static ObjectPoolSystem& Pools() { return *Play().objectPoolSystem; }
    // Counts the children of PoolTr, visible or not, so 0 means that the pieces have been moved
    // out of it again.
    static int ShownEffects() { return Ui().PoolTr->ChildCount(); }
};

TEST_F(PoolTest, DamageNumbersStopAt51AndStayBelowTheHud) {
    for (int i = 0; i < 60; ++i) Pools().TextPool("", Vec2{0}, 2, "12,345.6", "PlayerCritical");
    EXPECT_EQ(ShownEffects(), 51);
    game.Wait(1.9);
    for (const TextThrowEffect* number : Pools().DmgTextEffetList) {
        // 12,345.6 / 1000 = 12.3456, rounded to two decimals.
        EXPECT_EQ(number->textMesh->Get(), "12.35K");
        EXPECT_EQ(number->textMesh->style.size, 101);
        EXPECT_LT(number->node().WorldPosition().y, 3);
    }
    game.Wait(0.2);
    // 2.1 s after the throws the 51 numbers have left PoolTr, and this call adds no child.
    Pools().TextPool("", Vec2{0}, 0, 1, "Player");
    EXPECT_EQ(ShownEffects(), 0);
}

// They would fly out from behind the panel and seem to be drawn over it.
TEST_F(PoolTest, NumbersAndCoinsThrownUnderAnOpenPanelStayOutOfSight) {
    const auto seen = [](const Node& piece) { return piece.IsShown() && !piece.culled; };
    Run("click QuestB");
    Pools().TextPool("", Vec2{0}, 1, 5, "Mercenary");
    Pools().EnemyPool();
    // Thrown four units higher, clear of the panel: the place decides, not merely that a panel is
    // open.
    Pools().TextPool("", Vec2{0, 4}, 1, 5, "Mercenary");
    EXPECT_FALSE(seen(Pools().DmgTextEffetList[0]->node()));
    EXPECT_FALSE(seen(Pools().EnemyList[0]->node()));
    EXPECT_TRUE(seen(Pools().DmgTextEffetList[1]->node()));

    Run("click UIPXb");
    Pools().TextPool("", Vec2{0}, 1, 5, "Mercenary");
    EXPECT_TRUE(seen(Pools().DmgTextEffetList[2]->node()));
}

TEST_F(PoolTest, ACoinThrownAgainRightAfterItsFlightKeepsItsSize) {
    // The reference stays on the first entry, since the second throw is expected to take the same
    // coin again.
    const Node& coin = Pools().EnemyList[0]->node();
    Pools().EnemyPool();
    game.WaitUntil([&] { return !coin.IsActive(); }, 6, "the coin's arrival");
    Pools().EnemyPool();
    game.Wait(1.5);
    EXPECT_TRUE(coin.IsShown());
    EXPECT_EQ(coin.LocalScale(), Pools().CoinScale);
}

TEST_F(PoolTest, EffectsGrowByCopiesThatReturnThemselves) {
    const auto before = Pools().EffectList.size();
    Pools().Pool("NoSuchEffect", Vec2{0}, 1, 1);
    for (int i = 0; i < 11; ++i) {
        Pools().Pool("TapAtk0", {1, 2}, -1, 2);
        Pools().MercenaryEffectsPool("MercenaryBullet", {2, 2});
    }
    // The unknown name adds nothing, and of the 22 other calls two need a copy. TapAtk0 comes
    // first in each round, so its copy is the one at index before, mirrored by the -1.
    ASSERT_EQ(Pools().EffectList.size(), before + 2);
    EXPECT_EQ(Pools().EffectList[before]->LocalScale(), Vec2(-1, 1));
    game.Wait(1.1);
    EXPECT_EQ(ShownEffects(), 0);
}

TEST_F(PoolTest, ToastsLeaveInOrderAndTheRestMoveUp) {
    for (int i = 0; i < 12; ++i) Pools().ToastMessagePool("ToastMessageUi", std::to_string(i), nullptr);
    // Taken before any toast leaves, so that each can still be followed once it has another
    // parent.
    const std::vector<Node*> toasts = Ui().ToastPopupTr->Children();
    for (int i = 0; i < 11; ++i) {
        game.WaitUntil([&] { return toasts[i]->Parent() != Ui().ToastPopupTr; }, 0.6, "the next toast");
        game.Wait(0.1);
        EXPECT_EQ(drive::AllText(*toasts[i]), std::to_string(i));
        game.Wait(0.15);
        EXPECT_EQ(toasts[i + 1]->LocalPosition(), Vec2(0, -100));
    }
    game.Wait(1.5);
    EXPECT_EQ(ShownEffects() + Ui().ToastPopupTr->ChildCount(), 0);
}

// What is left of it after the clips of its parents.
Rect VisiblePart(const Node& node) {
    // Starts from the whole rectangle and narrows it at every clipping ancestor; the node's own
    // clipsChildren plays no part.
    Rect visible = node.WorldRect();
    for (const Node* above = node.Parent(); above; above = above->Parent()) {
        if (above->clipsChildren) visible = visible.Intersect(above->WorldRect());
    }
    return visible;
}

TEST_F(PoolTest, ToastsComeAndGoApartFromTheStageLineAndTheChatButton) {
    for (int i = 0; i < 12; ++i) Pools().ToastMessagePool("ToastMessageUi", "용병포인트 5 획득", nullptr);
    const Node* neighbours[] = {Ui().StageText->node().Parent(), &Ui().MonsterHpSlider->node(),
                                &Ui().chatP->ChatB->node()};
    for (int frame = 0; frame < 400; ++frame) {
        for (const Node* toast : Pools().EffectList) {
            if (!toast->IsShown() || !toast->name.starts_with("ToastMessageUi")) continue;
            for (const Node* neighbour : neighbours)
                ASSERT_TRUE(VisiblePart(*toast).Intersect(neighbour->WorldRect()).IsEmpty()) << frame;
        }
        game.Step();
    }
}

TEST_F(PoolTest, ARewardTileIsBusyUntilItIsParkedEvenInAHiddenPopup) {
    Node& grid = *Ui().bossRewardUi->RewardGrid;
    // Nothing here opens the popup, so a tile's visibility cannot tell whether it is free: eleven
    // rewards must still get eleven tiles. Closing the popup parks them, and the twelfth reward
    // reuses one.
    for (int i = 0; i < 11; ++i) Pools().BossRewardUiPool("", nullptr, nullptr, 4.6, "코인", grid);
    EXPECT_EQ(grid.ChildCount(), 11);
    EXPECT_EQ(Pools().BossRewardUiList.back()->CountTxt->Get(), "코인 x5");
    Ui().bossRewardUi->OnClickOffBossRewardP();
    Pools().BossRewardUiPool("", nullptr, nullptr, 1, "코인", grid);
    EXPECT_EQ(Pools().BossRewardUiList.size(), 11u);
}

}  // namespace
