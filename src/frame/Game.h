#pragma once

#include "base/Format.h"
#include "base/Log.h"
#include "data/Money.h"
#include "frame/PlayManager.h"
#include "frame/SaveKey.h"
#include "frame/WorldManager.h"
#include "ui/PlayUiManager.h"

// The short ways to the hubs, and the few steps that nearly every handler takes.

inline PlayManager& Play() {
    return *PlayManager::instance;
}

inline PlayUiManager& Ui() {
    return *PlayUiManager::instance;
}

inline WorldManager& World() {
    return *WorldManager::instance;
}

inline CalculatorSystem& Calculator() {
    return *World().calculatorSystem;
}

// Loading replaces these records, so fetch them at each use.
PlayerData& Player();
HeroStatusData& HeroRecord();
SiegeWeaponData& SiegeRecord();

// Stores these keys as they stand when the current event ends, all in one transaction. Name every key that
// the operation changed: the price as well as the goods.
void Save(std::initializer_list<SaveKey> keys);

void PlayClick();
// Redraws the currency texts.
void RefreshGoods();
// The message box: a finished text, or the message of a Dravik_PublicData key with the amount for its "@n".
void ShowNotice(std::string_view text);
void ShowMessage(std::string_view key);
void ShowMessage(std::string_view key, double amount);

using base::FormatN;
using base::Log;
using data::ChangeMoney;
