/*
 * Builds a shop card for each Dravik_ChargeShop row and ties its button to a purchase; separately,
 * it fills the chest timers. A click carries only a number, which finds the card in CashBoxUiList
 * and, from it, the product id to buy.
 */
#include "items/ShopSystem.h"

#include "frame/Game.h"
#include "items/InAppSystem.h"
#include "screens/menus/ShopP.h"

namespace Quorvel::qox {

// Cards are looked up by pack.Index as a list position, so the list must start empty and the rows
// must come in the order 0, 1, 2.
void ShopSystem::SetCashBoxUi() {
    ShopP& shop = *Ui().shopP;
    for (const Dravik_ChargeShop& pack : Dravik_ChargeShop::All()) {
        CashBoxUi& card = *Instantiate("Prefabs/CashBoxUi", *shop.CashBuyTr).Get<CashBoxUi>();
        shop.CashBoxUiList.push_back(&card);
        card.idNum = pack.Index;
        card.GoogleCode = pack.GoogleCode;
        card.OneStoreCode = pack.OneStoreCode;
        card.Sort = pack.Sort;
        card.AddGoods = pack.AddGoods;
        card.SubTxt->Set(fmt::format("{}\n{}KRW", pack.SubString, pack.Price));
        card.img->sprite = Ui().CashBoxSprites[pack.Index];
        card.PriceTxt->Set(std::to_string(pack.Price));
        // Has to follow push_back, because it finds the new card through the list.
        SetCashBuyBtn(pack.Index);
    }
    // Sorted as a whole: moving each card to its place in turn would shift the ones placed before.
    std::vector<CashBoxUi*> cards = shop.CashBoxUiList;
    std::ranges::stable_sort(cards, {}, &CashBoxUi::Sort);
    for (CashBoxUi* card : cards) card->node().SetAsLastSibling();
}

void ShopSystem::SetCashBuyBtn(int num) {
    Ui().shopP->CashBoxUiList.at(num)->Btn->onClick.Add(*this, [this, num] { OnClickBuyCash(num); });
}

void ShopSystem::OnClickBuyCash(int num) {
    PlayClick();
    const std::string& productId = Ui().shopP->CashBoxUiList.at(num)->GoogleCode;
    Play().inAppSystem->BuyProductID(productId);
    Log("buttonInit : {}", productId);
}

// Timers that already exist are left alone, so a second call does not set running countdowns back.
// A StartTimeLeft of 90000 becomes 90.
void ShopSystem::SetTimeChestBoxDataList() {
    auto& timers = Play().TimeChestBoxDataDic;
    if (!timers.empty()) return;
    for (const Dravik_ChestBox& chest : Dravik_ChestBox::All()) {
        if (chest.keyName.find("Time") == std::string::npos) continue;
        timers[chest.keyName.str()].LeftTime = chest.StartTimeLeft / 1000;
    }
}

}  // namespace Quorvel::qox
