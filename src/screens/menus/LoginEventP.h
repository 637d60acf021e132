#pragma once

#include "base/DateTime.h"
#include "frame/Fwd.h"

// One day of the login calendar.
class LoginEventBoxUi final : public Component {
public:
    Image* ItemImg = nullptr;
    Node* CompleteImg = nullptr;
    Node* TodayRewardImg = nullptr;
    Text* DateTxt = nullptr;
    Text* ItemLvTxt = nullptr;
    Text* ItemCountTxt = nullptr;
    Button* GetBtn = nullptr;

    // Spare: nothing uses these yet.
    int LoginTime = 0;
};

// The login calendar of the current half month, and the daily reset. Both go by the server's time, asked
// once at each play start: the first start of a day, from 09:00, resets the daily quests and owes one box,
// and the calendar shows at every start until that box is claimed.
class LoginEventP final : public Component {
public:
    void GetServerTime();
    void SetLoginEvent();
    void GetThisDaysList();
    void CheckLoginDayTime();
    void ButtonAdder(int num);
    void OnClickLoginEventBox(int num);
    void OnClickTodayGetB();
    // Opens the calendar while it owes today's box and no tutorial is in the way.
    void ShowIfDue();

    base::DateTime dt;
    std::vector<LoginEventBoxUi*> LoginEventBoxList;
    std::vector<int> LoginEventNumList;  // each box's row of Dravik_LoginEvent
    Node* LoginEventBoxUiGrid = nullptr;
    // The calendar does not open twice in a day, so it offers to close only when it has nothing to give.
    Node* TodayGetB = nullptr;
    Node* CloseB = nullptr;

private:
    void AddBox(int num);
    bool HasBox(int num) const { return num >= 0 && num < std::ssize(LoginEventBoxList); }
    bool IsOwed(int num) const;
    void Show();
};
