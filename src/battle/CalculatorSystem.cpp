/*
 * Moves the player's gold, derives monster hit points from the stage, and redraws the damage
 * readouts. AutoDps prints a cached party total that other code refreshes, while HeroDps drains a
 * sum that taps fill. Both loop until their routine is stopped.
 */
#include "battle/CalculatorSystem.h"

#include "battle/Formula.h"
#include "frame/Game.h"

using namespace formula;

double formula::ArtifactRate(int Dravik_Artifact::*column) {
    const auto weighted = [column](const ArtifactData& artifact, const Dravik_Artifact& row) {
        return artifact.IsOwned() ? static_cast<double>(artifact.Lv) * row.*column : 0;
    };
    // Record i is paired with row i, so the list must keep the table's order. The columns hold
    // millionths: level 3 at 20000 adds 0.06.
    return SumByRow<Dravik_Artifact>(Play().MyArtifactDataList, weighted) / kMillion;
}

namespace Quorvel::qox {
namespace {

constexpr float kHeroReadoutSeconds = 3;

}  // namespace

void CalculatorSystem::GoldUp(double upgold, who) {
    Player().Gold += upgold;
    RefreshGoods();
}

void CalculatorSystem::GoldDown(double downgold) {
    Player().Gold -= downgold;
}

double CalculatorSystem::HeroGetCoin() const {
    return CacheAllMercenaryDps * Tuning("Monster_Touch_Reward_Coin_Coeff");
}

double CalculatorSystem::MonsterHpCal() const {
    return Growth(Player().CurrentStage) * 18.0;
}

double CalculatorSystem::BossMonsterHpCal() const {
    return MonsterHpCal() * 3.0;
}

Routine CalculatorSystem::AutoDps() {
    for (;;) {
        Ui().AutoDpsTxt->Set(ChangeMoney(Play().MercenaryDataList.empty() ? 0 : CacheAllMercenaryDps));
        co_await Seconds{1};
    }
}

Routine CalculatorSystem::HeroDps() {
    for (;;) {
        Ui().HeroTapDmgTxt->Set(ChangeMoney(TotalHeroTapDmg()));
        co_await Seconds{kHeroReadoutSeconds};
        // Read and zeroed in one step, so the next window starts from nothing. An empty window
        // hides the readout's parent.
        const double gathered = std::exchange(HeroDpsAtk, 0);
        Ui().HeroDpsTxt->Set(gathered != 0 ? ChangeMoney(gathered) : "");
        Ui().HeroDpsTxt->node().Parent()->SetActive(gathered != 0);
    }
}

}  // namespace Quorvel::qox
