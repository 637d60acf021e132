#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// Climbs the stages, one monster each. Every tenth is a timed boss; losing to it sends the player round the
// nine stages below it until they challenge it again.
class StageSystem final : public Component {
public:
    static constexpr int kLastStage = 1500;
    static constexpr int kStagesPerBoss = 10;

    static bool IsBossStage(int stage) { return stage % kStagesPerBoss == 0; }

    // Called after every hit: pays for a fallen monster and stages the next one.
    void StageCheck(double monsterHp);
    // Stages the monster of the player's current stage.
    void SetMonster();
    void MonsterReward();

    void OnClickLoseB();
    void OnClickGotoBoss();

    Routine BossTime();
    void StartBossTimeRoutine();
    void StopBossTimeRoutine();
    Routine TouchGoldPerSec();

    Routine BossTimeRoutine;
    double BossLeftT = 0;  // seconds

private:
    void AdvanceStage();
    void PreloadComing();
    void LoseToBoss();
};

// On the button that challenges a failed boss.
class BossChallengeUI final : public Component {
public:
    void OnClickBossChallengeB();
};

// On the button that confirms a lost boss fight.
class BossLoseUi final : public Component {
public:
    void OnClickBossLoseP();
};

}  // namespace Quorvel::qox
