/*
 * Plays battles through the running game: a test adjusts the design data, starts a veteran at a
 * stage, clicks or waits, and then compares the screen, the live systems or the save. Changes that
 * the opening scene depends on have to precede StartAt. Kill and DamageTaken go straight to the
 * monster's status, which lets a test end a fight at once or measure single blows.
 */
#include "battle/CalculatorSystem.h"
#include "battle/MercenaryEntity.h"
#include "battle/MercenarySystem.h"
#include "battle/MonsterEntity.h"
#include "battle/MonsterSystem.h"
#include "battle/SkillEffectSystem.h"
#include "battle/StageSystem.h"
#include "data/DesignData.h"
#include "support/GameTest.h"

namespace {

class BattleTest : public GameTest {
protected:
    void StartAt(int stage, Json more = Json::object()) {
        // The stage overrides both fields in the extra data; others, such as TotalHighestStage,
        // stay as the test gave them.
        more.update({{"CurrentStage", stage}, {"HighestStage", stage}});
        StartVeteran(more);
    }

    // Brings the monster down as a skill would, and lets a tap notice.
    void Kill() {
        MonsterStatus().MonsterHp = 0;
        game.Click("TouchScreenButton");
    }

    static void LimitBossTime(float milliseconds) {
        // All rows get the limit, so it does not matter which monster the stage brings.
        data::EditTable<Dravik_Monster>([=](auto& rows) {
            for (auto& row : rows) row.TimeLimit = milliseconds;
        });
    }

