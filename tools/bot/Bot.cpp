#include "bot/Bot.h"

#include "battle/CalculatorSystem.h"
#include "battle/MonsterEntity.h"
#include "battle/SkillSystem.h"
#include "battle/StageSystem.h"
#include "data/Tables.h"
#include "engine/ui/Widgets.h"
#include "frame/Game.h"
#include "items/Rebirth.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryP.h"
#include "ui/AnnounceBoxUi.h"

namespace bot {
namespace {

// That long without a new stage is a wall.
constexpr double kWallSeconds = 5 * 60;
// Until then diamonds go into chests, afterwards into special rebirths.
constexpr int kPlainRebirths = 6;
constexpr double kRefreshSeconds = 60;

double Tuning(std::string_view key) {
    return Dravik_PublicData::AtKey(key).FloatValue;
}

// A boss is being fought that will fall with the skills but not without them.
bool BossNeedsSkills() {
    if (!StageSystem::IsBossStage(Player().CurrentStage) || Player().isBossFail) return false;
    const double seconds = Play().stageSystem->BossLeftT;
    const double rest = MonsterStatus().MonsterHp - PartyDamagePerSecond() * (seconds - 1);
    return rest > 0 && rest <= SkillDamageAtHand(seconds + 3) + PartyDamagePerSecond();
}

bool CanRaise(const Dravik_Skill& skill) {
    return HeroRecord().Lv >= skill.LvLimit &&
           Play().HeroSkillList[skill.LinkedSkill].SkillLv >= skill.UpperSkillLvLimit;
}

}  // namespace

Bot::Bot(drive::Driver& driver)
    : hands_(driver, [this](double now) { chronicle_.Watch(now); }),
      screens_(hands_),
      upgrades_(hands_, screens_, BossNeedsSkills),
      collector_(hands_, screens_) {
    driver.SignIn();
}

Chronicle Bot::Run(double seconds, int rebirths) {
    while (hands_.Now() < seconds && Player().Rebirth < rebirths) {
        try {
            TakeTurn();
        } catch (const Interrupted&) {
            // The next turn plans afresh.
        }
    }
    Chronicle chronicle = chronicle_;
    if (Player().Rebirth < rebirths) chronicle.CloseLife(hands_.Now());
    chronicle.diamondChests = collector_.DiamondChests();
    return chronicle;
}

void Bot::TakeTurn() {
    hands_.ClosePopups();
    const bool wasBusy = FightBoss() || ChallengeBoss() || BeReborn() || collector_.UsePieces() ||
                         collector_.OpenChest() || LearnSkill() || collector_.ClaimRewards() ||
                         (Player().Rebirth < kPlainRebirths && collector_.OpenDiamondChest()) ||
                         RefreshIncome() || GrowStronger();
    if (!wasBusy) UseSkill();
    hands_.Wait(wasBusy ? app::kFrameSeconds / 2 : 1);
}

bool Bot::FightBoss() {
    if (!BossNeedsSkills()) return false;
    UseSkill();
    hands_.Wait(0.2);
    return true;
}

void Bot::UseSkill() {
    for (Node* button : Play().SkillButtonObjList) {
        if (!button->IsActive() || button->Get<ActiveSkillEntity>()->isTouched) continue;
        screens_.Field();
        hands_.Press(*button);
        return;
    }
}

bool Bot::ChallengeBoss() {
    const double damage = PartyDamagePerSecond() * (BossSeconds() - 1) + SkillDamageAtHand(BossSeconds());
    if (!Player().isBossFail || damage < BossHitPoints(Player().HighestStage)) return false;
    screens_.Field();
    hands_.Press(Ui().BossChallengeB);
    return true;
}

bool Bot::BeReborn() {
    const double leastStage = Tuning("Rebirth_Possible_Stage");
    if (Player().HighestStage < leastStage || hands_.Now() - chronicle_.lastProgress < kWallSeconds)
        return false;
    const bool isSpecial =
        Player().Rebirth >= kPlainRebirths && Player().Cash >= Tuning("Rebirth_Special_Cash");
    if (!isSpecial && Player().Rebirth > 0 && Player().RebirthTimeLeft > 0) return false;

    // A lost boss 100 sends the player below the stage that a rebirth asks for, except during a challenge.
    if (Player().CurrentStage < leastStage || Player().HighestStage == leastStage) {
        if (!Player().isBossFail) return false;
        screens_.Field();
        hands_.Press(Ui().BossChallengeB);
    }
    HeroP& hero = screens_.HeroLevel();
    const int rebirths = Player().Rebirth;
    hands_.Press((isSpecial ? hero.SpeicalRebirthUi : hero.NormalRebirthUi)->RebirthButton);
    if (Ui().announceBoxUi->OkB->node().IsShown()) hands_.Press(Ui().announceBoxUi->OkB);
    if (Player().Rebirth == rebirths) throw drive::Failure("a rebirth was refused");
    chronicle_.specialRebirths += isSpecial;
    return true;
}

// Mounts each active skill and switches on each passive one as soon as the hero's level allows, raising the
// skill that it builds on first.
bool Bot::LearnSkill() {
    for (int num = 0; num < std::ssize(Play().HeroSkillList); ++num) {
        const Dravik_Skill& skill = Dravik_Skill::At(num);
        if (Play().HeroSkillList[num].IsMounted() || HeroRecord().Lv < skill.LvLimit) continue;
        const std::vector<SkillEntity*>& rows = screens_.HeroSkills().SkillList;
        if (Play().HeroSkillList[num].SkillLv >= 1) {
            hands_.Press(rows[num]->MountB);
        } else {
            hands_.Press(rows[CanRaise(skill) ? num : skill.LinkedSkill]->UpgradeB);
        }
        return true;
    }
    return false;
}

// A hit's gold is capped by the monster that stood when the mercenary last changed. A level of the siege
// weapon has it worked out afresh for everyone.
bool Bot::RefreshIncome() {
    if (hands_.Now() < nextRefresh_ || Calculator().SiegeWeaponLvUpgradeCost() > Player().Gold / 10)
        return false;
    double possible = 0;
    for (const int mercenary : Ranking())
        possible += 2 * std::min(Calculator().TotalMercenaryAtk(mercenary), MonsterStatus().maxMonserHp / 2);
    if (Calculator().TotalMercenaryGetCoin() > possible * 0.7) return false;
    screens_.PressNamed(*screens_.Roster().MercenaryPanel, "OnClickUpgradeSiegeWeapon");
    nextRefresh_ = hands_.Now() + kRefreshSeconds;
    return true;
}

bool Bot::GrowStronger() {
    std::optional<Errand> best = upgrades_.Plan(collector_.SplitIncome(upgrades_));
    if (const std::optional<Errand> dressing = collector_.PlanDressing()) KeepBetter(best, *dressing);
    if (best) best->run();
    return best.has_value();
}

}  // namespace bot
