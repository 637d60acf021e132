#pragma once

#include <array>

#include "data/Rewards.h"
#include "frame/PlayerData.h"
#include "ui/PlayUiManager.h"

namespace online {
class Dictionary;
}

// A balance that quests, the login calendar, mail and coupons can raise, and the words they know it by.
struct Reward : data::Balance {
    std::string_view name;
    void (*add)(PlayerData& player, double amount);
    // Whether the balance takes the whole amount exactly and stays within what its field holds.
    bool (*takes)(const PlayerData& player, double amount);
};

// What paying a mail's or coupon's reward would do now.
enum class Payment {
    Pays,
    PaysNothing,  // an unknown code, or a count that is no amount
    NoRoom,       // the balance could not take it whole
};

// In the order in which a text that names several of them is paid.
extern const std::array<Reward, 9> kRewards;

// Whether a table's text names the word. No text names the empty word.
bool Names(std::string_view text, std::string_view word);
// Null unless the code is exactly one that mail and coupons can carry.
const Reward* FindRewardCode(std::string_view code);
Payment PaymentOf(std::string_view code, std::string_view count);
// Pays the "item_code" and "item_count" of a used mail or coupon, shows the reward and saves, unless its
// payment is not Pays.
void GrantRewardCode(const online::Dictionary& answer);
