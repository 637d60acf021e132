/*
 * Simulates a shop whose payments survive a restart. InitiatePurchase puts a product on the sheet,
 * and the player ends it with Buy or Cancel. Buy writes a receipt before it posts the purchase,
 * and Confirm removes that receipt. Initialize posts whatever receipts are left, so a purchase can
 * reach the listener more than once until it is confirmed.
 */
#include "online/standin/StandInStore.h"

#include <algorithm>
#include <utility>

#include "online/PrivateFile.h"
#include "online/Secrets.h"

namespace online {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReceipt = ".receipt";
constexpr std::size_t kTransactionDigits = 32;

}  // namespace

StandInStore::StandInStore(EventQueue& events, const NetworkConditions& conditions, fs::path folder)
    : events_(events), conditions_(conditions), folder_(std::move(folder)), listener_(events) {}

void StandInStore::Initialize(const std::vector<std::string>& productIds) {
    try {
        // A receipt that a kill cut short stands for a payment that never went through.
        RemoveDrafts(folder_);
        // Read before anything is posted or stored: if a receipt cannot be read, the listener gets
        // only the failure, and the product list stays as it was.
        const std::vector<Purchase> unconfirmed = UnconfirmedPurchases();
        productIds_ = productIds;
        listener_.Post(&StoreListener::OnInitialized);
        for (const Purchase& purchase : unconfirmed)
            listener_.Post(&StoreListener::ProcessPurchase, purchase);
    } catch (const std::exception& error) {
        listener_.Post(&StoreListener::OnInitializeFailed, std::string(error.what()));
    }
}

std::vector<Purchase> StandInStore::UnconfirmedPurchases() const {
    std::vector<Purchase> purchases;
    // The folder may not exist yet, and iterating over a missing one would throw.
    if (!fs::exists(folder_)) return purchases;
    for (const fs::path& file : fs::directory_iterator(folder_)) {
        if (file.extension() == kReceipt) purchases.push_back({ReadPrivateFile(file), file.stem().string()});
    }
    return purchases;
}

bool StandInStore::IsAvailable(const std::string& productId) const {
    return std::ranges::count(productIds_, productId) > 0;
}

void StandInStore::InitiatePurchase(const std::string& productId) {
    if (!IsAvailable(productId)) return Fail(productId, "ProductUnavailable");
    if (IsShowing()) return Fail(productId, "ExistingPurchasePending");
    onSheet_ = productId;
}

void StandInStore::Confirm(const std::string& transactionId) {
    // filename() drops any folders in the id, so "a/b" removes "b.receipt" in the store's own
    // folder. The removal waits its turn in the queue.
    events_.Post([receipt = folder_ / fs::path(transactionId + kReceipt).filename()] {
        // A receipt that stays is only delivered once more.
        std::error_code ignored;
        fs::remove(receipt, ignored);
    });
}

void StandInStore::Buy() {
    if (!IsShowing()) return;
    // Taking the product off the sheet first closes it whatever the outcome, so a new purchase can
    // begin even after a failure.
    const Purchase purchase{std::exchange(onSheet_, {}), RandomHex(kTransactionDigits)};
    if (conditions_.outage) return Fail(purchase.productId, "PurchasingUnavailable");
    try {
        // If the write throws, the purchase is reported as failed and never delivered.
        WritePrivateFile(folder_ / (purchase.transactionId + kReceipt), purchase.productId);
        listener_.Post(&StoreListener::ProcessPurchase, purchase);
    } catch (const std::exception& error) {
        Fail(purchase.productId, error.what());
    }
}

void StandInStore::Cancel() {
    if (IsShowing()) Fail(std::exchange(onSheet_, {}), "UserCancelled");
}

void StandInStore::Fail(const std::string& productId, std::string reason) {
    listener_.Post(&StoreListener::OnPurchaseFailed, productId, std::move(reason));
}

}  // namespace online
