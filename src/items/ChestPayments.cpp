/*
 * Offers a chest in each payment column and opens it once its cost is collected. Offer binds the
 * button and shows the chest; a click runs Open, which checks the stock, calls the column's
 * Collect and only then draws. Both steps build the key from the current itemKind, so the kind
 * must be set before Offer.
 */
#include "items/ChestPayments.h"

#include "frame/DataManager.h"
#include "frame/LoginTimeChecker.h"
#include "frame/SceneUpdate.h"
#include "items/ItemSystem.h"
#include "ui/AnnounceBoxUi.h"

namespace Quorvel::qox {
namespace {

constexpr std::size_t kStockLimit = 100;

// Only equipment and runes have a limit: 99 pieces still pass, 100 do not.
bool IsStockFull(ChestKind kind) {
    return (kind == ChestKind::Equip && Play().EquipDic.size() >= kStockLimit) ||
           (kind == ChestKind::Rune && Play().RuneDic.size() >= kStockLimit);
}

template <class Balance>
bool Pay(Balance& balance, double price, std::string_view refusalKey) {
    // An exact balance is enough: 100 against a price of 100 leaves 0. A refusal changes and saves
    // nothing.
    if (balance < price) {
        ShowMessage(refusalKey, price);
        return false;
    }
    balance -= static_cast<Balance>(price);
    Save({SaveKey::PlayerData});
    RefreshGoods();
    return true;
}

}  // namespace

bool PayPoints(ChestKind kind, double price) {
    return Pay(Player().*InfoOf(kind).points, price, "Msg_NotEnough_Point");
}

void ChestPayment::SetBox(const std::string& key) {
    const Dravik_ChestBox& chest = Dravik_ChestBox::AtKey(key);
    TitleTxt->Set(chest.BoxName);
    ChestImg->sprite = chest.ImgAdress.empty() ? nullptr : LoadSprite(chest.ImgAdress);
    ShowCost(chest);
}

std::string ChestPayment::KeyOf(bool repeats) const {
    return InfoOf(itemKind).ChestKey(keyWord_, repeats);
}

void ChestPayment::Offer(bool repeats) {
    // Clears the handler of the previous mode; otherwise one click would open both the single and
    // the repeated chest.
    SetButton();
    GetB->onClick.Add(*this, [this, repeats] { Open(repeats); });
    SetBox(KeyOf(repeats));
}

void ChestPayment::Open(bool repeats) {
    PlayClick();
    // Checked before Collect, so that a full inventory costs the player nothing. The cash column
    // skips it, as its hasStockLimit_ is false.
    if (hasStockLimit_ && IsStockFull(itemKind)) return ShowNotice("인벤토리 제한 수량 초과입니다.");
    const Dravik_ChestBox& chest = Dravik_ChestBox::AtKey(KeyOf(repeats));
    if (!Collect(chest)) return;
    ItemSystem& items = *Play().itemSystem;
    if (!repeats) return items.Draw(itemKind, chest.idNum);
    items.StartRoutine(items.GiveItemRepeat(chest.ItemRepeatCount, InfoOf(itemKind).drawName, chest.idNum,
                                            chest.ItemLvMin, chest.ItemLvMax));
}

void FreeTimeComponent::LateUpdate() {
    const bool isReady = SecondsLeft(shownKey_) <= 0;
    ReadyMark->SetActive(isReady);
    WaitingMark->SetActive(!isReady);
}

float FreeTimeComponent::SecondsLeft(const std::string& key) {
    const auto& timers = Play().TimeChestBoxDataDic;
    const auto timer = timers.find(key);
    // A chest without a timer counts as ready.
    return timer == timers.end() ? 0 : timer->second.LeftTime;
}

void FreeTimeComponent::ShowCost(const Dravik_ChestBox& chest) {
    Play().sceneUpdate->NowKey = shownKey_ = chest.keyName.str();
    Play().loginTimeChecker->StartTimeCheck(shownKey_);
    Play().sceneUpdate->ShowFreeBoxTimeTxt();
}

// Refuses while time is left, otherwise restarts the wait: a StartTimeLeft of 300000 becomes a
// LeftTime of 300.
bool FreeTimeComponent::Collect(const Dravik_ChestBox& chest) {
    const std::string key = chest.keyName.str();
    if (SecondsLeft(key) > 0) {
        Ui().announceBoxUi->SetAdAnnounce();
        return false;
    }
    // Not left to the server's answer: until that came, the chest could be opened again and again.
    Play().TimeChestBoxDataDic[key].LeftTime = chest.StartTimeLeft / 1000;
    World().dataManager->SaveNewChestBoxTimeEach(key);
    // Runs ShowCost again, which starts the time check for the new wait.
    SetBox(key);
    return true;
}

void PricedChestPayment::ShowCost(const Dravik_ChestBox& chest) {
    Price = chest.Price;
    PriceTxt->Set(FormatN(Price, 0));
}

bool PointGetComponent::Collect(const Dravik_ChestBox& chest) {
    // Charges the row's price, not the Price field, which only feeds the label.
    return PayPoints(itemKind, chest.Price);
}

bool CashGetComponent::Collect(const Dravik_ChestBox& chest) {
    return Pay(Player().Cash, chest.Price, "Msg_NotEnough_Cash");
}

}  // namespace Quorvel::qox
