/*
 * Plans the next run of level-ups by simulating purchases. The Add methods describe everything
 * that can be levelled as ladders, with the price and gain of the next level in one common
 * measure, damage over a boss fight. Allot() then spends each currency on these ladders on paper,
 * and ErrandFor() turns a ladder's share into presses and a gain for each press. Plan() keeps the
 * best errand; nothing is pressed until that errand is run. Planning also records in hasUse_ which
 * points are wanted.
 */
#include "bot/Upgrades.h"

#include <cmath>
#include <queue>

#include "battle/CalculatorSystem.h"
#include "data/Tables.h"
#include "engine/ui/Widgets.h"
#include "frame/Game.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryItemInfoP.h"
#include "screens/menus/ArtifactP.h"
#include "screens/menus/MyArtifactUi.h"
#include "screens/menus/MyPetUi.h"
#include "screens/menus/PetP.h"

namespace bot {
namespace {

// As a share of Power(). It is the floor both for a gain per press and for a level paid in points.
constexpr double kNegligibleGain = 2e-5;
constexpr double kHopedHeroShare = 0.2;
constexpr int kLongestRun = 30;
constexpr int kSkillRun = 10;
// Added to the presses of each run, which makes a long run in one place beat many short ones.
constexpr int kPressesToGetThere = 4;
// Of a level that is paid in gold. A level paid in points adds the same as the last, at a price that rises
// in step with the level.
constexpr double kGoldPriceGrowth = 1.1;
// The gain grows more slowly than the price, by about 1.049 against 1.1, so a ladder gets less
// attractive with each level and others get their turn.
const double kGoldGainGrowth = std::sqrt(kGoldPriceGrowth);

constexpr double kMillion = CalculatorSystem::rate;

double GearFactor(int mercenary) {
    // With a base damage of 200 and 100 from gear this is 1.5.
    return 1 + Calculator().MercenaryEquipDmg(mercenary) / Calculator().MercenaryDpsDmg(mercenary);
}

// A mercenary's levels cost points as well as gold.
int LevelsPayableInPoints(int mercenary) {
    const int level = Play().MercenaryDataList[mercenary].Lv;
    // The cost is taken to rise in step with the level. At level 10 and a cost of 50, each level
    // counts 5, so 160 points pay for 50 and 55 but not for another 60: two levels.
    const double perLevel = Calculator().MercenaryLvUpPointCost(mercenary) / level;
    int count = 0;
    for (double left = Points(ChestKind::Mercenary); count < kLongestRun; ++count) {
        if ((left -= perLevel * (level + count)) < 0) break;
    }
    return count;
}

}  // namespace

// The levels of one thing, from the next one on.
struct Upgrades::Ladder {
    std::optional<ChestKind> currency;  // gold if none
    int level = 0;
    int top = kMaxLevel;
    // Price and gain are those of the next level, and Allot() moves both on.
    double price = 0;
    double gain = 0;  // in damage over a boss fight
    // Goes to the level-up button.
    std::function<Node&()> reach;
    // Caps the presses of one run, not what is allotted. For a mercenary it is what the points
    // allow.
    int longestRun = kLongestRun;

    // What has been bought on paper so far, and the sum of its gains.
    int allotted = 0;
    double allottedGain = 0;

