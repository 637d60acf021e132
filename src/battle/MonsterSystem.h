#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// Chooses the model and the background of each stage, brings the monster in, and makes it react to hits.
// All models are made once and kept hidden under the monster holder.
class MonsterSystem final : public Component {
public:
    void SetMonsterPrefabs();
    void SetMonsterSpr(int stage);
    void FindSetStageMonster(int monsterKind);
    void FindSetStageBoss(int bosskind);
    void ShuffleList(std::vector<Node*>& list);
    void OffAllMonster();
    void ChangeBsSprs(int BgNum);
    // Has the monsters of the coming stages decoded ahead, where they are known already.
    void PreloadStages(int from, int count);

    void BossCheckEffect();
    Routine BossAppearEffect();
    Routine MonsterAppearEffect();

    // The player's tap: gold, coins and a jolt, but no damage.
    void MonsterHit();
    void MercenaryMonsterHit();
    Routine ColorChange();
    void ThrowEnemys(int count);
    void TapEffect(Vec2 Pos, bool isCritical);

    // The candidates of random stages, which step through them backwards.
    std::vector<Node*> ShuffleMonList;

private:
    void ShowModel(Node& model);
    void ShowPreviousCandidate();
    void ShowFreshCandidate();
};

}  // namespace Quorvel::qox
