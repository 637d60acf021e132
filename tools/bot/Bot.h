#pragma once

#include "bot/Chronicle.h"
#include "bot/Collector.h"

namespace bot {

// A keen player who buys nothing and watches no ads. It reads the game's state to decide, but acts only by
// pressing widgets. docs/balance.md describes how it plays.
class Bot final {
public:
    // Signs in from the title screen.
    explicit Bot(drive::Driver& driver);

    // Plays until that much game time has passed or it has been reborn that often. Throws a drive::Failure
    // if the game does not let it go on.
    Chronicle Run(double seconds, int rebirths);

private:
    void TakeTurn();
    bool FightBoss();
    bool ChallengeBoss();
    bool BeReborn();
    bool LearnSkill();
    bool RefreshIncome();
    bool GrowStronger();
    void UseSkill();

    Chronicle chronicle_;
    Hands hands_;
    Screens screens_;
    Upgrades upgrades_;
    Collector collector_;
    double nextRefresh_ = 0;
};

}  // namespace bot
