#pragma once

#include "frame/Fwd.h"
#include "online/Store.h"

namespace Quorvel::qox {

// Null for a product that the table does not know.
const Dravik_ChargeShop* FindDiamondPack(std::string_view productId);

// Buys diamond packs from the store. The store delivers a purchase until it is confirmed, so a purchase is
// confirmed only once its diamonds and its transaction id are on the disk, and a known id grants nothing.
class InAppSystem final : public Component, public online::StoreListener {
public:
    ~InAppSystem() override;

    bool IsInitialized() const { return storeController != nullptr; }
    void InitializePurchasing();
    void BuyProductID(const std::string& productId);
    void RestorePurchase();

    void OnInitializeFailed(const std::string& reason) override;
    void ProcessPurchase(const online::Purchase& purchase) override;
    void OnPurchaseFailed(const std::string& productId, const std::string& reason) override;
    void OnInitialized() override;

    online::Store* storeController = nullptr;  // null until the store has initialised

private:
    online::Store* listenedTo_ = nullptr;
};

}  // namespace Quorvel::qox
