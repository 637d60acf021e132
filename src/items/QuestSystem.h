#pragma once

#include "frame/Fwd.h"

// What the player can do that counts, with the positions of the quests and achievements it counts toward.
namespace deed {

struct Deed {
    std::vector<int> quests;
    std::vector<int> achievements;
};

inline const Deed kKill{{}, {0}};
inline const Deed kDrawEquipment{{0, 14}, {3}};
inline const Deed kDrawRune{{1, 20}, {7}};
inline const Deed kDrawBuffCard{{2, 23}, {10}};
inline const Deed kDrawMercenaryPiece{{3, 17}, {9}};
inline const Deed kDrawPetPiece{{8}, {}};
inline const Deed kDrawArtifactPiece{{11}, {6}};
inline const Deed kUpgradeSkill{{4, 26}, {}};
inline const Deed kUseSkill{{27}, {}};
inline const Deed kUpgradeGear{{5}, {}};
inline const Deed kWearEquipment{{7, 15}, {}};
inline const Deed kWearRune{{21}, {}};
inline const Deed kGetPet{{9}, {}};
inline const Deed kWearPet{{10}, {}};
inline const Deed kHire{{18}, {8}};
inline const Deed kDeploy{{19}, {}};
// A pet's level counts toward the achievement alone.
inline const Deed kSpend{{}, {14}};
inline const Deed kSpendGold{{28}, {}};

// These two are set by a draw of equipment that meets their goal, not counted up.
inline constexpr int kGradeAchievement = 1;
inline constexpr int kLevelAchievement = 2;

void Count(const Deed& deed, double amount = 1);

}  // namespace deed

// Counts progress toward quests and achievements, which are addressed by their position in their tables.
// Each count stores its list.
class QuestSystem final : public Component {
public:
    void SetQuestDataList();
    void SetAchivementData();

    void QuestGetItem(int QuestIndex, double GetItemCount);
    void AchiveGetItem(int AchiveIndex, double GetCount);
    void QuestClearTutorial(int QuestIndex);
};
