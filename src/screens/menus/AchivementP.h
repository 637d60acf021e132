#pragma once

#include "frame/Fwd.h"

// One row of the achievement list.
class MyAchivementUi final : public Component {
public:
    void SetEntity() {}
    void SetQuestTxtAndImgColor(Color progressTxtColor, Color questImgColor);
    void GetTextInfo(std::string_view questName, std::string_view progressStr);

    Image* AchivementImg = nullptr;
    Image* RewardKindImg = nullptr;
    Node* NewIcon = nullptr;
    Text* AchivementNameTxt = nullptr;
    Slider* ProgressSlider = nullptr;  // runs from 0 to 1
    Button* GetB = nullptr;
    Text* GetBTxt = nullptr;
    Text* CurrentProgressTxt = nullptr;
};

// The quest panel's third tab. An achievement is a ladder of goals: claiming one pays diamonds, raises the
// goal and starts the count again.
class AchivementP final : public Component {
public:
    // Makes the rows that are missing and redraws all of them.
    void SetAchivementUi();
    void SetTextInfo(int achiveListNum);
    void ButtonAdder(int achiveListNum);
    void OnClickGetB(int achiveListNum);
    void UpFinishAchive();
    void OnVelueChanged() {}
    void LayOutLists();

    Node* UiBNewIcon = nullptr;
    Node* AchivementPanel = nullptr;
    std::vector<MyAchivementUi*> AchivementUiList;
    Node* ProgressingTr = nullptr;
    Node* FinishListTr = nullptr;

private:
    void AddRow();
    void SetGradeTextInfo();
};
