#pragma once

#include <span>

#include "frame/Fwd.h"

// A button's price in several currencies, and the paying of it.
class UpgradeButtonComponent final : public Component {
public:
    void SetUpgradeCostInfo(std::span<const double> needCosts);
    // Returns the level afterwards: one higher if every balance covers its cost.
    int TryUpgrade(std::span<const double> needCosts, std::span<double> HaveCosts, int currentlv);
    void MinusGoods(std::string_view who);
    void CheckNotEnoughGoods() {}

    Text* LvTxt = nullptr;
    std::vector<Text*> NeedCostTxts;
    std::vector<double> NeedCosts;  // as last paid
    std::string UpgradeWho;
    Button* UpgradeButton = nullptr;
};
