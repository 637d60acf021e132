/*
 * Checks a price against the caller's balances and, if each cost is covered, subtracts it there
 * and returns the next level. For "Mercenary" the price is also taken from the player's stored
 * goods and saved.
 */
#include "screens/hero/UpgradeButtonComponent.h"

#include "frame/Game.h"

void UpgradeButtonComponent::SetUpgradeCostInfo(std::span<const double> needCosts) {
    for (std::size_t i = 0; i < needCosts.size(); ++i) NeedCostTxts.at(i)->Set(ChangeMoney(needCosts[i]));
}

int UpgradeButtonComponent::TryUpgrade(std::span<const double> needCosts, std::span<double> HaveCosts,
                                       int currentlv) {
    Log("NeedCost Count={}", needCosts.size());
    // Costs of {100, 5} fail against {100, 4} for the second entry and against {100} for the
    // missing one. Nothing is subtracted until the whole price has passed.
    bool isEnough = HaveCosts.size() >= needCosts.size();
    for (std::size_t i = 0; i < std::min(needCosts.size(), HaveCosts.size()); ++i) {
        Log("NeedCost{} = {}", i, needCosts[i]);
        Log("HaveCost{} = {}", i, HaveCosts[i]);
        if (HaveCosts[i] < needCosts[i]) isEnough = false;
    }
    if (!isEnough) {
        Log("재화부족~");
        ShowNotice("재화부족");
        return currentlv;
    }

    // Must be stored before MinusGoods runs, which takes the gold cost from entry 0 and the point
    // cost from entry 1.
    NeedCosts.assign(needCosts.begin(), needCosts.end());
    for (std::size_t i = 0; i < needCosts.size(); ++i) {
        Log("응~ 재화 안부족~");
        HaveCosts[i] -= needCosts[i];
    }
    MinusGoods(UpgradeWho);
    SetUpgradeCostInfo(needCosts);
    return currentlv + 1;
}

void UpgradeButtonComponent::MinusGoods(std::string_view who) {
    if (who != "Mercenary") return;
    Player().Gold -= NeedCosts.at(0);
    Player().MercenaryPoint -= NeedCosts.at(1);
    Save({SaveKey::PlayerData});
}
