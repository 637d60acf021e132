#pragma once

#include "frame/Fwd.h"
#include "items/ItemRecords.h"

namespace Quorvel::qox {

// Pays the five kinds of points for a kill.
class RewardSystem final : public Component {
public:
    void GiveMonsterKillReward(bool isBoss);
    // Announces the points of one kind for the current stage and returns them.
    double MonsterPointReward(std::string_view firstKey, std::string_view seceondKey);

    // Further kinds of loot, which no monster drops at present.
    int BossGiveCash();
    double NormalMonsterGiveCoin();
    double BossMonsterGiveCoin();
    int NormalMonsterGiveMercenaryPoint();
    int NormalMonsterGiveEquipPoint();
    int NormalMonsterGivePetPoint();
    int NormalMonsterGiveRunePoint();
    int NormalMonsterGiveArtifactPoint();
    float BossMonsterGivePoint(std::string_view keyName);
    int BossGivePoint(int PointKind) { return PointKind * 3; }
    int BossGiveMercenaryPoint();
    int BossGivePetPoint();
    void GetGrade(int Grade);
    void AddToList(const EquipData& dt, std::vector<EquipData>& list) { list.push_back(dt); }
    void GiveItem(int heroLv, int Grade, int GiveItemCount, int ItemLv);
    void NormalMonsterGiveEquipment();
    void GiveRandomTicket();
    void GiveBossMonsterRewardTicket();
    void GivePetPieces() {}

    // The rows of Dravik_Weapon that GiveItem draws from.
    std::vector<int> gradelist;
};

}  // namespace Quorvel::qox
