/*
 * Turns a reward's code and count, both text, into a raised balance. PaymentOf looks the code up
 * in kRewards, parses the count and asks the row whether its balance can hold the sum.
 * GrantRewardCode goes on only if the result is Pays: it raises the balance, shows the reward,
 * refreshes the goods and saves. Each row pairs an adder with a check on the same PlayerData
 * field, so the two must be changed together.
 */
#include "items/RewardCodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/CalculatorSystem.h"
#include "frame/Game.h"
#include "items/BossRewardUi.h"
#include "online/Answer.h"
#include "online/Protocol.h"

namespace {

template <auto Balance>
void AddTo(PlayerData& player, double amount) {
    player.*Balance += amount;
}

void AddTickets(PlayerData& player, double amount) {
    player.RefreshTicket = base::ClampToInt(player.RefreshTicket + amount);
}

// Checks the sum, not the amount alone; a sum of exactly kMostInDouble still fits.
template <auto Balance>
bool TakesWhole(const PlayerData& player, double amount) {
    return player.*Balance + amount <= data::kMostInDouble;
}

// Gold is far past exact whole numbers, and only has to stay a number.
bool TakesGold(const PlayerData& player, double amount) {
    return std::isfinite(player.Gold + amount);
}

// Both the amount and the new balance must survive a round trip through float. With 16777216 held,
// 1 more is refused, because float has no 16777217. An amount of 0.5 can pass, 0.1 cannot.
bool TakesDiamonds(const PlayerData& player, double amount) {
    const double sum = double{player.Cash} + amount;
    return static_cast<float>(amount) == amount && static_cast<float>(sum) == sum;
}

// The sum is made in double, so it cannot overflow int before it is compared.
bool TakesTickets(const PlayerData& player, double amount) {
    return player.RefreshTicket + amount <= std::numeric_limits<int>::max();
}

// Gold and diamonds come as any number, everything else as a whole one. Whether the balance can hold it
// is for the balance to say.
std::optional<double> ParseAmount(std::string_view code, std::string_view text) {
    if (code == "Coin" || code == "CashFree") return base::ParseDouble(text);
    return base::ParseInt(text);
}

// Evaluated while compiling, so a word that FindBalance does not know stops the build instead of
// leaving a broken row.
consteval data::Balance BalanceOf(std::string_view word) {
    return *data::FindBalance(word);
}

}  // namespace

// The size follows data::kBalances and has to equal the 9 in the header. A forgotten row would
// still compile, as a last entry with an empty name and null functions.
const std::array<Reward, std::size(data::kBalances)> kRewards{{
    {BalanceOf("EquipPoint"), "장비포인트", AddTo<&PlayerData::EquipPoint>,
     TakesWhole<&PlayerData::EquipPoint>},
    {BalanceOf("MercenaryPoint"), "용병포인트", AddTo<&PlayerData::MercenaryPoint>,
     TakesWhole<&PlayerData::MercenaryPoint>},
    {BalanceOf("SkillPoint"), "스킬포인트", AddTo<&PlayerData::SkillPoint>,
     TakesWhole<&PlayerData::SkillPoint>},
    {BalanceOf("RunePoint"), "룬포인트", AddTo<&PlayerData::RunePoint>, TakesWhole<&PlayerData::RunePoint>},
    {BalanceOf("PetPoint"), "펫포인트", AddTo<&PlayerData::PetPoint>, TakesWhole<&PlayerData::PetPoint>},
    {BalanceOf("FreeCash"), "다이아", AddTo<&PlayerData::Cash>, TakesDiamonds},
    {BalanceOf("Coin"), "코인", AddTo<&PlayerData::Gold>, TakesGold},
    {BalanceOf("ArtifactPoint"), "유물포인트", AddTo<&PlayerData::ArtifactPoint>,
     TakesWhole<&PlayerData::ArtifactPoint>},
    {BalanceOf("RefreshCard"), "새로고침권", AddTickets, TakesTickets},
}};

// Searching for an empty word succeeds at position 0 of any text, hence the separate test.
bool Names(std::string_view text, std::string_view word) {
    return !word.empty() && text.find(word) != std::string_view::npos;
}

const Reward* FindRewardCode(std::string_view code) {
    const auto found = std::ranges::find(kRewards, code, &Reward::code);
    return code.empty() || found == kRewards.end() ? nullptr : &*found;
}

// Changes nothing, so it can be asked ahead of the payment. A count of 0 passes as an amount,
// while -1 is PaysNothing.
Payment PaymentOf(std::string_view code, std::string_view count) {
    const Reward* reward = FindRewardCode(code);
    const std::optional<double> amount = ParseAmount(code, count);
    if (!reward || !amount || *amount < 0) return Payment::PaysNothing;
    // A count past the most that the service sends may have been rounded on its way in.
    const bool isExact = *amount <= static_cast<double>(online::LargestRewardCount(code));
    return isExact && reward->takes(Player(), *amount) ? Payment::Pays : Payment::NoRoom;
}

void GrantRewardCode(const online::Dictionary& answer) {
    const std::string code = answer.Text("item_code");
    const std::string count = answer.Text("item_count");
    Log("{} {}", code, count);
    // Pays implies a known code and a parsed count, which is why neither result is tested again
    // below.
    if (PaymentOf(code, count) != Payment::Pays) return;
    const Reward* reward = FindRewardCode(code);
    const std::optional<double> amount = ParseAmount(code, count);

    // Gold is raised through the calculator, not through its row's add.
    if (code == "Coin") {
        Calculator().GoldUp(*amount, CalculatorSystem::who::Player);
    } else {
        reward->add(Player(), *amount);
    }
    Ui().bossRewardUi->ShowReward(Ui().RewardFrames[0], Ui().GoodsSprites[reward->picture], *amount,
                                  std::string(reward->name));
    RefreshGoods();
    Save({SaveKey::PlayerData});
    Log("아이템 지급");
}
