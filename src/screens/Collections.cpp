/*
 * Holds the checks, payments and price displays that the collection screens share. The checks show
 * the player a message when they refuse, so callers only need to stop. TryUpgradeGear chains them
 * and changes the level only after the payment went through.
 */
#include "screens/Collections.h"

#include <cmath>

#include "battle/CalculatorSystem.h"
#include "frame/Game.h"
#include "frame/Library.h"
#include "items/QuestSystem.h"
#include "ui/UiBaseComponent.h"

namespace collections {

bool IsBelowLimit(int lv, int limit) {
    if (lv >= limit) ShowMessage("Msg_MaxLimit");
    return lv < limit;
}

bool HasGold(double cost) {
    const bool isEnough = Player().Gold >= cost;
    if (!isEnough) ShowMessage("Msg_NotEnough_Coin", cost);
    return isEnough;
}

bool TrySpendPoints(double PlayerData::*points, double cost) {
    double& balance = Player().*points;
    if (balance < cost) {
        // Shown whole, a cost of 5.75 would ask for the 5 points that were not enough.
        ShowMessage("Msg_NotEnough_Point", std::ceil(cost));
        return false;
    }
    // With 6 points and a cost of 5.75, 5 are taken and 1 is left.
    balance -= std::trunc(cost);
    Save({SaveKey::PlayerData});
    RefreshGoods();
    return true;
}

void ShowLevelPrice(Text& price, bool isAtCap, double cost) {
    price.Set(isAtCap ? Dravik_PublicData::Text("Text_MaxLevel") : ChangeMoney(cost));
    // Hides or shows everything that shares the price's parent, so nothing unrelated may be placed
    // there.
    for (Node* beside : price.node().Parent()->Children()) {
        if (beside != &price.node()) beside->SetActive(!isAtCap);
    }
}

void ShowLevelPrice(Text& price, Text& secondPrice, bool isAtCap, double cost, double secondCost) {
    ShowLevelPrice(price, isAtCap, cost);
    secondPrice.Set(ChangeMoney(secondCost));
    secondPrice.node().Parent()->SetActive(!isAtCap);
}

bool TryUpgradeGear(int& lv, double PlayerData::*points, double cost, SaveKey list,
                    const std::function<bool()>& mayRaise) {
    // Payment comes last, so a refusal by the cap or by mayRaise costs nothing. An empty mayRaise
    // counts as consent.
    if (!IsBelowLimit(lv) || (mayRaise && !mayRaise()) || !TrySpendPoints(points, cost)) return false;
    ++lv;
    Save({list});
    deed::Count(deed::kUpgradeGear);
    return true;
}

std::string RateText(int rate, int lv) {
    // A rate of 20000 millionths at level 30 gives 0.6.
    const double value = rate / CalculatorSystem::rate * lv;
    return value < 10 ? base::ToText(value) : ChangeMoney(value);
}

void BindClose(Button& button, Component& panel) {
    button.onClick.Add(panel, [&panel] { panel.node().Get<UiBaseComponent>()->OnClickXUiObj(); });
}

// Null matches no button and so hides them all.
void ShowOnly(const Button* shown, std::initializer_list<Button*> buttons) {
    for (Button* button : buttons) button->node().SetActive(button == shown);
}

void Relayout(std::initializer_list<Node*> lists) {
    for (Node* list : lists) Play().library->SetVerticalRectTransform(*list);
}

}  // namespace collections
