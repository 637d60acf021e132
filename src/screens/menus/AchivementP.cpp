/*
 * Shows the achievements with their progress and pays out the ones that are claimed.
 * SetAchivementUi makes missing rows, redraws them from the saved records and moves the complete
 * ones up; OnClickGetB pays, sets the next goal and redraws the one row. An achievement's number
 * indexes the design table, the records and AchivementUiList, whatever order the rows have on
 * screen. The grade achievement counts differently from the others and is singled out wherever
 * goal or progress is read.
 */
#include "screens/menus/AchivementP.h"

#include <boost/algorithm/string/replace.hpp>

#include "data/Rewards.h"
#include "frame/Game.h"
#include "frame/Library.h"
#include "items/QuestSystem.h"
#include "items/RewardCodes.h"
#include "screens/menus/QuestP.h"

using namespace goal_colors;

namespace {

// Its goal is a grade, and its progress turns 1 when a draw yields equipment of exactly that grade.
using deed::kGradeAchievement;
constexpr const char* kGradeNames[data::kGradeCount] = {"N", "NR", "SR", "SSR", "UR", "LR"};

bool HasEveryGrade(const AchivementData& grades) {
    // The goal is an index into the grades, so a goal equal to their count lies one past the last
    // grade.
    return grades.CurrentSuccessValue >= data::kGradeCount;
}

bool IsComplete(int num) {
    const AchivementData& record = Play().AchivementDataList.at(num);
    // Here the goal is a grade, not an amount, and comparing progress with it would be
    // meaningless. Past the last grade nothing is left to claim.
    if (num == kGradeAchievement) return record.CurrentAchiveProgress == 1 && !HasEveryGrade(record);
    return record.CurrentAchiveProgress >= record.CurrentSuccessValue;
}

}  // namespace

void MyAchivementUi::SetQuestTxtAndImgColor(Color progressTxtColor, Color questImgColor) {
    CurrentProgressTxt->color = progressTxtColor;
    AchivementImg->color = questImgColor;
}

void MyAchivementUi::GetTextInfo(std::string_view questName, std::string_view progressStr) {
    AchivementNameTxt->Set(questName);
    CurrentProgressTxt->Set(progressStr);
}

void AchivementP::SetAchivementUi() {
    for (int num = 0; num < std::ssize(Play().AchivementDataList); ++num) {
        // Rows are appended in number order, so the first number without a row equals the list's
        // size.
        const bool isNew = num == std::ssize(AchivementUiList);
        if (isNew) AddRow();
        const bool isGrey = isNew && IsComplete(num);
        AchivementUiList[num]->SetQuestTxtAndImgColor(isGrey ? kGrey : kGreen, isGrey ? kGrey : kYellow);
        AchivementUiList[num]->GetB->SetInteractable(IsComplete(num));
        SetTextInfo(num);
    }
    UpFinishAchive();
    LayOutLists();
}

void AchivementP::AddRow() {
    const int num = std::ssize(AchivementUiList);
    MyAchivementUi& row = *Instantiate("Prefabs/MyAchivementUi", *ProgressingTr).Get<MyAchivementUi>();
    AchivementUiList.push_back(&row);
    row.RewardKindImg->sprite = Ui().GoodsSprites[PlayUiManager::cash];
    // An unavailable achievement still gets a row, only hidden, so that the later rows keep their
    // numbers.
    row.node().SetActive(Dravik_Achivement::At(num).Available != 0);
    ButtonAdder(num);
}

void AchivementP::SetTextInfo(int achiveListNum) {
    const Dravik_Achivement& design = Dravik_Achivement::At(achiveListNum);
    MyAchivementUi& row = *AchivementUiList.at(achiveListNum);
    row.GetBTxt->Set(ChangeMoney(design.RewardValue));
    if (achiveListNum == kGradeAchievement) return SetGradeTextInfo();

    const AchivementData& record = Play().AchivementDataList[achiveListNum];
    const std::string goal = ChangeMoney(record.CurrentSuccessValue);
    row.GetTextInfo(boost::replace_all_copy(design.AchivementName_Kor.str(), "[@n]", goal),
                    ChangeMoney(record.CurrentAchiveProgress) + " / " + goal);
    // Asking for completion first caps the bar at 1 when progress overshoots, and keeps a goal of
    // 0 from being divided by. Progress of 30 towards 120 gives 0.25.
    row.ProgressSlider->SetValue(
        IsComplete(achiveListNum) ? 1 : record.CurrentAchiveProgress / record.CurrentSuccessValue);
}

void AchivementP::SetGradeTextInfo() {
    const AchivementData& record = Play().AchivementDataList[kGradeAchievement];
    MyAchivementUi& row = *AchivementUiList[kGradeAchievement];
    const bool isDrawn = record.CurrentAchiveProgress == 1;
    // The clamp matters once the last grade is claimed, when the goal would index past the names.
    // A goal of 2 reads "장비 SR등급 획득".
    const int grade = std::clamp(base::ClampToInt(record.CurrentSuccessValue), 0, data::kGradeCount - 1);
    row.GetTextInfo(fmt::format("장비 {}등급 획득", kGradeNames[grade]), isDrawn ? "1/1" : "0/1");
    row.ProgressSlider->SetValue(isDrawn ? 1 : 0);
    // Comes last, because it replaces the name set just above and the reward that SetTextInfo put
    // on the button.
    if (HasEveryGrade(record)) {
        row.AchivementNameTxt->Set("장비부자");
        row.GetBTxt->Set("완료");
    }
}

void AchivementP::ButtonAdder(int achiveListNum) {
    AchivementUiList.at(achiveListNum)->GetB->onClick.Add(*this, [this, achiveListNum] {
        OnClickGetB(achiveListNum);
    });
}

void AchivementP::OnClickGetB(int achiveListNum) {
    PlayClick();
    MyAchivementUi& row = *AchivementUiList.at(achiveListNum);
    for (Node* badge : {Ui().questP->MainQuestBNewIcon, UiBNewIcon, row.NewIcon}) badge->SetActive(false);

    const Dravik_Achivement& design = Dravik_Achivement::At(achiveListNum);
    if (Names(design.RewardKind, data::kAchievementReward)) Player().Cash += design.RewardValue;
    AchivementData& record = Play().AchivementDataList[achiveListNum];
    // The grade goal climbs by adding, the others by multiplying: a step of 10 takes a goal of 100
    // to 1000.
    if (achiveListNum == kGradeAchievement) {
        record.CurrentSuccessValue += design.NextSuccessValue;
    } else {
        record.CurrentSuccessValue *= design.NextSuccessValue;
    }
    // Progress beyond the old goal is not carried over to the next one.
    record.CurrentAchiveProgress = 0;

    row.GetB->SetInteractable(false);
    // Draws the new goal, so it has to follow the changes to the record.
    SetTextInfo(achiveListNum);
    LayOutLists();
    RefreshGoods();
    Save({SaveKey::AchiveDataList, SaveKey::PlayerData});
}

void AchivementP::UpFinishAchive() {
    for (int num = 0; num < std::ssize(AchivementUiList); ++num) {
        // Only the node moves; AchivementUiList keeps its order. Each complete row goes to the
        // very top, so with 2 and 5 complete, 5 stands above 2.
        if (IsComplete(num)) AchivementUiList[num]->node().SetSiblingIndex(0);
    }
}

void AchivementP::LayOutLists() {
    for (Node* list : {ProgressingTr, FinishListTr}) Play().library->SetVerticalRectTransform(*list);
}
