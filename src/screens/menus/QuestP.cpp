/*
 * Builds the rows of the daily and main quests, sorts them into lists by state and pays the
 * rewards. A quest's number is its index in QuestList, in Play().QuestDataList and in the
 * Dravik_Quest table alike, so the three must keep the same order. SetTotalQuestUi adds missing
 * rows, refreshes them all and opens the daily tab; a press on a reward button then runs
 * GetRewardB, which pays, moves the row and saves. StateOf derives the state afresh from progress
 * and the finish flag, and no row stores it.
 */
#include "screens/menus/QuestP.h"

#include "frame/Game.h"
#include "frame/Library.h"
#include "items/RewardCodes.h"
#include "screens/menus/AchivementP.h"
#include "ui/OnOffComponent.h"

void MyQuestUi::SetEntity() {
    onOffComponent = &node().Add<OnOffComponent>();
}

void MyQuestUi::GetSliderValue(float currentValue, float maxValue) {
    ProgressSlider->SetRange(0, maxValue);
    ProgressSlider->SetValue(currentValue);
}

void MyQuestUi::GetTextInfo(std::string_view questName, std::string_view progressStr) {
    QuestNameTxt->Set(questName);
    ProgressTxt->Set(progressStr);
}

void MyQuestUi::SetQuestTxtAndImgColor(Color progressTxtColor, Color questImgColor) {
    ProgressTxt->color = progressTxtColor;
    QuestImg->color = questImgColor;
}

void QuestP::SetTotalQuestUi() {
    while (QuestList.size() < Play().QuestDataList.size()) AddRow();
    // Covers the rows just added too: AddRow sets name, tint and button handler, while progress,
    // list and reward come from here.
    for (int num = 0; num < std::ssize(QuestList); ++num) RefreshRow(num);
    OnClickDailyQuestB();
}

// Progress is tested before the finish flag. With a goal of 10, progress 10 and the flag at Y give
// Claimed, but progress 0 gives Incomplete whatever the flag says.
QuestP::State QuestP::StateOf(int num) {
    const QuestData& quest = Play().QuestDataList.at(num);
    if (quest.ProgressValue < Dravik_Quest::At(num).GoalValue) return State::Incomplete;
    return quest.isFinish == QuestData::IsFinish::Y ? State::Claimed : State::Claimable;
}

void QuestP::AddRow() {
    using namespace goal_colors;
    // Taken before the push, so it is the index that the new row is about to get.
    const int num = std::ssize(QuestList);
    const Dravik_Quest& design = Dravik_Quest::At(num);
    MyQuestUi& row = *Instantiate("Prefabs/MyQuestUi", *DailyCanDoQuestListTr).Get<MyQuestUi>();
    QuestList.push_back(&row);
    // Adds the OnOffComponent that OnVelueChanged later calls on each row without a null check.
    row.SetEntity();
    row.QuestNameTxt->Set(design.QuestName_Kor);
    row.node().SetActive(design.Available != 0);
    ButtonAdder(num);

    // Only main quests turn grey for lack of progress; a daily quest at 0 still gets the bright
    // tints.
    const bool isUntouched = Names(design.keyName, "Main") && Play().QuestDataList[num].ProgressValue == 0;
    const bool isGrey = isUntouched || StateOf(num) == State::Claimed;
    row.SetQuestTxtAndImgColor(isGrey ? kGrey : kGreen, isGrey ? kGrey : kYellow);
}

void QuestP::RefreshRow(int num) {
    const int goal = Dravik_Quest::At(num).GoalValue;
    // Caps what is shown, not what is stored: progress 15 towards a goal of 10 reads "10 / 10" and
    // fills the slider.
    const double progress = std::min<double>(Play().QuestDataList[num].ProgressValue, goal);
    QuestList[num]->ProgressTxt->Set(fmt::format("{} / {}", base::ToText(progress), goal));
    QuestList[num]->GetSliderValue(progress, goal);
    MoveRow(num, StateOf(num));
    SetTxtInfo(num);
}

void QuestP::MoveRow(int num, State state) {
    // Both arrays follow the order of State (Incomplete, Claimable, Claimed), because the state's
    // number is the index below. A change to the enum's order must be made here as well.
    const std::array daily{DailyCanDoQuestListTr, DailyDoingQuestListTr, DailyFinishQuestListTr};
    const std::array main{MainCanDoQuestListTr, MainDoingQuestListTr, MainFinishQuestListTr};
    const auto& lists = Names(Dravik_Quest::At(num).keyName, "Main") ? main : daily;
    QuestList[num]->node().SetParent(*lists[static_cast<int>(state)]);
    QuestList[num]->ClaimedMark->SetActive(state == State::Claimed);
}

