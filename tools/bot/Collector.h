#pragma once

#include "bot/Upgrades.h"

namespace bot {

// The bot's dealings with chests and what comes out of them. Each operation that returns a bool does one
// thing if there is anything to do, and says whether there was.
class Collector final {
public:
    Collector(Hands& hands, Screens& screens) : hands_(hands), screens_(screens) {}

    // Sets a share of the points earned since the last call aside for chests, or all of them while no level
    // waits for them, and gives what is left.
    Budget SplitIncome(const Upgrades& upgrades);

    bool ClaimRewards();
    bool OpenChest();
    bool OpenDiamondChest();
    // Hires, merges an artifact, takes a better pet or dresses the hero.
    bool UsePieces();
    // The change of a mercenary's gear that promises most.
    std::optional<Errand> PlanDressing();

    int DiamondChests() const { return diamondChests_; }

private:
    bool Hire();
    bool MergeArtifact();
    bool AdoptPet();
    bool DressHero();
    void Draw(ChestKind kind, const Dravik_ChestBox& chest);
    void MakeRoom(ChestKind kind, int count);
    void TakeOff(Gear& item);

    Hands& hands_;
    Screens& screens_;
    Budget savings_{};
    Budget lastPoints_{};
    double nextClearOut_ = 0;
    int diamondChests_ = 0;
};

}  // namespace bot
