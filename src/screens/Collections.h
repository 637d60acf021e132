#pragma once

#include <functional>

#include "frame/Fwd.h"
#include "frame/PlayerData.h"
#include "frame/SaveKey.h"

// What the mercenaries, their gear, the pets and the artifacts have in common: lists of cards, and levels
// that are bought with points.
namespace collections {

inline constexpr int kMaxLv = 300;
inline constexpr int kMaxSiegeLv = 1000;

// These three tell the player why when they answer false.
bool IsBelowLimit(int lv, int limit = kMaxLv);
bool HasGold(double cost);
// Needs the whole cost but takes only its whole part, and stores the new balance.
bool TrySpendPoints(double PlayerData::*points, double cost);

// A level button's price; at the cap, the word for it instead, without the currency's picture beside it.
void ShowLevelPrice(Text& price, bool isAtCap, double cost);
// The same for a level paid in two currencies: at the cap the first says so and the second goes away.
void ShowLevelPrice(Text& price, Text& secondPrice, bool isAtCap, double cost, double secondCost);

// One level more for a piece of gear, wherever it is worn: the level cap, then the caller's own condition,
// then the points. Counts the upgrade and stores the list that holds the piece. False, with the reason
// shown, when it is refused.
bool TryUpgradeGear(int& lv, double PlayerData::*points, double cost, SaveKey list,
                    const std::function<bool()>& mayRaise = {});

// A table's rate in millionths times a level. Small values keep their decimals, or they would read 0.
std::string RateText(int rate, int lv);

// Makes the button close the panel, and the chest panel with it.
void BindClose(Button& button, Component& panel);
void ShowOnly(const Button* shown, std::initializer_list<Button*> buttons);
void Relayout(std::initializer_list<Node*> lists);

}  // namespace collections
