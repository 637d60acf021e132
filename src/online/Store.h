#pragma once

#include <string>
#include <vector>

namespace online {

struct Purchase {
    std::string productId;
    // Unique to the purchase and the same at each delivery of it.
    std::string transactionId;
};

// A store's events. They come in a later Services::Pump.
class StoreListener {
public:
    virtual ~StoreListener() = default;

    virtual void OnInitializeFailed(const std::string& reason) = 0;
    // Comes again after each Initialize until the purchase is confirmed.
    virtual void ProcessPurchase(const Purchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, const std::string& reason) = 0;
    virtual void OnInitialized() = 0;
};

// Sells consumable products.
class Store {
public:
    virtual ~Store() = default;

    // A listener that dies before the store sets nullptr.
    virtual void SetListener(StoreListener* listener) = 0;
    virtual void Initialize(const std::vector<std::string>& productIds) = 0;
    virtual bool IsAvailable(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Takes effect in the next Services::Pump, so after the commit of the event that granted the purchase.
    virtual void Confirm(const std::string& transactionId) = 0;
};

// The stand-in store's purchase sheet, for the view that draws it. No money moves.
class PurchaseSheet {
public:
    virtual ~PurchaseSheet() = default;

    virtual bool IsShowing() const = 0;
    virtual const std::string& ProductId() const = 0;
    virtual void Buy() = 0;
    virtual void Cancel() = 0;
};

}  // namespace online