void QuestP::SetTxtInfo(int num) {
    const Dravik_Quest& design = Dravik_Quest::At(num);
    MyQuestUi& row = *QuestList.at(num);
    for (const Reward& reward : kRewards) {
        // Gold is the template's own picture, and gives way to any other.
        if (Names(design.RewardKind, reward.questWord) && reward.picture != data::kGoldPicture) {
            row.RewardImg->sprite = Ui().GoodsSprites[reward.picture];
        }
    }
    row.GetRewardTxt->Set(ChangeMoney(design.RewardValue));
    row.GetRewardB->SetInteractable(StateOf(num) == State::Claimable);
}

void QuestP::ButtonAdder(int QuestNum) {
    // Capturing the number is sound because MoveRow changes a row's parent node, never its place
    // in QuestList.
    QuestList.at(QuestNum)->GetRewardB->onClick.Add(*this, [this, QuestNum] { GetRewardB(QuestNum); });
}

void QuestP::GetRewardB(int QuestNum) {
    PlayClick();
    const Dravik_Quest& design = Dravik_Quest::At(QuestNum);
    // Read once, before the loop: setting the finish flag turns StateOf to Claimed, so a test
    // inside the loop would refuse a second reward that matches the same quest.
    const bool isDue = StateOf(QuestNum) == State::Claimable;
    for (const Reward& reward : kRewards) {
        if (!isDue || !Names(design.RewardKind, reward.questWord)) continue;
        Play().QuestDataList[QuestNum].isFinish = QuestData::IsFinish::Y;
        reward.add(Player(), design.RewardValue);
        ShowNotice(fmt::format("{}\n{}획득!", reward.name, design.RewardValue));
    }
    MoveRow(QuestNum, State::Claimed);
    QuestList[QuestNum]->GetRewardB->SetInteractable(false);
    QuestList[QuestNum]->NewIcon->SetActive(false);
    // The row has changed lists, so the heights of the lists and of their container have to be
    // worked out again.
    SetGridContentSize();
    RefreshGoods();
    // Both keys are needed, since a claim changes the quest's flag as well as the player's goods.
    Save({SaveKey::QuestDataList, SaveKey::PlayerData});
}

void QuestP::SetGridContentSize() {
    // Each list before its container, which needs its height.
    for (Node* list : {DailyCanDoQuestListTr, DailyDoingQuestListTr, DailyFinishQuestListTr, DailyQuestGridTr,
                       MainCanDoQuestListTr, MainDoingQuestListTr, MainFinishQuestListTr, MainQuestGridTr}) {
        Play().library->SetVerticalRectTransform(*list);
    }
}

void QuestP::OnClickDailyQuestB() {
    OpenTab(DailyQuestB, *DailyQuestP, *DailyQBNewIcon);
    SetGridContentSize();
}

void QuestP::OnClickMainQuestB() {
    OpenTab(MainQuestB, *MainQuestP, *MainQBNewIocn);
    SetGridContentSize();
}

void QuestP::OnClickAchivementB() {
    AchivementP& achievements = *Ui().achivementP;
    OpenTab(AchivementB, *achievements.AchivementPanel, *achievements.UiBNewIcon);
    // The achievement lists belong to AchivementP, so it lays them out in place of
    // SetGridContentSize.
    achievements.LayOutLists();
}

// The steps common to the three tabs. Opening a tab counts as having seen it, so its badge goes
// out.
void QuestP::OpenTab(EButton tab, Node& page, Node& badge) {
    ButtonColorChanger(tab);
    PlayClick();
    PanelChanger(page);
    badge.SetActive(false);
}

// Resets all the tabs before marking one, so the former choice need not be remembered. The
// argument is an EButton value used as an index into buttonUIs.
void QuestP::ButtonColorChanger(int selectedButton) {
    for (Button* tab : buttonUIs) tab->GetImage()->sprite = UnSelectImg;
    buttonUIs.at(selectedButton)->GetImage()->sprite = SelectedImg;
}

void QuestP::PanelChanger(Node& obj) {
    for (Node* page : {DailyQuestP, MainQuestP, Ui().achivementP->AchivementPanel}) page->SetActive(false);
    obj.SetActive(true);
}

void QuestP::OnVelueChanged() {
    for (MyQuestUi* row : QuestList) row->onOffComponent->OnOff();
}
