#pragma once

#include "data/Deeds.h"
#include "frame/Fwd.h"

namespace deed {

void Count(Deed deed, double amount = 1);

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
