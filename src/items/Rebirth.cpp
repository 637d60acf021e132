/*
 * Resets the stage in exchange for points and gold, in a normal kind that needs waiting and a
 * special kind that costs diamonds. The two boxes preview the result through ShowTerms; a press
 * leads through checks to a question, and the final handlers check again before they call Rebirth.
 * Preview and payout both use Terms::AmountOf and Terms::StartStage, so they cannot follow
 * different formulas. RebirthTimeLeft is shared by the normal handlers, the box and the countdown
 * routine.
 */
#include "items/Rebirth.h"

#include <functional>

#include "battle/CalculatorSystem.h"
#include "battle/StageSystem.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/ObjectPoolSystem.h"
#include "items/BossRewardUi.h"
#include "screens/hero/HeroP.h"
#include "ui/AnnounceBoxUi.h"

namespace Quorvel::qox {
namespace {

constexpr int kFirstRebirthStage = 100;

// Ties a currency to its balance in PlayerData and to the calculator method for its amount through
// member pointers, so one loop can pay all six.
struct Reward {
    const char* name;
    PlayUiManager::GoodsKind picture;
    double PlayerData::*balance;
    double (CalculatorSystem::*amount)() const;
};
constexpr Reward kGold{"코인", PlayUiManager::gold, &PlayerData::Gold, &CalculatorSystem::HeroRebirthGetCoin};
constexpr Reward kArtifact{"유물포인트", PlayUiManager::artifact, &PlayerData::ArtifactPoint,
                           &CalculatorSystem::HeroRebirthArtifactGetCoin};
constexpr Reward kEquip{"장비포인트", PlayUiManager::equip, &PlayerData::EquipPoint,
                        &CalculatorSystem::HeroRebirthGetEquipPoint};
constexpr Reward kRune{"룬포인트", PlayUiManager::rune, &PlayerData::RunePoint,
                       &CalculatorSystem::HeroRebirthGetRunePoint};
constexpr Reward kMercenary{"용병포인트", PlayUiManager::mercenary, &PlayerData::MercenaryPoint,
                            &CalculatorSystem::HeroRebirthGetMercenaryPoint};
constexpr Reward kPet{"펫포인트", PlayUiManager::pet, &PlayerData::PetPoint,
                      &CalculatorSystem::heroRebirthGetPetPoint};

// What sets the two kinds of rebirth apart.
struct Terms {
    const char* label;
    const char* tipKey;
    const char* stageFactorKey;
    const char* rewardFactorKey;  // null for none