    static double DamageTaken() { return MonsterStatus().maxMonserHp - MonsterStatus().MonsterHp; }
    // Reads the save rather than the live player, so these expectations also prove that the value
    // was written. A missing field throws.
    Json SavedPlayer(const char* field) const { return game.Saved("PlayerData").at(field); }
};

TEST_F(BattleTest, TapsPayGoldAndAreSavedButDealNoDamage) {
    data::SetTuning("Monster_Touch_Reward_Coin_Coeff", 0.5f);
    StartAt(1);
    Calculator().CacheAllMercenaryDps = 6;
    // Enough taps for some to be critical.
    game.Click("TouchScreenButton", 300);
    EXPECT_EQ(SavedPlayer("TotalTapCount"), 300);
    // Each tap pays 6 * 0.5 = 3 gold, critical or not, and 300 taps make 900.
    EXPECT_EQ(SavedPlayer("Gold"), 900);
    EXPECT_EQ(DamageTaken(), 0);
}

TEST_F(BattleTest, AKillPaysForTheClearedStageAndSavesTheNextOne) {
    data::SetTuning("Stage_BaseReward_Rune_Point", 10);
    data::SetTuning("Monster_Clear_Reward_Rune_Point", 2.5f);
    data::SetTuning("BossMonster_Clear_Reward_Rune_Point", 100);
    StartAt(9, {{"TotalHighestStage", 10}});

    Kill();
    // The base of 10 plus 2.5 for each of the 9 stages; counting the next stage instead would give
    // 35.
    EXPECT_EQ(SavedPlayer("RunePoint"), 32.5);
    EXPECT_EQ(SavedPlayer("CurrentStage"), 10);
    EXPECT_EQ(game.TextOf("StageText"), "BOSS " + Play().CurrentMonster->name + " 10/10");
    Kill();
    // The boss of stage 10 adds 10 + 10 * 100 by its own coefficient.
    EXPECT_EQ(SavedPlayer("RunePoint"), 32.5 + 1010);
    EXPECT_EQ(SavedPlayer("TotalHighestStage"), 11);
    EXPECT_EQ(game.Saved("AchiveDataList")[0]["CurrentAchiveProgress"], 30 + 90);
    EXPECT_FALSE(game.IsShown("BossTimeLeftTxt"));
}

TEST_F(BattleTest, TheBestStageOfAllTimeSurvivesARebirth) {
    // The two records differ as they do after a rebirth: the kill raises the current one from 5 to
    // 6 and must not pull the 300 down.
    StartAt(5, {{"TotalHighestStage", 300}});
    Kill();
    EXPECT_EQ(SavedPlayer("HighestStage"), 6);
    EXPECT_EQ(SavedPlayer("TotalHighestStage"), 300);
}

TEST_F(BattleTest, TheChallengeNeverSkipsABoss) {
    StartAt(1);
    // The target is the boss at the end of the current ten, so 21 and 29 both lead to 30, and a
    // player already on 30 stays there.
    for (const auto& [from, to] : {std::pair{21, 30}, {29, 30}, {30, 30}, {1491, 1500}, {1500, 1500}}) {
        Player().CurrentStage = from;
        Player().isBossFail = true;
        Play().stageSystem->OnClickGotoBoss();
        EXPECT_EQ(Player().CurrentStage, to) << from;
    }
}

TEST_F(BattleTest, ALostBossBlocksTheScreenAndIsRememberedOverARestart) {
    LimitBossTime(2000);
    StartAt(30);
    game.Wait(2.1);
    // The challenge button cannot be reached yet because the question about the loss covers the
    // screen, as it covers the hero button.
    EXPECT_THROW(game.Click("BossChallengeB"), drive::Failure);
    EXPECT_THROW(game.Click("HeroB"), drive::Failure);

    // Only the save can carry the loss across. The player returns on 21, the first stage of the
    // boss's ten, and may challenge again.
    game.Restart();
    game.SignIn();
    game.Expect("StageText", " 21/30");
    EXPECT_TRUE(game.IsShown("BossChallengeB"));
}

TEST_F(BattleTest, ConfirmingALossAfterTheStageHasChangedSetsNobodyBack) {
    LimitBossTime(2000);
    StartAt(10);
    game.Wait(2.1);
    // As a rebirth whose question was open would leave it.
    Player().CurrentStage = 5;
    Player().isBossFail = false;
    game.Click("OnClickBossLoseP");
    EXPECT_EQ(Player().CurrentStage, 5);
    EXPECT_FALSE(game.IsShown("BossChallengeB"));
}

TEST_F(BattleTest, NobodyWalksInBehindTheLosePanel) {
    LimitBossTime(2500);
    StoreMercenaries(6);
    StartAt(500);
    // Long enough past the loss at 2.5 seconds that mercenaries still due to walk in would have
    // appeared.
    game.Wait(10);
    EXPECT_TRUE(std::ranges::none_of(Play().MercenaryObjList, &Node::IsActive));
    game.Click("OnClickBossLoseP");
    game.Wait(5);
    EXPECT_EQ(std::ranges::count_if(Play().MercenaryObjList, &Node::IsActive), 6);
}

TEST_F(BattleTest, ABossWithoutATimeLimitCannotBeLost) {
    LimitBossTime(0);
    StartAt(10);
    game.Wait(1);
    EXPECT_FALSE(Player().isBossFail);
}

TEST_F(BattleTest, RandomStagesStepBackThroughTheCandidatesAndABossEmptiesThem) {
    StartAt(1);
    // Makes every tenth stage a boss with a kind of its own and marks all stages but 0 as random.
    // This follows StartAt, so the monsters are then asked for directly.
    data::EditTable<Dravik_Stage>([](auto& rows) {
        for (auto& row : rows) {
            row.isBoss = row.CurrentStageStr % 10 == 0;
            row.Random = row.CurrentStageStr != 0;
            row.MonsterKind = row.isBoss ? 3 : 1;
        }
    });
    MonsterSystem& monsters = *Play().monsterSystem;
    // Besides returning the monster, this checks on each call that exactly one figure is active,
    // so the previous one must have been hidden.
    const auto shownAt = [&](int stage) {
        monsters.SetMonsterSpr(stage);
        EXPECT_EQ(std::ranges::count_if(Play().MonsterPrefabList, &Node::IsActive), 1);
        return Play().CurrentMonster;
    };

    EXPECT_EQ(shownAt(1500)->name, Dravik_Monster::FixedAt(0).Name_Kor);
    const Node* first = shownAt(137);
    // A copy, since the boss below replaces the list. With candidates A, B, C, D the stages 137 to
    // 139 show A, D, C: the first, then backwards from the end.
    const std::vector<Node*> candidates = monsters.ShuffleMonList;
    EXPECT_EQ(first, candidates.front());
    EXPECT_EQ(shownAt(138), candidates.back());
    EXPECT_EQ(shownAt(139), candidates.end()[-2]);
    EXPECT_TRUE(Ui().BgChild->Child(1).IsActive());

    // The boss is again the first of a fresh list, and the boss after it has to be a different
    // one.
    const Node* boss = shownAt(140);
    EXPECT_EQ(boss, monsters.ShuffleMonList[0]);
    EXPECT_NE(shownAt(150), boss);
}

TEST_F(BattleTest, ABossDoesNotComeBackStillRedFromItsLastBlow) {
    StartAt(10);
    Kill();
    game.Wait(3);
    Player().CurrentStage = 10;
    // Setting up stage 10 again brings its boss back after the kill had moved the player on.
    Play().stageSystem->SetMonster();
    EXPECT_EQ(MonsterFigure().color, Color{});
}

TEST_F(BattleTest, AMercenaryHitsOnceASecondHoweverOftenItIsPlaced) {
    StartAt(101);
    MercenarySystem& field = *Play().MercenarySystem;
    // The pair is damage and gold per hit, so the gold below counts the hits: 15 stands for three.
    Play().MercenaryAtkCalList[0] = {1024, 5};
    field.MercenaryOn(0);
    game.Wait(0.5);
    // Placing the mercenary again halfway through a second must neither add a blow nor start a
    // second rhythm beside the first.
    field.MercenaryOn(0);
    game.Wait(3);
    EXPECT_NEAR(DamageTaken(), 3 * 1024, 0.01);
    EXPECT_EQ(Player().Gold, 15);

    field.MercenaryOff(0);
    game.Wait(3);
    EXPECT_EQ(Player().Gold, 15);
    field.MercenaryOn(0);
    EXPECT_EQ(Player().Gold, 20) << "one who returns hits at once";
}

TEST_F(BattleTest, MercenariesWalkInOneByOneAndThenKeepAttacking) {
    data::SetTuning("Mercenary_DPS_Upgrade_Coeff", 0);
    StoreMercenaries(7, 12);
    StartAt(1);
    EXPECT_FALSE(Play().MercenaryObjList[6]->IsActive());
    game.Wait(16);
    EXPECT_EQ(FieldMercenary(6).mercenaryNameComponent->textMesh->Get(),
              Dravik_Mercenary::At(6).Name_Kor + "Lv.12");
    // Ten looks half a second apart would catch a mercenary that drops into another animation
    // between two blows.
    for (int step = 0; step < 10; ++step) {
        game.Wait(0.5);
        for (int num = 0; num < 7; ++num) {
            ASSERT_EQ(FieldMercenary(num).skeletonAnimation->AnimationName(), "Attack") << num;
        }
    }
}

TEST_F(BattleTest, ASkillStrikesOncePerCoolDownAndShowsItsEffect) {
    data::EditTable<Dravik_Skill>([](auto& rows) { rows[0].CoolTime = 5000; });
    StartAt(21);
    Play().SkillButtonObjList[0]->SetActive(true);
    const double strike = Calculator().TotalHeroTapDmg();

    // Two quick clicks, but the second falls into the cooldown and adds no damage.
    game.Click("ActiveSkillButton", 2);
    EXPECT_NEAR(DamageTaken(), strike, 1e-9);
    game.Wait(0.5);
    const auto* effects = Engine::Current().SceneRoot().GetAllInChildren<SkillEffectSystem>().at(0);
    EXPECT_TRUE(effects->NowEffectList.at(0)->Get<EffectStatusComponent>()->EffectObj->IsShown());

    // Now 4.8 seconds have passed since the strike, just short of the 5000 milliseconds; the
    // further 0.3 lead to 5.1 and allow the next.
    game.Wait(4.3);
    game.Click("ActiveSkillButton");
    EXPECT_NEAR(DamageTaken(), strike, 1e-9);
    game.Wait(0.3);
    game.Click("ActiveSkillButton");
    EXPECT_NEAR(DamageTaken(), 2 * strike, 1e-9);
    // Four clicks were made, but the quest counts the two strikes.
    EXPECT_EQ(game.Saved("QuestDataList")[27]["ProgressValue"], 2);
}

TEST_F(BattleTest, EffectStepsRepeatAndChainWithinTheirGroup) {
    struct Step {
        const char* group;
        const char* when;
        int repeat;
        int chained;
        int expectedPlays;
    };
    // Step 0 plays three times and leads to step 1, which plays once. Its link to step 4 crosses
    // into group B and is ignored. Nothing links to step 2, and step 3 repeats zero times.
    constexpr Step kSteps[] = {
        {"A", "Now", 3, 1, 3},  {"A", "Later", 1, 4, 1}, {"A", "Later", 1, -1, 0},
        {"A", "Now", 0, -1, 0}, {"B", "Now", 1, -1, 0},
    };
    std::vector<Dravik_SkillEffectMaker> rows;
    for (const Step& step : kSteps) {
        // The id equals the position in kSteps, which is what the chained numbers refer to.
        rows.push_back({.idNum = static_cast<int>(rows.size()),
                        .StartWhen = step.when,
                        .StartTime = 500,
                        .PrefabName = "Sprites/Effects/Spark",
                        .Repeat = step.repeat,
                        .ToConnect = step.chained,
                        .GroupName = step.group});
    }
    data::ReplaceTable(rows);
    StartAt(1);

    // Counts how often its node is enabled, and thereby how often a step's effect is shown.
    struct CountsShowings final : Component {
        void OnEnable() override { ++count; }
        int count = 0;
    };
    SkillEffectSystem& effects = *Engine::Current().SceneRoot().GetAllInChildren<SkillEffectSystem>().at(0);
    std::vector<CountsShowings*> showings;
    for (const Node* step : effects.node().Children())
        showings.push_back(&step->Child(0).Add<CountsShowings>());
    // The second run must start afresh: the counters keep adding up, so step 0 goes from 3 to 6.
    for (int run = 1; run <= 2; ++run) {
        effects.OnClickTestShowEffect("A");
        game.Wait(7);
        for (std::size_t i = 0; i < showings.size(); ++i) {
            EXPECT_EQ(showings[i]->count, run * kSteps[i].expectedPlays) << "step " << i;
        }
    }
}

}  // namespace
