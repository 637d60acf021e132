/*
 * Claims rewards, opens chests, turns pieces into mercenaries, artifacts and pets, and dresses the
 * party and the hero. The methods that return a bool report whether they found work, so the caller
 * can try them in turn and stop at the first that did. SplitIncome sets points aside in savings_,
 * which OpenChest spends; both keep lastPoints_ in step, so that a purchase is not mistaken for a
 * loss of income. PlanDressing presses nothing and returns an errand for the caller to weigh
 * against upgrades.
 */
#include "bot/Collector.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>

#include "battle/CalculatorSystem.h"
#include "data/Tables.h"
#include "engine/ui/Widgets.h"
#include "frame/Game.h"
#include "items/ChestBoxEntity.h"
#include "items/ChestPayments.h"
#include "items/QuestSystem.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryItemInfoP.h"
#include "screens/hero/MercenaryP.h"
#include "screens/hero/MyMercenaryEntity.h"
#include "screens/menus/AchivementP.h"
#include "screens/menus/ArtifactP.h"
#include "screens/menus/MyArtifactUi.h"
#include "screens/menus/MyPetUi.h"
#include "screens/menus/PetP.h"
#include "screens/menus/QuestP.h"
#include "ui/AnnounceBoxUi.h"

namespace bot {
namespace {

// The part of new points that is set aside for chests while more of their kind is wanted.
constexpr double kChestShare = 0.4;
// MakeRoom dismantles until the pieces owned and those about to be drawn fit within this.
constexpr int kStockLimit = 100;
// Dismantling takes four presses a piece; without a pause it would leave none for anything else.
constexpr double kClearOutPauseSeconds = 60;
constexpr int kEnoughRunes = 40;
using deed::kGradeAchievement;
// The fixed cost of a swap in presses, to which the levels to be caught up are added.
constexpr int kPressesToDress = 7;
// A new item is expected to reach this share of the level of the one that it replaces, and at least the
// level below.
constexpr double kCatchUp = 0.7;
// A new item is rated as if raised at least this far, if its wearer's level allows.
constexpr int kQuickLevel = 10;

// The order decides who is served first when several chests could be opened.
constexpr ChestKind kKindsByUrgency[] = {ChestKind::Mercenary, ChestKind::Artifact, ChestKind::Equip,
                                         ChestKind::Pet, ChestKind::Rune};

const Dravik_ChestBox& ChestRow(ChestKind kind, std::string_view payment, bool repeats) {
    return Dravik_ChestBox::AtKey(
        fmt::format("{}_{}_Gacha{}", InfoOf(kind).keyWord, payment, repeats ? "_Repeat" : ""));
}

// Equipment and runes count by the piece. The other kinds count entries that are hired or owned,
// which compares with the table sizes in Appetite.
int CountOwned(ChestKind kind) {
    using std::ranges::count_if;
    switch (kind) {
        case ChestKind::Equip:
            return std::ssize(Play().EquipDic);
        case ChestKind::Rune:
            return std::ssize(Play().RuneDic);
        case ChestKind::Mercenary:
            return count_if(Play().MercenaryDataList, &MercenaryData::IsHired);
        case ChestKind::Pet:
            return count_if(Play().petDataList, &PetData::IsOwned);
        case ChestKind::Artifact:
            return count_if(Play().MyArtifactDataList, &ArtifactData::IsOwned);
    }
    return 0;
}

// Single chests are bought up to the first count and ten-draws up to the second.
std::pair<int, int> Appetite(ChestKind kind) {
    switch (kind) {
        case ChestKind::Equip:
            // With no upper bound, equipment is wanted however much is owned, and MakeRoom keeps
            // the stock down.
            return {16, INT_MAX};
        case ChestKind::Rune:
            return {6, kEnoughRunes};
        case ChestKind::Mercenary:
            return {7, Dravik_Mercenary::CountEntities()};
        case ChestKind::Pet:
            return {1, Dravik_Pet::CountEntities()};
        case ChestKind::Artifact:
            return {3, Dravik_Artifact::CountEntities()};
    }
    return {};
}

bool WantsMore(ChestKind kind) {
    return CountOwned(kind) < Appetite(kind).second;
}

bool IsQuestDue(const Dravik_Quest& row) {
    const QuestData& quest = Play().QuestDataList[row.Index];
    return row.Available && quest.ProgressValue >= row.GoalValue && quest.isFinish == QuestData::IsFinish::N;
}

bool IsAchievementDue(const Dravik_Achivement& row) {
    const AchivementData& state = Play().AchivementDataList[row.Index];
    if (!row.Available) return false;
    // The grade achievement is due from a progress of 1, whatever its current success value says.
    return state.CurrentAchiveProgress >= (row.Index == kGradeAchievement ? 1 : state.CurrentSuccessValue);
}

bool Contains(const std::vector<int>& numbers, int number) {
    return std::ranges::find(numbers, number) != numbers.end();
}

// What the mercenary would gain by wearing the item instead, before artifacts, and the levels that it takes.
std::pair<double, int> GainOfSwap(const Gear& item, const Gear& worn, int mercenary) {
    // An empty result means no gain: the item is above the wearer's level or no better by rate,
    // then level. Otherwise, for a wearer at level 30 with a worn item of rate 2 at level 21, an
    // item of rate 4 at level 1 is rated at level 14: the gain is 56 - 42 = 14 times the scale,
    // for 13 levels.
    const int wearerLevel = Play().MercenaryDataList[mercenary].Lv;
    if (item.level > wearerLevel || std::pair(item.rate, item.level) <= std::pair(worn.rate, worn.level))
        return {};
    const int level =
        std::min(wearerLevel, std::max({item.level, kQuickLevel, static_cast<int>(worn.level * kCatchUp)}));
    const double scale = item.IsRune() ? 1 : Calculator().MercenaryDpsDmg(mercenary);
    return {scale * (item.rate * level - worn.rate * worn.level), level - item.level};
}

// Equipment multiplies its wearer's damage, so it is taken from a much weaker one.
bool IsAvailableTo(const Gear& item, int mercenary) {
    return item.wearer == kNobody || (!item.IsRune() && Calculator().MercenaryDpsDmg(item.wearer) * 2 <
                                                            Calculator().MercenaryDpsDmg(mercenary));
}

}  // namespace

// Returns the points of each kind that upgrades may spend. If points rise from 100 to 150 with 20
// saved, 40% of the 50 gained brings the savings to 40 and leaves 110. A fall counts as no income,
// and the savings never exceed the points at hand.
Budget Collector::SplitIncome(const Upgrades& upgrades) {
    Budget rest{};
    for (const ChestKind kind : kKindsByUrgency) {
        const int i = static_cast<int>(kind);
        const double points = Points(kind);
        const double income = std::max(0.0, points - std::exchange(lastPoints_[i], points));
        savings_[i] = WantsMore(kind) ? std::min(points, savings_[i] + income * kChestShare) : 0;
        rest[i] = points - savings_[i];
        // Points without another use all go to chests. This follows the budget's calculation, so
        // the result above is unchanged.
        if (WantsMore(kind) && !upgrades.HasUseFor(kind)) savings_[i] = points;
    }
    return rest;
}

bool Collector::ClaimRewards() {
    const auto quests = Dravik_Quest::All();
    const auto achievements = Dravik_Achivement::All();
    // Looks at the data first, so that the panel is not opened for nothing.
    if (std::ranges::none_of(quests, IsQuestDue) && std::ranges::none_of(achievements, IsAchievementDue))
        return false;

    screens_.Quests();
    const auto claim = [&](Button& button, QuestP::EButton tab) {
        // What fell due after the panel was drawn waits for the next visit.
        if (!button.IsInteractable()) return;
        // A button on another tab is not shown and cannot be pressed until its tab is opened.
        if (!button.node().IsShown()) hands_.Press(Ui().questP->buttonUIs[static_cast<int>(tab)]);
        hands_.Press(&button);
    };
    for (const Dravik_Quest& row : quests | std::views::filter(IsQuestDue)) {
        claim(*Ui().questP->QuestList[row.Index]->GetRewardB,
              row.keyName.starts_with("Daily") ? QuestP::EButton::DailyQuestB : QuestP::EButton::MainQuestB);
    }
    for (const Dravik_Achivement& row : achievements | std::views::filter(IsAchievementDue))
        claim(*Ui().achivementP->AchivementUiList[row.Index]->GetB, QuestP::EButton::AchivementB);
    return true;
}

bool Collector::OpenChest() {
    for (const ChestKind kind : kKindsByUrgency) {
        // The pause after a clear-out holds back equipment chests alone; the other kinds go on.
        if (!WantsMore(kind) || (kind == ChestKind::Equip && hands_.Now() < nextClearOut_)) continue;
        // Timed chests cost no points, so they come before the purchase, the repeated draw first.
        for (const bool repeats : {true, false}) {
            const Dravik_ChestBox& chest = ChestRow(kind, "Time", repeats);
            if (Play().TimeChestBoxDataDic.at(chest.keyName.str()).LeftTime > 0) continue;
            Draw(kind, chest);
            return true;
        }
        const Dravik_ChestBox& chest = ChestRow(kind, "Point", CountOwned(kind) >= Appetite(kind).first);
        if (double& savings = savings_[static_cast<int>(kind)]; savings >= chest.Price) {
            savings -= chest.Price;
            // Lowers the mark along with the points. With a mark of 100, a price of 30 and 10
            // earned since, 80 points against a mark of 70 still show an income of 10.
            lastPoints_[static_cast<int>(kind)] -= chest.Price;
            Draw(kind, chest);
            return true;
        }
    }
    return false;
}

bool Collector::OpenDiamondChest() {
    // Alternates by the number opened so far, beginning with equipment.
    const ChestKind kind = diamondChests_ % 2 == 0 ? ChestKind::Equip : ChestKind::Mercenary;
    const Dravik_ChestBox& chest = ChestRow(kind, "Cash", true);
    if (Player().Cash < chest.Price) return false;
    Draw(kind, chest);
    ++diamondChests_;
    return true;
}

void Collector::Draw(ChestKind kind, const Dravik_ChestBox& chest) {
    // Dismantling leads through other panels, so it has to be done before the chest's own is
    // opened.
    if (kind == ChestKind::Equip) MakeRoom(kind, chest.ItemRepeatCount);
    ChestBoxEntity& panel = screens_.Chest(kind, chest.ItemRepeatCount > 1);
    // GoodsKind is the index here, so the order must stay time, points, cash.
    const std::array<ChestPayment*, 3> byGoodsKind{panel.freeTimeComponent, panel.pointGetComponent,
                                                   panel.cashGetComponent};
    // Opening the panel reads the timers again, which may put one back by a moment.
    hands_.Wait(0.1);
    const auto timer = Play().TimeChestBoxDataDic.find(chest.keyName.str());
    // Leaves without drawing if the timer was put back; a later turn tries again. Chests without a
    // timer entry pass.
    if (timer != Play().TimeChestBoxDataDic.end() && timer->second.LeftTime > 0) return;
    hands_.Press(byGoodsKind.at(chest.GoodsKind)->GetB);
    hands_.Wait(0.1 * chest.ItemRepeatCount);
}

// Goes through the gear from the back and counts afresh before each piece: with 95 owned and 10 to
// come, 5 must go. What favourites wear is spared, so the limit may still be exceeded when the
// loop ends.
void Collector::MakeRoom(ChestKind kind, int count) {
    const std::vector<int> favourites = Favourites();
    std::vector<Gear> gear = AllGear();
    for (Gear& item : gear | std::views::reverse) {
        if (CountOwned(kind) + count <= kStockLimit) return;
        if (item.Kind() != kind || Contains(favourites, item.wearer)) continue;
        nextClearOut_ = hands_.Now() + kClearOutPauseSeconds;
        TakeOff(item);
        hands_.Press(screens_.Item(item, favourites.front()).DivideB);
        hands_.Press(Ui().announceBoxUi->OkB);
    }
}

void Collector::TakeOff(Gear& item) {
    if (item.wearer == kNobody) return;
    hands_.Press(screens_.Item(item, item.wearer).UnEquipB);
    // Keeps the caller's copy in step with the game, so that the item counts as free from here on.
    item.wearer = kNobody;
}

bool Collector::UsePieces() {
    // Stops at the first that finds work, so one call carries out one of these at most.
    return Hire() || MergeArtifact() || AdoptPet() || DressHero();
}

bool Collector::Hire() {
    for (const Dravik_Mercenary& row : Dravik_Mercenary::All()) {
        const MercenaryData& mercenary = Play().MercenaryDataList[row.Index];
        if (mercenary.IsHired() || mercenary.Piece < row.MergeCount) continue;
        MercenaryP& roster = screens_.Roster();
        Button* hire = roster.MercenaryEntityList[row.Index]->BuyB;
        // Mercenaries not yet hired are on a list of their own, which may have to be opened first.
        if (!hire->node().IsShown()) hands_.Press(roster.NotEquipListB);
        hands_.Press(hire);
        return true;
    }
    return false;
}

bool Collector::MergeArtifact() {
    for (const Dravik_Artifact& row : Dravik_Artifact::All()) {
        const ArtifactData& artifact = Play().MyArtifactDataList[row.Index];
        if (artifact.IsOwned() || artifact.Piece < row.MergeCount) continue;
        hands_.Press(screens_.Artifacts().MyArtifactUiList[row.Index]->GetArtifactB);
        return true;
    }
    return false;
}

// A new pet starts at level 1, so only a clearly better one replaces the worn one.
bool Collector::AdoptPet() {
    for (const Dravik_Pet& row : Dravik_Pet::All() | std::views::reverse) {
        const PetData& pet = Play().petDataList[row.Index];
        if (pet.IsOwned() || pet.Piece < row.MergeCount) continue;
        MyPetUi& card = *screens_.Pets().MypetUiList[row.Index];
        hands_.Press(card.BuyB);
        // A negative number means that no pet is worn, in which case any new one is put on.
        const int worn = HeroRecord().MyPet;
        if (worn < 0 || row.Grade > Dravik_Pet::At(worn).Grade) hands_.Press(card.EquipB);
        return true;
    }
    return false;
}

// The hero's own gear comes only as gifts, all of them weapons.
bool Collector::DressHero() {
    const std::vector<EquipData>& gifts = Play().EquipList;
    const auto best = std::ranges::max_element(gifts, {}, [](const EquipData& item) {
        return 1.0 * Dravik_Weapon::At(item.Num).HeroTapDmgRate * item.Lv;
    });
    // The check for the end comes first because without gifts there is no item to look at.
    if (best == gifts.end() || best->IsWorn()) return false;
    hands_.Press(screens_.HeroEquipment().MyEquipmentList[best - gifts.begin()]->EquipB);
    return true;
}

// Finds the swap with the most worth per press among all favourites. The gain is scaled to a share
// of the party's power and divided by the presses: 13 levels to catch up make 7 + 13 = 20.
std::optional<Errand> Collector::PlanDressing() {
    const std::vector<Gear> gear = AllGear();
    const double scale = (1 + Calculator().MercenaryArtifactDmgPerSec()) * WorthOfPartyDamage() / Power();
    std::optional<Errand> best;
    for (const int mercenary : Favourites()) {
        // A slot in which nothing is worn keeps a default Gear, against which items are compared
        // like any other.
        std::array<Gear, kSlotCount> worn;
        for (const Gear& item : gear) {
            if (item.wearer == mercenary) worn[item.slot] = item;
        }
        for (const Gear& item : gear) {
            const auto [gain, levels] = GainOfSwap(item, worn[item.slot], mercenary);
            if (gain <= 0 || !IsAvailableTo(item, mercenary)) continue;
            // The errand runs only after planning, so it holds its own copy of the item. It is
            // mutable because TakeOff clears the wearer in that copy.
            KeepBetter(best,
                       {gain * scale / (kPressesToDress + levels), [this, item = item, mercenary]() mutable {
                            TakeOff(item);
                            hands_.Press(screens_.Item(item, mercenary).EquipB);
                        }});
        }
    }
    return best;
}

}  // namespace bot
