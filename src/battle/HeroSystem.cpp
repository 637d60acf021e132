/*
 * Resolves a tap in two halves, BeginTap and FinishTap. The plain tap runs them back to back; the
 * screen tap waits 0.15 seconds between them, with the button locked.
 */
#include "battle/HeroSystem.h"

#include <limits>

#include "battle/CalculatorSystem.h"
#include "battle/MonsterEntity.h"
#include "battle/MonsterSystem.h"
#include "battle/StageSystem.h"
#include "frame/Game.h"
#include "frame/SoundManager.h"

namespace Quorvel::qox {

void HeroSystem::OnClickTouch() {
    BeginTap();
    FinishTap();
}

Routine HeroSystem::OnClickScreen() {
    BeginTap();
    Calculator().HeroDpsAtk += Play().TotalHeroAtk;
    co_await Seconds{0.15};
    FinishTap();
}

void HeroSystem::BeginTap() {
    int& taps = Player().TotalTapCount;
    // The count stops at the largest int, since signed overflow would be undefined.
    if (taps < std::numeric_limits<int>::max()) ++taps;
    Ui().TouchScreenButton->SetInteractable(false);
    Play().monsterSystem->MonsterHit();
    SoundManager::Instance().PlayTapSound();
}

void HeroSystem::FinishTap() {
    RefreshGoods();
    Ui().CheckMonsterHp();
    Ui().TouchScreenButton->SetInteractable(true);
    Play().stageSystem->StageCheck(MonsterStatus().MonsterHp);
    // Saved last, after the tap has been counted and the stage check has run.
    Save({SaveKey::PlayerData});
}

}  // namespace Quorvel::qox
