#include "screens/menus/LoginEventP.h"

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "items/ItemSystem.h"
#include "screens/menus/RewardCodes.h"

using base::DateTime;

namespace {

constexpr int kResetHour = 9;
constexpr int kLastDayOfFirstHalf = 15;
constexpr std::string_view kEquipmentCode = "Equip";

bool IsSameMonth(DateTime a, DateTime b) {
    return a.Year() == b.Year() && a.Month() == b.Month();
}

bool IsOnOffer(const Dravik_LoginEvent& day, DateTime now) {
    const std::optional<DateTime> last = DateTime::Parse(day.LastDate);
    if (!last || !IsSameMonth(*last, now)) return false;
    const std::optional<DateTime> start = DateTime::Parse(day.StartDate);
    return start && start->Date() <= now.Date() && now.Date() <= last->Date();
}

bool HasNewPeriodBegun(DateTime lastLogin, DateTime now) {
    return !IsSameMonth(lastLogin, now) ||
           (lastLogin.Day() <= kLastDayOfFirstHalf && now.Day() > kLastDayOfFirstHalf);
}

void Pay(const Dravik_LoginEvent& day) {
    if (day.RewardCode == kEquipmentCode) {
        Play().itemSystem->EquipmentEventAdd(day.RewardCode, day.ProductLv);
        Save({SaveKey::EquipDataList});
    }
    for (const Reward& reward : kRewards) {
        // The calendar pays no gold.
        if (Names(day.RewardCode, reward.code) && reward.code != "Coin") {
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
        Save({SaveKey::PlayerData});
    }
}

void LoginEventP::SetLoginEvent() {
    GetThisDaysList();
    for (LoginEventBoxUi* box : std::exchange(LoginEventBoxList, {})) box->node().Destroy();
    for (int num = 0; num < std::ssize(LoginEventNumList); ++num) AddBox(num);
    if (!LoginEventBoxList.empty()) CheckLoginDayTime();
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

void LoginEventP::CheckLoginDayTime() {
    Log("CheckLoginDayTime!");
    if (dt.Date() <= Player().LastLoginDt.Date() || dt.Hour() < kResetHour) return;
    Player().LastLoginDt = dt;
    Show();
    for (const Dravik_Quest& quest : Dravik_Quest::All()) {
        if (Names(quest.keyName, "Daily")) Play().QuestDataList.at(quest.Index) = {};
    }
    Save({SaveKey::QuestDataList, SaveKey::PlayerData});
}

void LoginEventP::Show() {
    owesReward_ = HasBox(Player().EventLoginCount);
    TodayGetB->SetActive(owesReward_);
    CloseB->SetActive(!owesReward_);
    node().SetActive(true);
}

void LoginEventP::ButtonAdder(int num) {
    LoginEventBoxList.at(num)->GetBtn->onClick.Add(*this, [this, num] { OnClickLoginEventBox(num); });
}

void LoginEventP::OnClickLoginEventBox(int num) {
    if (!HasBox(num) || !std::exchange(owesReward_, false)) return;
    PlayClick();
    Pay(Dravik_LoginEvent::At(LoginEventNumList[num]));
    ++Player().EventLoginCount;
    ++Player().TotalLoginDays;
    Save({SaveKey::PlayerData});
    RefreshGoods();
    node().SetActive(false);
}

void LoginEventP::OnClickTodayGetB() {
    OnClickLoginEventBox(Player().EventLoginCount);
}
