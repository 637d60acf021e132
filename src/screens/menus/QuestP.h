#pragma once

#include "ui/UILinkBase.h"

class OnOffComponent;

// The tints of a quest's or achievement's progress text and picture.
namespace goal_colors {
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
}  // namespace goal_colors

// One row of the quest panel.
class MyQuestUi final : public UILinkBase {
public:
    void SetEntity();
    void GetSliderValue(float currentValue, float maxValue);
    void GetTextInfo(std::string_view questName, std::string_view progressStr);
    void SetQuestTxtAndImgColor(Color progressTxtColor, Color questImgColor);

    Image* QuestImg = nullptr;
    Node* NewIcon = nullptr;
    Node* ClaimedMark = nullptr;
    Slider* ProgressSlider = nullptr;
    Text* ProgressTxt = nullptr;
    Text* QuestNameTxt = nullptr;
    Text* GetRewardTxt = nullptr;
    Button* GetRewardB = nullptr;
    Image* RewardImg = nullptr;
    OnOffComponent* onOffComponent = nullptr;
};

// Shows the daily and main quests and pays their rewards; its third tab holds the achievements. Progress
// is counted by QuestSystem, and the login calendar resets the daily quests.
class QuestP final : public UILinkBase {
public:
    UI_LINK_ENUM(GetEnumButton, EButton, DailyQuestB, MainQuestB, AchivementB);

    // Makes the rows that are missing, redraws all of them and opens the daily tab.
    void SetTotalQuestUi();
    void GetRewardB(int QuestNum);
    void SetTxtInfo(int num);
    void ButtonAdder(int QuestNum);
    void SetGridContentSize();

    void OnClickDailyQuestB();
    void OnClickMainQuestB();
    void OnClickAchivementB();
    void ButtonColorChanger(int selectedButton);
    void PanelChanger(Node& obj);
    void OnVelueChanged();

    Sprite SelectedImg = nullptr;
    Sprite UnSelectImg = nullptr;
    Node* MainQuestBNewIcon = nullptr;
    Node* DailyQBNewIcon = nullptr;
    Node* MainQBNewIocn = nullptr;
    std::vector<MyQuestUi*> QuestList;
    Node* QuestPanel = nullptr;

    // "Doing" holds the quests that can be claimed, "CanDo" the incomplete ones, "Finish" the claimed.
    Node* DailyQuestP = nullptr;
    Node* DailyQuestGridTr = nullptr;
    Node* DailyDoingQuestListTr = nullptr;
    Node* DailyCanDoQuestListTr = nullptr;
    Node* DailyFinishQuestListTr = nullptr;
    Node* MainQuestP = nullptr;
    Node* MainQuestGridTr = nullptr;
    Node* MainDoingQuestListTr = nullptr;
    Node* MainCanDoQuestListTr = nullptr;
    Node* MainFinishQuestListTr = nullptr;

private:
    enum class State { Incomplete, Claimable, Claimed };

    static State StateOf(int num);
    void AddRow();
    void RefreshRow(int num);
    void MoveRow(int num, State state);
    void OpenTab(EButton tab, Node& page, Node& badge);
};
