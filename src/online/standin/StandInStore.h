#pragma once

#include <filesystem>

#include "online/EventQueue.h"
#include "online/NetworkConditions.h"
#include "online/Store.h"

namespace online {

// A store in which everything is free. Each unconfirmed purchase is a receipt file, named after its
// transaction and holding its product's id, which is on the disk before the game hears of it.
class StandInStore final : public Store, public PurchaseSheet {
public:
    StandInStore(EventQueue& events, const NetworkConditions& conditions, std::filesystem::path folder);

    void SetListener(StoreListener* listener) override { listener_.Set(listener); }
    void Initialize(const std::vector<std::string>& productIds) override;
    bool IsAvailable(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void Confirm(const std::string& transactionId) override;

    bool IsShowing() const override { return !onSheet_.empty(); }
    const std::string& ProductId() const override { return onSheet_; }
    void Buy() override;
    void Cancel() override;

private:
    std::vector<Purchase> UnconfirmedPurchases() const;
    void Fail(const std::string& productId, std::string reason);

    EventQueue& events_;
    const NetworkConditions& conditions_;
    std::filesystem::path folder_;
    ListenerSlot<StoreListener> listener_;
    std::vector<std::string> productIds_;
    std::string onSheet_;
};

}  // namespace online