    void Allot() {
        ++allotted;
        allottedGain += gain;
        // Uses the level before it is raised: a price of 50 at level 10 becomes 55. The lower
        // bound of 1 avoids a division by zero at level 0.
        price *= currency ? (level + 1.0) / std::max(level, 1) : kGoldPriceGrowth;
        gain *= currency ? 1 : kGoldGainGrowth;
        ++level;
    }
};

void KeepBetter(std::optional<Errand>& best, Errand other) {
    // With no errand yet the negligible gain is the one to beat. On a tie the earlier errand
    // stays.
    if (other.gainPerPress > (best ? best->gainPerPress : kNegligibleGain)) best = std::move(other);
}

std::optional<Errand> Upgrades::Plan(const Budget& budget) {
    // Cleared first, so that the answers of HasUseFor() belong to this plan alone.
    hasUse_ = {};
    std::vector<Ladder> ladders;
    AddMercenaries(ladders);
    AddHero(ladders);
    AddGear(ladders);
    AddArtifacts(ladders);

    Allot(ladders, std::nullopt, Player().Gold);
    for (std::size_t kind = 0; kind < budget.size(); ++kind) Allot(ladders, ChestKind(kind), budget[kind]);

    std::optional<Errand> best;
    for (const Ladder& ladder : ladders) {
        // Gold would pay for more levels than the points do, so points are the bottleneck: 12
        // allotted and a run of 2 is such a case. Other ladders have the full run and never meet
        // this.
        if (ladder.longestRun < std::min(ladder.allotted, kLongestRun))
            hasUse_[static_cast<int>(ChestKind::Mercenary)] = true;
        // A run of 0 means gold is there but no points, and would make an errand without a
        // level-up.
        if (ladder.allotted > 0 && ladder.longestRun > 0) KeepBetter(best, ErrandFor(ladder));
    }
    return best;
}

void Upgrades::AddMercenaries(std::vector<Ladder>& ladders) {
    const std::vector<int> hired = Ranking();
    // There must be a hired mercenary, since the maximum of an empty range is undefined.
    const int bestDressed = std::ranges::max(hired, {}, GearFactor);
    const double worth = (1 + Calculator().MercenaryArtifactDmgPerSec()) * WorthOfPartyDamage();
    for (const int num : hired) {
        // One of a higher grade will be handed the best gear once it has caught up.
        const bool isHeir = Dravik_Mercenary::At(num).Grade > Dravik_Mercenary::At(bestDressed).Grade;
        // An heir with a base damage of 100 and a factor of 1.2 counts as 300, not 120, if the
        // best dressed has a factor of 3.
        const double damage = Calculator().MercenaryDpsDmg(num) * GearFactor(isHeir ? bestDressed : num);
        ladders.push_back(
            {.level = Play().MercenaryDataList[num].Lv,
             .price = Calculator().MercenaryLvUpgradeCost(num),
             .gain = damage * (kGoldGainGrowth - 1) * worth,
             .reach = [this, num]() -> Node& { return screens_.Mercenary(num).MercenaryLvUpB->node(); },
             .longestRun = LevelsPayableInPoints(num)});
    }
}

void Upgrades::AddHero(std::vector<Ladder>& ladders) {
    const double skillDamage = SkillDamage(BossSeconds());
    // Pet and skill levels compete with nothing but time, so a hero who has fallen behind still gets them.
    const double hopedDamage = std::max(skillDamage, kHopedHeroShare * Power());
    const HeroStatusData& hero = HeroRecord();
    ladders.push_back(
        {.level = hero.Lv,
         .top = HeroP::kMaxHeroLv,
         .price = Calculator().HeroLvUpgradePrice(),
         .gain = skillDamage * (kGoldGainGrowth - 1),
         .reach = [this]() -> Node& { return *screens_.HeroLevel().HeroPanel->Find("OnClickUpgradeLv"); }});

    if (const int pet = hero.MyPet; pet >= 0) {
        const int level = Play().petDataList[pet].PetLv;
        // The pet's part of the tap damage. It is spread evenly over its levels, so a share of 0.4
        // at level 20 makes one more level worth 0.02 of the damage.
        const double share =
            Calculator().HeroPetDmg() * (1 + Calculator().HeroArtifactDmg()) / Calculator().TotalHeroTapDmg();
        ladders.push_back(
            {.currency = ChestKind::Pet,
             .level = level,
             .price = Calculator().PetLvUpgradeCost(pet),
             .gain = hopedDamage * share / level,
             .reach = [this, pet]() -> Node& { return screens_.Pets().MypetUiList[pet]->UpgradeB->node(); }});
    }

    // Skill levels are free, so only their presses count.
    for (int skill = 0; skill < std::ssize(Play().SkillButtonObjList); ++skill) {
        if (!Play().HeroSkillList[skill].IsMounted()) continue;
        // The damage that one more level adds over all uses in a fight, scaled up by as much as
        // the hoped damage exceeds the real one.
        const double gain = SkillUses(skill, BossSeconds()) * Calculator().TotalHeroTapDmg() *
                            Dravik_Skill::At(skill).HeroDmgRate / kMillion * hopedDamage / skillDamage;
        // A top of 0 keeps Allot() from touching this ladder. The levels are entered as already
        // allotted instead, as there is no price to weigh.
        ladders.push_back({.top = 0,
                           .reach = [this, skill]() -> Node& {
                               return screens_.HeroSkills().SkillList[skill]->UpgradeB->node();
                           },
                           .allotted = kSkillRun,
                           .allottedGain = gain * kSkillRun});
    }
    // A passive level adds a share of the hero's base damage, which the artifacts multiply.
    const double baseShare =
        Calculator().HeroLvDmg() * (1 + Calculator().HeroArtifactDmg()) / Calculator().TotalHeroTapDmg();
    // The passive skills follow those with a button in the same list.
    for (int skill = std::ssize(Play().SkillButtonObjList); skill < std::ssize(Play().HeroSkillList);
         ++skill) {
        if (!Play().HeroSkillList[skill].IsMounted()) continue;
        const double gain = hopedDamage * baseShare * Dravik_Skill::At(skill).HeroDmgRate / kMillion;
        ladders.push_back({.top = 0,
                           .reach = [this, skill]() -> Node& {
                               return screens_.HeroSkills().SkillList[skill]->UpgradeB->node();
                           },
                           .allotted = kSkillRun,
                           .allottedGain = gain * kSkillRun});
    }
}

void Upgrades::AddGear(std::vector<Ladder>& ladders) {
    const double fight = (1 + Calculator().MercenaryArtifactDmgPerSec()) * WorthOfPartyDamage();
    for (const Gear& item : AllGear()) {
        // A free item adds no damage until it is worn.
        if (item.wearer == kNobody) continue;
        // The wearer's level is the ceiling here. Equipment is rated against the wearer's base
        // damage, while a rune's rate counts as it stands. The errand holds its own copy of the
        // item, because the list is gone when it runs.
        ladders.push_back(
            {.currency = item.Kind(),
             .level = item.level,
             .top = Play().MercenaryDataList[item.wearer].Lv,
             .price = item.IsRune() ? Calculator().RuneUpgradeCost(item.key)
                                    : Calculator().EquipUpgradeCost(item.key),
             .gain = item.rate * fight * (item.IsRune() ? 1 : Calculator().MercenaryDpsDmg(item.wearer)),
             .reach = [this, item]() -> Node& { return screens_.Item(item, item.wearer).LvUpB->node(); }});
    }
}

void Upgrades::AddArtifacts(std::vector<Ladder>& ladders) {
    // Takes the artifacts' present factor out again, since their rates add up before they
    // multiply. A worth of 3000 at a factor of 1.5 is 2000 without them, and a rate of 10000 in a
    // million then adds 20 a level.
    const double withoutArtifacts =
        PartyDamagePerSecond() * WorthOfPartyDamage() / (1 + Calculator().MercenaryArtifactDmgPerSec());
    for (int num = 0; num < std::ssize(Play().MyArtifactDataList); ++num) {
        if (!Play().MyArtifactDataList[num].IsOwned()) continue;
        ladders.push_back({.currency = ChestKind::Artifact,
                           .level = Play().MyArtifactDataList[num].Lv,
                           .price = Calculator().ArtifactLvUpgradeCost(num),
                           .gain = withoutArtifacts * Dravik_Artifact::At(num).MDpsRate / kMillion,
                           .reach = [this, num]() -> Node& {
                               return screens_.Artifacts().MyArtifactUiList[num]->UpgradeB->node();
                           }});
    }
}

// Stops at the first level that it cannot pay for: saving for it beats buying a worse one.
void Upgrades::Allot(std::vector<Ladder>& ladders, std::optional<ChestKind> currency, double funds) {
    const double leastGain = kNegligibleGain * Power();
    std::priority_queue<std::pair<double, Ladder*>> offers;
    const auto offer = [&](Ladder& ladder) {
        // The floor holds for points only. Gold is spent on any level, however small its gain.
        if (ladder.level < ladder.top && (!currency || ladder.gain > leastGain))
            offers.emplace(ladder.gain / ladder.price, &ladder);
    };
    for (Ladder& ladder : ladders) {
        if (ladder.currency == currency) offer(ladder);
    }
    while (!offers.empty()) {
        Ladder& best = *offers.top().second;
        offers.pop();
        // Marked before the price is checked, so that points still too few for the level count as
        // wanted.
        if (currency) hasUse_[static_cast<int>(*currency)] = true;
        // With 100 points and prices of 50 and then 55, the first level is bought and the second
        // ends the dealing, even if a cheaper ladder is waiting.
        if ((funds -= best.price) < 0) return;
        best.Allot();
        // Offered again at its new price and gain, so another ladder may come first next time. The
        // pointers stay valid because the vector does not grow here.
        offer(best);
    }
}

Errand Upgrades::ErrandFor(const Ladder& ladder) {
    const int levels = std::min(ladder.allotted, ladder.longestRun);
    // The average gain is used, as the run may be shorter than what was allotted. If 10 levels add
    // 50 and 5 can be pressed, that is 25; at a Power() of 1000 and 5 + 4 presses it gives about
    // 0.0028.
    const double gain = ladder.allottedGain / ladder.allotted * levels;
    // The way to the button is copied, since the ladder ends with Plan(). The call for other work
    // is checked before each press.
    return {gain / Power() / (levels + kPressesToGetThere), [this, levels, reach = ladder.reach] {
                Node& button = reach();
                for (int i = 0; i < levels && !isCalledAway_(); ++i) hands_.Press(button);
            }};
}

}  // namespace bot
