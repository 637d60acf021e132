/*
 * Turns store deliveries of diamond packs into diamonds and VIP experience. InitializePurchasing
 * hands the store the table's product codes and registers this object as its listener;
 * OnInitialized then opens the way for BuyProductID. Starting a purchase grants nothing yet: the
 * delivery arrives in ProcessPurchase, which grants, writes a receipt, commits and confirms, in
 * that order. Between registration and OnInitialized, listenedTo_ is set while storeController is
 * still null, and store purchases are turned down.
 */
#include "items/InAppSystem.h"

#include <nlohmann/json.hpp>

#include "battle/CalculatorSystem.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "online/Services.h"
#include "screens/menus/ShopP.h"
#include "storage/SaveFile.h"

namespace Quorvel::qox {
namespace {

void Grant(const Dravik_ChargeShop& pack) {
    Player().Cash += pack.AddGoods;
    Player().CurrentVipExp += Calculator().GiveVipExp(pack.Price);
    Ui().shopP->SetSlider();
    ShowNotice(fmt::format("다이아{}를 얻었습니다!", pack.AddGoods));
    RefreshGoods();
    Save({SaveKey::PlayerData});
}

}  // namespace

const Dravik_ChargeShop* FindDiamondPack(std::string_view productId) {
    return Dravik_ChargeShop::FindEntity(
        [&](const Dravik_ChargeShop& pack) { return pack.GoogleCode == productId; });
}

InAppSystem::~InAppSystem() {
    // The store holds a raw pointer to this listener, so it has to be cleared before the object
    // goes away.
    if (listenedTo_) listenedTo_->SetListener(nullptr);
}

void InAppSystem::InitializePurchasing() {
    if (IsInitialized()) return;
    std::vector<std::string> productIds;
    for (const Dravik_ChargeShop& pack : Dravik_ChargeShop::All()) {
        productIds.push_back(pack.GoogleCode.str());
        Log("템등록= {}", pack.GoogleCode);
    }
    listenedTo_ = &Host::instance->services.GetStore();
    listenedTo_->SetListener(this);
    listenedTo_->Initialize(productIds);
}

void InAppSystem::BuyProductID(const std::string& productId) {
    const Dravik_ChargeShop* pack = FindDiamondPack(productId);
    // A developer host gets the pack at once, even before the store is ready; no purchase is
    // started and no receipt is written.
    if (pack && Host::instance->isDeveloper) return Grant(*pack);
    if (!IsInitialized()) return Log("BuyProductID FAIL. Not initialized.");
    try {
        if (!storeController->IsAvailable(productId)) {
            return Log(
                "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
                "purchase");
        }
        Log("Purchasing product asychronously: '{}'", productId);
        storeController->InitiatePurchase(productId);
    } catch (const std::exception& error) {
        Log("BuyProductID: FAIL. Exception during purchase. {}", error.what());
    }
}

void InAppSystem::RestorePurchase() {
    if (!IsInitialized()) return Log("RestorePurchases FAIL. Not initialized.");
    Log("RestorePurchases FAIL. Not supported on this platform. Current = Linux");
}

void InAppSystem::OnInitializeFailed(const std::string& reason) {
    Log("OnInitializeFailed InitializationFailureReason:{}", reason);
}

void InAppSystem::ProcessPurchase(const online::Purchase& purchase) {
    const Dravik_ChargeShop* pack = FindDiamondPack(purchase.productId);
    // Left unconfirmed, so that a version which knows the product still gets it.
    if (!pack) return Log("ProcessPurchase: FAIL. Unknown product: '{}'", purchase.productId);

    DataManager& dataManager = *World().dataManager;
    const std::string receiptKey = "Purchase_" + purchase.transactionId;
    // The store may deliver one transaction several times. If its receipt exists, the grant is
    // skipped but the code still goes on to confirm, or the deliveries would not end.
    if (!Host::instance->saveFile.Exists(receiptKey)) {
        Grant(*pack);
        dataManager.SaveLocal(receiptKey, purchase.productId);
    }
    // When the commit fails the purchase stays unconfirmed, so the store will deliver it again.
    if (dataManager.CommitAndSync()) listenedTo_->Confirm(purchase.transactionId);
}

void InAppSystem::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
    Log("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", productId, reason);
}

void InAppSystem::OnInitialized() {
    Log("OnInitialized : PASS");
    storeController = listenedTo_;
    for (const Dravik_ChargeShop& pack : Dravik_ChargeShop::All()) {
        if (storeController->IsAvailable(pack.GoogleCode.str())) Log("{} Can buy", pack.GoogleCode);
    }
}

}  // namespace Quorvel::qox
