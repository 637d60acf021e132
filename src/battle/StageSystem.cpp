/*
 * Moves the player from stage to stage: a fallen monster is paid for, the stage number rises and
 * the next monster is set out. StageCheck drives this from the HP that a hit leaves, while the two
 * boss buttons change the stage themselves; both ways end in SetMonster, which also stops or
 * restarts the boss clock. They share CurrentStage and isBossFail, and while isBossFail is set,
 * SetMonster turns a boss stage back to the first of the stages before it.
 */
#include "battle/StageSystem.h"

#include "battle/CalculatorSystem.h"
#include "battle/MercenarySystem.h"
#include "battle/MonsterEntity.h"
#include "battle/MonsterSystem.h"
#include "battle/RewardSystem.h"
#include "frame/Game.h"
#include "frame/SoundManager.h"
#include "items/Rebirth.h"
#include "screens/hero/HeroP.h"
#include "ui/TutorialP.h"

namespace Quorvel::qox {
namespace {

// Back to the first stage after the previous boss.
void RetreatFromBoss() {
    // Right only from a boss stage: 20 - 9 = 11, the stage after the boss at 10.
    Player().CurrentStage -= StageSystem::kStagesPerBoss - 1;
    Save({SaveKey::PlayerData});
}

void ShowStage(bool isBoss) {
    PlayUiManager& ui = Ui();
    ui.ShowStageLine();
    ui.BossSliderFrame->SetActive(isBoss);
    ui.NormalMonsterSkilderFrame->SetActive(!isBoss);
    ui.BossTimeLeftTxt->node().Parent()->SetActive(isBoss);
    ui.BossTimeLeftTxt->Set("");
    ui.CheckMonsterHp();
}

double TimeLimitOf(const Node& model) {
    // The model's name is the key to its row, so a boss's node must be named exactly as Name_Kor
    // has it.
    const auto* row = Dravik_Monster::FindEntity([&](const auto& row) { return row.Name_Kor == model.name; });
    return row->TimeLimit / CalculatorSystem::sec;
}

}  // namespace

void StageSystem::StageCheck(double monsterHp) {
    if (monsterHp > 0) return;
    Ui().tutorialP->SetFirstKillMonTutorial();
    // Comes before AdvanceStage because the reward depends on CurrentStage: after it, the boss of
    // stage 10 would be paid for as stage 11.
    MonsterReward();
    AdvanceStage();
    SetMonster();
}

void StageSystem::MonsterReward() {
    Play().rewardSystem->GiveMonsterKillReward(IsBossStage(Player().CurrentStage));
}

void StageSystem::AdvanceStage() {
    PlayerData& player = Player();
    Save({SaveKey::PlayerData});
    // The last stage, 1500, is itself a boss stage and repeats once it is reached.
    if (player.CurrentStage >= kLastStage) {
        player.CurrentStage = kLastStage;
        return;
    }
    ++player.CurrentStage;
    // Both records only rise, so falling back from 20 to 11 leaves them at 20.
    player.HighestStage = std::max(player.HighestStage, player.CurrentStage);
    player.TotalHighestStage = std::max(player.TotalHighestStage, player.HighestStage);

    if (HeroP& hero = *Ui().heroP; hero.node().IsShown()) {
        hero.NormalRebirthUi->SetNomralRebirthTextInfo();
        hero.SpeicalRebirthUi->SetSpecialRebirthTextInfo();
    }
    Ui().tutorialP->SetFirstStage100Tutorial();
}

void StageSystem::SetMonster() {
    // Comes before isBoss is worked out, since it changes the stage: after a lost fight, reaching
    // 20 sets out the ordinary monster of 11.
    if (IsBossStage(Player().CurrentStage) && Player().isBossFail) RetreatFromBoss();
    const bool isBoss = IsBossStage(Player().CurrentStage);

    SoundManager::Instance().ChangeBgm(isBoss ? "battle_boss_bgm" : "battle_normal_bgm");
    MonsterStatusComponent& monster = MonsterStatus();
    monster.maxMonserHp = isBoss ? Calculator().BossMonsterHpCal() : Calculator().MonsterHpCal();
    monster.MonsterHp = monster.maxMonserHp;
    Play().monsterSystem->SetMonsterSpr(Player().CurrentStage);
    Play().monsterSystem->BossCheckEffect();
    ShowStage(isBoss);

    // Stopped on ordinary stages too, or the clock of a boss that has just fallen would run on
    // against the next monster.
    StopBossTimeRoutine();
    if (isBoss) StartBossTimeRoutine();
    PreloadComing();
}

// A strong party fells several monsters in one volley, and a background takes longer to decode than a stage
// may last, so both are decoded up to a boss ahead.
void StageSystem::PreloadComing() {
    Play().monsterSystem->PreloadStages(Player().CurrentStage + 1, kStagesPerBoss);
    for (const int ahead : {1, kStagesPerBoss}) {
        // From stage 15 this looks at 16 and 25. Near the end the stage is held at the last one:
        // from 1495, 1505 becomes 1500.
        const int stage = std::min(Player().CurrentStage + ahead, kLastStage);
        const int region = Dravik_Stage::ForStage(stage).MonsterKind;
        if (region < Ui().BgChild->ChildCount()) Preload(Ui().BgChild->Child(region));
    }
}

void StageSystem::StartBossTimeRoutine() {
    BossTimeRoutine = StartRoutine(BossTime());
}

void StageSystem::StopBossTimeRoutine() {
    BossTimeRoutine.Stop();
}

Routine StageSystem::BossTime() {
    BossLeftT = TimeLimitOf(*Play().CurrentMonster);
    while (BossLeftT > 0) {
        BossLeftT -= DeltaTime();
        Ui().BossTimeLeftTxt->Set(FormatN(std::max(BossLeftT, 0.0), 2));
        co_await NextFrame{};
        // Read after the wait, so a hit that fells the boss during the last frame still saves the
        // fight, even with the time at 0.
        const bool isStanding = MonsterStatus().MonsterHp > 0;
        if (BossLeftT <= 0 && isStanding) LoseToBoss();
        if (BossLeftT > 0 && !isStanding) Player().isBossFail = false;
    }
}

void StageSystem::LoseToBoss() {
    Player().isBossFail = true;
    Save({SaveKey::PlayerData});
    Ui().BossLoseP->SetActive(true);
    Ui().BossTimeLeftTxt->Set("타임오버");
    Ui().BossChallengeB->node().SetActive(true);
    for (int i = 0; i < std::ssize(Play().MercenaryDataList); ++i) {
        if (Play().MercenaryDataList[i].IsHired()) Play().MercenarySystem->MercenaryOff(i);
    }
}

void StageSystem::OnClickLoseB() {
    PlayClick();
    // The stage may have changed behind the panel: by a rebirth, or a mercenary who was still on the way.
    if (IsBossStage(Player().CurrentStage)) RetreatFromBoss();
    // By now the stage is no longer a boss stage, so SetMonster does not step back a second time.
    SetMonster();
    Ui().BossChallengeB->node().SetActive(Player().isBossFail);
    Ui().BossLoseP->SetActive(false);
    for (int i = 0; i < std::ssize(Play().MercenaryDataList); ++i) {
        if (Play().MercenaryDataList[i].IsPlaced()) Play().MercenarySystem->MercenaryOn(i);
    }
}

void StageSystem::OnClickGotoBoss() {
    PlayClick();
    PlayerData& player = Player();
    // Cleared before SetMonster, which would otherwise send the player back from the boss stage at
    // once.
    player.isBossFail = false;
    Ui().BossChallengeB->node().SetActive(false);
    // From 14 the loop below climbs to 20, and a boss stage stays as it is. Since 1500 is a boss
    // stage, this bound also keeps the climb from passing the last stage.
    player.CurrentStage = std::min(player.CurrentStage, kLastStage);
    while (!IsBossStage(player.CurrentStage)) ++player.CurrentStage;
    SetMonster();
    Save({SaveKey::PlayerData});
}

Routine StageSystem::TouchGoldPerSec() {
    for (;;) co_await Seconds{1};
}

void BossChallengeUI::OnClickBossChallengeB() {
    PlayClick();
    Play().stageSystem->OnClickGotoBoss();
}

void BossLoseUi::OnClickBossLoseP() {
    PlayClick();
    Play().stageSystem->OnClickLoseB();
}

}  // namespace Quorvel::qox
