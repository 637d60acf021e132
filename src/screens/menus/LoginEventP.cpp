#include "screens/menus/LoginEventP.h"

#include "data/Rewards.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "items/ItemSystem.h"
#include "items/RewardCodes.h"
#include "ui/TutorialP.h"
#include "ui/TutorialUi.h"

using base::DateTime;

namespace {

constexpr int kResetHour = 9;
constexpr int kLastDayOfFirstHalf = 15;

bool IsSameMonth(DateTime a, DateTime b) {
    return a.Year() == b.Year() && a.Month() == b.Month();
}

bool IsOnOffer(const Dravik_LoginEvent& day, DateTime now) {
    const std::optional<DateTime> last = DateTime::Parse(day.LastDate);
    if (!last || !IsSameMonth(*last, now)) return false;
    const std::optional<DateTime> start = DateTime::Parse(day.StartDate);
    return start && start->Date() <= now.Date() && now.Date() <= last->Date();
}

// The calendar waits until the new player's first two overlays are over, and never opens over a speaker.
bool IsTutorialInTheWay() {
    const auto isOpen = [](const TutorialUi* overlay) { return overlay->node().IsActive(); };
    return Player().TutorialProgress < tutorial::kRebirthDue ||
           std::ranges::any_of(Ui().tutorialP->Tutorialsobj, isOpen);
}

// Half months, counted on from year 1.
int PeriodOf(DateTime time) {
    return (time.Year() * 12 + time.Month() - 1) * 2 + (time.Day() > kLastDayOfFirstHalf ? 1 : 0);
}

// Only a clock that moves forward begins one: a clock set back must not pay the first days again.
bool HasNewPeriodBegun(DateTime lastLogin, DateTime now) {
    return PeriodOf(now) > PeriodOf(lastLogin);
}

void Pay(const Dravik_LoginEvent& day) {
    if (day.RewardCode == data::kCalendarEquipment) {
        Play().itemSystem->EquipmentEventAdd(day.RewardCode, day.ProductLv);
        Save({SaveKey::EquipDataList});
    }
    for (const Reward& reward : kRewards) {
        if (Names(day.RewardCode, reward.code) && reward.code != data::kCalendarUnpaid) {
            reward.add(Player(), std::trunc(day.ProductCount));
        }
    }
}

}  // namespace

void LoginEventP::GetServerTime() {
    World().dataManager->RequestServerTime(Guard([this](std::optional<DateTime> now) {
        if (!now) return Log("실패");
        dt = *now;
        Log("ServerTime{}", dt.ToText());
        SetLoginEvent();
    }));
}

void LoginEventP::GetThisDaysList() {
    LoginEventNumList.clear();
    for (const Dravik_LoginEvent& day : Dravik_LoginEvent::All()) {
        if (IsOnOffer(day, dt)) LoginEventNumList.push_back(day.Index);
    }
    if (HasNewPeriodBegun(Player().LastLoginDt, dt)) {
        Player().EventLoginCount = 0;
        // A box still owed belonged to the period that is over.
        Player().isLoginRewardDue = false;
        Save({SaveKey::PlayerData});
    }
}

void LoginEventP::SetLoginEvent() {
    GetThisDaysList();
    for (LoginEventBoxUi* box : std::exchange(LoginEventBoxList, {})) box->node().Destroy();
    for (int num = 0; num < std::ssize(LoginEventNumList); ++num) AddBox(num);
    // The daily reset does not wait for a calendar: one of the designer's own may have no box today.
    CheckLoginDayTime();
}

void LoginEventP::AddBox(int num) {
    const Dravik_LoginEvent& day = Dravik_LoginEvent::At(LoginEventNumList[num]);
    LoginEventBoxUi& box = *Instantiate("Prefabs/LoginEventUi", *LoginEventBoxUiGrid).Get<LoginEventBoxUi>();
    LoginEventBoxList.push_back(&box);
    box.DateTxt->Set(fmt::format("{} 일차", num + 1));
    box.ItemCountTxt->Set(base::ToText(day.ProductCount));
    box.ItemLvTxt->Set({});
    box.ItemImg->sprite = Ui().GoodsSprites.at(day.GoodsSpriteNum);
    ButtonAdder(num);

    const int today = Player().EventLoginCount;
    box.CompleteImg->SetActive(num < today);
    box.TodayRewardImg->SetActive(num == today);
    box.GetBtn->SetInteractable(num == today);
}

// The day's box is owed from the reset until it is claimed, across any number of starts in between.
void LoginEventP::CheckLoginDayTime() {
    Log("CheckLoginDayTime!");
    const bool isNewDay = dt.Date() > Player().LastLoginDt.Date() && dt.Hour() >= kResetHour;
    if (isNewDay) {
        Player().LastLoginDt = dt;
        Player().isLoginRewardDue = HasBox(Player().EventLoginCount);
        for (const Dravik_Quest& quest : Dravik_Quest::All()) {
            if (Names(quest.keyName, "Daily")) Play().QuestDataList.at(quest.Index) = {};
        }
        Save({SaveKey::QuestDataList, SaveKey::PlayerData});
    }
    // With every box claimed, the new day still shows the calendar once, to be closed.
    if (isNewDay && !LoginEventBoxList.empty() && !IsTutorialInTheWay()) return Show();
    ShowIfDue();
}

void LoginEventP::ShowIfDue() {
    if (IsOwed(Player().EventLoginCount) && !IsTutorialInTheWay()) Show();
}

void LoginEventP::Show() {
    const bool isOwed = IsOwed(Player().EventLoginCount);
    TodayGetB->SetActive(isOwed);
    CloseB->SetActive(!isOwed);
    node().SetActive(true);
}

bool LoginEventP::IsOwed(int num) const {
    return HasBox(num) && Player().isLoginRewardDue;
}

void LoginEventP::ButtonAdder(int num) {
    LoginEventBoxList.at(num)->GetBtn->onClick.Add(*this, [this, num] { OnClickLoginEventBox(num); });
}

void LoginEventP::OnClickLoginEventBox(int num) {
    if (!IsOwed(num)) return;
    PlayClick();
    Pay(Dravik_LoginEvent::At(LoginEventNumList[num]));
    Player().isLoginRewardDue = false;
    ++Player().EventLoginCount;
    ++Player().TotalLoginDays;
    Save({SaveKey::PlayerData});
    RefreshGoods();
    node().SetActive(false);
}

void LoginEventP::OnClickTodayGetB() {
    OnClickLoginEventBox(Player().EventLoginCount);
}
