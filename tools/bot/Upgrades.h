#pragma once

#include <functional>
#include <optional>

#include "bot/Screens.h"

namespace bot {

// Something to do that makes the party stronger.
struct Errand {
    double gainPerPress = 0;  // as a share of Power()
    std::function<void()> run;
};

// Keeps the better of two errands, unless it is too small to bother with.
void KeepBetter(std::optional<Errand>& best, Errand other);

// The points of each kind that may go into levels.
using Budget = std::array<double, kChestKinds.size()>;

// Which level to buy next. Each currency is dealt out, on paper, to the levels that add the most damage for
// their price; of those purchases the one that adds the most for its presses comes first.
class Upgrades final {
public:
    // A run of level-ups is broken off when `isCalledAway` says so.
    Upgrades(Hands& hands, Screens& screens, std::function<bool()> isCalledAway)
        : hands_(hands), screens_(screens), isCalledAway_(std::move(isCalledAway)) {}

    std::optional<Errand> Plan(const Budget& budget);
    // As of the last plan: such points would buy a level worth having, now or when there are enough.
    bool HasUseFor(ChestKind kind) const { return hasUse_[static_cast<int>(kind)]; }

private:
    struct Ladder;

    void AddMercenaries(std::vector<Ladder>& ladders);
    void AddHero(std::vector<Ladder>& ladders);
    void AddGear(std::vector<Ladder>& ladders);
    void AddArtifacts(std::vector<Ladder>& ladders);
    void Allot(std::vector<Ladder>& ladders, std::optional<ChestKind> currency, double funds);
    Errand ErrandFor(const Ladder& ladder);

    Hands& hands_;
    Screens& screens_;
    std::function<bool()> isCalledAway_;
    std::array<bool, kChestKinds.size()> hasUse_{};
};

}  // namespace bot