    double AmountOf(const Reward& reward) const {
        // Without a factor key the calculator's amount is used as it is. With a factor of 2, an
        // amount of 300 becomes 600.
        return (Calculator().*reward.amount)() *
               (rewardFactorKey ? Dravik_PublicData::Float(rewardFactorKey) : 1);
    }
    int StartStage() const {
        return RebirthStartStage(Dravik_PublicData::Float(stageFactorKey), Player().HighestStage);
    }
};
constexpr Terms kNormal{"일반환생", "RebirthTip_Normal", "Rebirth_StartStage_Coeff", nullptr};
constexpr Terms kSpecial{"스페셜환생", "RebirthTip_Sepcial", "Rebirth_Special_StartStage_Coeff",
                         "Rebirth_Special_Coeff"};

float SpecialPrice() {
    return Dravik_PublicData::Float("Rebirth_Special_Cash");
}

float PossibleStage() {
    return Dravik_PublicData::Float("Rebirth_Possible_Stage");
}

// Shows the notice itself, so a caller just returns on true. At a limit of 50, a count of 49
// passes and 50 is refused.
bool RefuseAtCountLimit() {
    const bool isAtLimit = Dravik_PublicData::Float("ContentsMax_RebirthCount") <= Player().Rebirth;
    if (isAtLimit) ShowNotice("최대 환생횟수 달성");
    return isAtLimit;
}

void ShowTerms(RebirthUiComponent& box, const Terms& terms, std::function<void()> press) {
    // The boxes are filled again after every rebirth. Without the Clear, the handlers would pile
    // up and one press would run several of them.
    box.RebirthButton->onClick.Clear();
    box.RebirthButton->onClick.Add(box, std::move(press));
    box.RebirthUpButtonTxt->Set(fmt::format("{}({})", terms.label, Player().Rebirth));
    box.TipTxt->Set(Dravik_PublicData::Text(terms.tipKey));
    std::string preview;
    // The amounts and the start stage form a single text, one to a line, so this order is the
    // order seen in the box.
    for (const Reward& reward : {kArtifact, kMercenary, kEquip, kRune, kPet, kGold}) {
        preview += ChangeMoney(terms.AmountOf(reward)) + "\n";
    }
    box.Data_TimeRebirth_Reward_Text->Set(preview + std::to_string(terms.StartStage()));
}

// Does the rebirth without checking or charging; the callers must have done both. The count goes
// up first, so the popup and the refreshed boxes show the new number.
void Rebirth(const Terms& terms) {
    PlayerData& player = Player();
    RebirthUi& popup = *Ui().rebirthUi;
    popup.node().SetActive(true);
    popup.RebirthTimeTxt->Set(FormatN(++player.Rebirth, 0));

    // The rewards depend on the highest stage, so they come before it drops.
    player.Gold = 0;
    // Gold was just set to 0, so 500 held and 200 earned leave 200. The other balances add up: 500
    // and 200 make 700.
    for (const Reward& reward : {kGold, kArtifact, kEquip, kRune, kMercenary, kPet}) {
        const double amount = terms.AmountOf(reward);
        player.*reward.balance += amount;
        Play().objectPoolSystem->BossRewardUiPool("RewardFrameUi", Ui().RewardFrames[0],
                                                  Ui().GoodsSprites[reward.picture], amount, reward.name,
                                                  *popup.RewardGrid);
    }
    // StartStage runs before either assignment, so it still reads the old highest stage; both
    // stages then get the same value.
    player.CurrentStage = player.HighestStage = terms.StartStage();
    player.isBossFail = false;
    Ui().BossChallengeB->node().SetActive(false);
    // Comes after the stage has been set, so that the monster is made for the new stage and not
    // for the old one.
    Play().stageSystem->SetMonster();
    Save({SaveKey::PlayerData});

    // Or the boxes would go on promising the rewards of the stage that was just given up, and the level
    // card would count one rebirth fewer than they do.
    HeroP& hero = *Ui().heroP;
    hero.NormalRebirthUi->SetNomralRebirthTextInfo();
    hero.SpeicalRebirthUi->SetSpecialRebirthTextInfo();
    hero.SetRebirthButtonInfo();
    hero.SetTxtInfo();
}

}  // namespace

// A factor of 0.5 and a highest stage of 300 give 150, or 149 if 150 is a boss stage. A result of
// 0 or less becomes stage 1.
int RebirthStartStage(float factor, int highestStage) {
    const int stage = base::ClampToInt(factor * static_cast<float>(highestStage));
    if (stage <= 0) return 1;
    return StageSystem::IsBossStage(stage) ? stage - 1 : stage;
}

void RebirthUiComponent::SetNomralRebirthTextInfo() {
    ShowTerms(*this, kNormal, [this] { OnClickNoramlRebirth(); });
    GetNormalRebirthNeedCost();
}

void RebirthUiComponent::SetSpecialRebirthTextInfo() {
    // Diamonds are spent and the stage is given up, so it asks first, as the normal box does.
    ShowTerms(*this, kSpecial, [] { Ui().heroP->OnClickSpecialRebirthPopup(); });
    NeedCostTxt->Set(ChangeMoney(SpecialPrice()));
}

void RebirthUiComponent::GetNormalRebirthNeedCost() {
    // The first rebirth has no waiting time, so while the count is 0 the box shows the stage
    // condition instead of a clock. OnClickNoramlRebirth leaves out the time check in the same
    // case.
    const bool showsWait = Player().Rebirth != 0 && Player().CurrentStage >= kFirstRebirthStage;
    costImgObj->SetActive(showsWait);
    NeedCostTxt->Set(showsWait ? base::FormatClock(Player().RebirthTimeLeft) : "스테이지 100이상");
}

void RebirthUiComponent::OnClickNoramlRebirth() {
    // This checks the fixed stage; OnClickRebirthPopup then checks the stage from the public data
    // table as well, so both must be met.
    if (Player().CurrentStage < kFirstRebirthStage) return ShowNotice("100스테이지 이상이어야 합니다.");
    if (Player().Rebirth != 0 && Player().RebirthTimeLeft > 0) return ShowNotice("시간이 더 필요합니다.");
    Ui().heroP->OnClickRebirthPopup();
}

void RebirthUiComponent::OnClickSpecialRebirth() {
    // A balance equal to the price is enough. The checks stand before the deduction, so a refusal
    // costs nothing.
    if (SpecialPrice() > Player().Cash) return ShowMessage("Msg_NotEnough_Cash", SpecialPrice());
    if (RefuseAtCountLimit()) return;
    // Taken before Rebirth, whose save of PlayerData then stores the price together with the
    // rewards.
    Player().Cash -= SpecialPrice();
    Rebirth(kSpecial);
}

void HeroP::OnClickRebirthPopup() {
    if (RefuseAtCountLimit()) return;
    if (PossibleStage() > Player().CurrentStage) return ShowNotice("스테이지 레벨 100 이상");
    Ui().announceBoxUi->SetRebirth();
}

void HeroP::OnClickSpecialRebirthPopup() {
    if (!RefuseAtCountLimit()) Ui().announceBoxUi->SetSpecialRebirth();
}

void HeroP::OnClickRebirth() {
    // A lost boss fight may have dropped the stage while the question stood.
    if (PossibleStage() > Player().CurrentStage)
        return ShowMessage("Msg_NotCondition_Rebirth", PossibleStage());
    RebirthBNewIcon->SetActive(false);
    // The table counts in thousandths of the timer's unit: 3600000 becomes 3600. It is set before
    // Rebirth, which saves the player and redraws the box's clock; otherwise both would hold the
    // old time.
    Player().RebirthTimeLeft = Dravik_PublicData::Float("Rebirth_Waiting_Timer") / 1000;
    Rebirth(kNormal);
    World().dataManager->SaveAllLocal();
    // TotalHeroAtk is a stored result, so it is worked out again once the rebirth has changed the
    // player.
    Play().TotalHeroAtk = Calculator().TotalHeroTapDmg();
    World().dataManager->SaveNewRebirthTime();
}

void RebirthUi::OnClickOffB() {
    CloseRewardPopup(node(), *RewardGrid);
}

Routine RebirthSystem::NormalRebirthTimeRoutine() {
    for (;;) {
        // Below 0 the countdown rests and looks once a second, so a newly set wait may start to
        // run up to a second late.
        if (Player().RebirthTimeLeft < 0) {
            co_await Seconds{1};
            continue;
        }
        Player().RebirthTimeLeft -= DeltaTime();
        RebirthUiComponent& box = *Ui().heroP->NormalRebirthUi;
        // The time runs on while the box is hidden; just the redrawing of its text is spared.
        if (box.node().IsShown()) box.GetNormalRebirthNeedCost();
        co_await NextFrame{};
    }
}

}  // namespace Quorvel::qox
