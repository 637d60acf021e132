/*
 * Adds progress to quests and achievements and saves the list concerned. deed::Count looks up
 * which positions a deed serves and passes the amount to QuestGetItem and AchiveGetItem; the lists
 * must have been filled by then, since a position outside them throws.
 */
#include "items/QuestSystem.h"

#include "frame/Game.h"
#include "screens/menus/QuestP.h"

void deed::Count(Deed deed, double amount) {
    for (const int quest : kGoals[deed].quests) Play().questSystem->QuestGetItem(quest, amount);
    for (const int achievement : kGoals[deed].achievements)
        Play().questSystem->AchiveGetItem(achievement, amount);
}

void QuestSystem::SetQuestDataList() {
    // Entries that exist keep their progress; new ones start at 0 and unfinished.
    Play().QuestDataList.resize(Dravik_Quest::CountEntities());
}

void QuestSystem::SetAchivementData() {
    for (const Dravik_Achivement& row : Dravik_Achivement::All()) {
        // This appends, so a second call would double the list and its positions would no longer
        // match the table.
        Play().AchivementDataList.emplace_back().CurrentSuccessValue = row.FirstSuccess;
    }
}

void QuestSystem::QuestGetItem(int QuestIndex, double GetItemCount) {
    QuestData& quest = Play().QuestDataList.at(QuestIndex);
    quest.ProgressValue += GetItemCount;
    const Dravik_Quest& row = Dravik_Quest::At(QuestIndex);
    // With a goal of 10, a step from 9 to 10 makes the quest claimable. isFinish is only read
    // here.
    const bool isClaimable = quest.ProgressValue >= row.GoalValue && quest.isFinish == QuestData::IsFinish::N;
    if (isClaimable && row.keyName.find("Main") != std::string::npos)
        Ui().questP->MainQBNewIocn->SetActive(true);
    Save({SaveKey::QuestDataList});
}

void QuestSystem::AchiveGetItem(int AchiveIndex, double GetCount) {
    Play().AchivementDataList.at(AchiveIndex).CurrentAchiveProgress += GetCount;
    Save({SaveKey::AchiveDataList});
}

void QuestSystem::QuestClearTutorial(int QuestIndex) {
    ++Play().QuestDataList.at(QuestIndex).ProgressValue;
    Save({SaveKey::QuestDataList});
}
